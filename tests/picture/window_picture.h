// Screenshots of the program's own window in play mode, drawn by the window
// itself on Qt's offscreen platform: a puzzle of the generator taken in as
// the user would, "opties" ticked or not, some hints asked for and carried
// out (played digits, struck options, red options, on a deep puzzle the
// picture of a chain), and a few cells circled red. Needs a QApplication.
#pragma once

#include <cstdint>

#include "picture_cases.h"

// The window as a player would capture it, and the board it shows: the
// givens, and the digits played since as the player's.
TMadePicture makeWindowPicture(std::uint64_t seed);
