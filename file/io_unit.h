// The puzzle file.
#pragma once
