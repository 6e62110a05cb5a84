// A copy of all of a game's board and mode, to tell whether something changed
// them and to put them back.
#pragma once

#include <cstdint>
#include <cstring>

#include "board.h"
#include "game.h"
#include "moves.h"

// The board and the mode, compared byte for byte (neither has padding: every
// field is a byte).
struct ModelSnapshot {
  TBoard board;
  TGameMode mode;
};

inline bool operator==(const ModelSnapshot& a, const ModelSnapshot& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline ModelSnapshot takeSnapshot(const TGame& game) { return ModelSnapshot{game.board(), game.gameMode()}; }

// Puts the board and the mode back, as a new board.
inline void restoreSnapshot(TGame& game, const ModelSnapshot& s) { game.apply(TMove::newBoard(s.board, s.mode)); }
