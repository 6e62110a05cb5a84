// libFuzzer target: arbitrary bytes go the way of an opened puzzle file. The
// first 608 bytes are checked and, when accepted, applied to the board; in
// digits, play and solved mode the group tables are indexed and the
// consistency check and the four hint finders run on the loaded board.
//
// Besides the sanitizers, the target stops on any broken property:
// - a refused input changes nothing of the model and enters no mode;
// - the result is the one its bytes call for (short, wrong id, damaged);
// - an accepted input enters its mode once, and the board then saves back to
//   the same bytes, but for what a load leaves out (the high bits of walls
//   and mode, byte 7, the words past the board); cells past the board keep
//   what they held, and every board cell's mark is 0;
// - the indexed group tables are those a tracing hands out;
// - the check and the finders only read the board.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game_unit.h"
#include "io_unit.h"

// Off only while the check and the finders are not yet part of the model.
#ifndef QUOR_FUZZ_FINDERS
#define QUOR_FUZZ_FINDERS 1
#endif

namespace {

[[noreturn]] void broken(const char* property) {
  std::fprintf(stderr, "puzzle file fuzz: broken property: %s\n", property);
  std::abort();
}

void require(bool holds, const char* property) {
  if (!holds) broken(property);
}

struct Model {
  std::uint8_t width, height;
  TGameMode mode;
  TCell cellArray[maxCells + 1];
  std::uint8_t count;
  std::uint8_t sizes[maxGroups + 1];
  std::uint8_t members[maxGroupSize + 1][maxGroups + 1];

  bool operator==(const Model& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

Model current() {
  Model m;
  std::memset(&m, 0, sizeof m);
  m.width = gridWidth;
  m.height = gridHeight;
  m.mode = gameMode;
  std::memcpy(m.cellArray, cells, sizeof cells);
  m.count = groupCount;
  std::memcpy(m.sizes, groupSize, sizeof groupSize);
  std::memcpy(m.members, groupMembers, sizeof groupMembers);
  return m;
}

// The board every input starts from: a full 15 x 10 board in play mode whose
// every cell and table entry holds something, so that any change shows.
void startBoard() {
  resetModel();
  for (int n = 1; n <= maxCells; ++n)
    cells[n] = TCell{std::uint8_t(n % 3), std::uint8_t(n % 6), std::uint8_t(n * 7),
                     std::uint8_t(n / 2 + 1), std::uint8_t(n % 16), std::uint8_t(n % 2)};
  gameMode = gmPlay;
  groupCount = 9;
  for (int g = 1; g <= maxGroups; ++g) groupSize[g] = std::uint8_t(g % 6);
  for (int k = 1; k <= maxGroupSize; ++k)
    for (int g = 1; g <= maxGroups; ++g) groupMembers[k][g] = std::uint8_t(k + g);
}

// The image that saving the loaded board must give: the input's first 608
// bytes without what a load does not read.
TFileImage expectedImage(const std::uint8_t* data) {
  TFileImage image;
  std::memcpy(image.data(), data, fileImageSize);
  image[6] &= 0x0F;
  image[7] = 0;
  const std::size_t boardEnd = cellWordOffset + 4 * std::size_t(image[4]) * std::size_t(image[5]);
  for (std::size_t at = cellWordOffset; at < fileImageSize; at += 4) {
    if (at < boardEnd) {
      image[at] &= 0x0F;
    } else {
      std::memset(&image[at], 0, 4);
    }
  }
  return image;
}

// The group tables after indexing are those of a tracing: groups 1 to
// groupCount of 1 to 5 cells, members ascending and in their group, every
// board cell listed once, nothing past groupCount.
void checkTables() {
  const std::uint8_t n = boardCells();
  require(groupCount >= 1 && groupCount <= maxGroups, "groupCount within 1 to 75");
  int listed = 0;
  for (int g = 1; g <= maxGroups; ++g) {
    const std::uint8_t s = groupSize[g];
    if (g > groupCount) {
      require(s == 0, "no size past groupCount");
      continue;
    }
    require(s >= 1 && s <= maxGroupSize, "every group has 1 to 5 cells");
    std::uint8_t last = 0;
    for (int k = 1; k <= maxGroupSize; ++k) {
      const std::uint8_t c = groupMembers[k][g];
      if (k > s) {
        require(c == 0, "no member past the group's size");
        continue;
      }
      require(c > last && c <= n, "members ascend on the board");
      require(cells[c].group == g, "a member belongs to its group");
      last = c;
      ++listed;
    }
  }
  require(listed == n, "every board cell is a member once");
}

void runFinders() {
#if QUOR_FUZZ_FINDERS
  const Model before = current();
  (void)checkConsistency();
  TDigitHint hint{};
  (void)findSingleOption(hint);
  (void)findOnlyCell(hint);
  THintMarks marks{};
  (void)findExclusion(marks);
  (void)findSubset(marks);
  require(current() == before, "the check and the finders only read the board");
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  startBoard();
  const Model before = current();
  int entered = 0;
  const TLoadResult result = openImage({data, size}, [&entered](TGameMode m) {
    ++entered;
    gameMode = m;
  });

  if (result != lrLoaded) {
    require(entered == 0, "a refused file enters no mode");
    require(current() == before, "a refused file changes nothing");
    if (size < fileImageSize) {
      require(result == lrReadError, "a short file is a read error");
    } else if (std::memcmp(data, fileId, sizeof fileId) != 0) {
      require(result == lrBadId, "a wrong id is refused as such");
    } else {
      TFileImage raw;
      std::memcpy(raw.data(), data, fileImageSize);
      require(result == lrDamaged && checkImage(raw) != ffNone,
              "a file with the id is refused only when damaged");
    }
    return 0;
  }

  require(size >= fileImageSize, "only a full image loads");
  require(entered == 1, "a good file enters its mode once");
  require(gameMode == (data[6] & 0x0F), "the mode is the file's");
  TFileImage saved;
  encodeImage(saved);
  require(saved == expectedImage(data), "the loaded board saves back to the file");
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) require(cells[i].mark == 0, "loaded cells have no mark");
  for (int i = n + 1; i <= maxCells; ++i)
    require(std::memcmp(&cells[i], &before.cellArray[i], sizeof(TCell)) == 0,
            "cells past the board keep what they held");

  indexLoadedGroups();
  if (gameMode == gmGrid) {
    require(groupCount == before.count &&
                std::memcmp(groupSize, before.sizes, sizeof groupSize) == 0 &&
                std::memcmp(groupMembers, before.members, sizeof groupMembers) == 0,
            "grid mode leaves the group tables alone");
    return 0;
  }
  checkTables();
  runFinders();
  return 0;
}
