// A copy of all of the model's state, to tell whether something changed it
// and to put it back.
#pragma once

#include <cstdint>
#include <cstring>

#include "game_unit.h"

// The window's board and the mode, compared byte for byte (neither has
// padding: every field is a byte).
struct ModelSnapshot {
  TBoard board;
  TGameMode mode;
};

inline bool operator==(const ModelSnapshot& a, const ModelSnapshot& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline ModelSnapshot takeSnapshot() { return ModelSnapshot{gameBoard, gameMode}; }

inline void restoreSnapshot(const ModelSnapshot& s) {
  gameBoard = s.board;
  gameMode = s.mode;
}
