// A copy of all of the model's state, to tell whether something changed it
// and to put it back.
#pragma once

#include <cstdint>
#include <cstring>

#include "game_unit.h"

// The model's own copy of its state, compared byte for byte (it has no
// padding, and saveModel zeroes it before filling it).
using ModelSnapshot = TModelState;

inline bool operator==(const ModelSnapshot& a, const ModelSnapshot& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline ModelSnapshot takeSnapshot() { return saveModel(); }

inline void restoreSnapshot(const ModelSnapshot& s) { restoreModel(s); }
