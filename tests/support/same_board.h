// Boards compared byte for byte, to tell whether something changed one.
#pragma once

#include <cstring>

#include "board.h"

// Every field of a board is a byte, so it has no padding to compare.
static_assert(sizeof(TBoard) == 2 + sizeof(TCell) * (maxCells + 1) + 1 + (maxGroups + 1) * (maxGroupSize + 2));

inline bool sameBoard(const TBoard& a, const TBoard& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
