// A copy of all of the model's state, to tell whether something changed it
// and to put it back.
#pragma once

#include <cstdint>
#include <cstring>

#include "game_unit.h"

struct ModelSnapshot {
  std::uint8_t width, height;
  TGameMode mode;
  TCell cellArray[maxCells + 1];
  std::uint8_t count;
  std::uint8_t sizes[maxGroups + 1];
  std::uint8_t members[maxGroupSize + 1][maxGroups + 1];

  bool operator==(const ModelSnapshot& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

inline ModelSnapshot takeSnapshot() {
  ModelSnapshot s;
  std::memset(&s, 0, sizeof s);
  s.width = gridWidth;
  s.height = gridHeight;
  s.mode = gameMode;
  std::memcpy(s.cellArray, cells, sizeof cells);
  s.count = groupCount;
  std::memcpy(s.sizes, groupSize, sizeof groupSize);
  std::memcpy(s.members, groupMembers, sizeof groupMembers);
  return s;
}

inline void restoreSnapshot(const ModelSnapshot& s) {
  gridWidth = s.width;
  gridHeight = s.height;
  gameMode = s.mode;
  std::memcpy(cells, s.cellArray, sizeof cells);
  groupCount = s.count;
  std::memcpy(groupSize, s.sizes, sizeof groupSize);
  std::memcpy(groupMembers, s.members, sizeof groupMembers);
}
