// The project's test puzzles (tests/data/puzzles.tsv) are the generator's:
// every line is what make_test_puzzles writes for its id, on this machine as
// on the one that wrote the file, and every puzzle meets its level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_unit.h"
#include "puzzle_data.h"

namespace {

TEST(TestData, EveryLineIsTheGeneratorsPuzzle) {
  for (const TestPuzzle& p : testPuzzles()) EXPECT_EQ(puzzleLine(p), puzzleLine(madePuzzle(p.id)));
}

TEST(TestData, BothLevelsInEachSize) {
  std::set<std::string> kinds;
  for (const TestPuzzle& p : testPuzzles()) {
    const std::string level = p.id.substr(0, p.id.find('-'));
    kinds.insert(level + " " + std::to_string(p.width) + "x" + std::to_string(p.height));
    loadGivens(p);
    const bool basic = runHints(0, false);
    EXPECT_EQ(basic, level == "basic") << p.id;
    if (!basic) {
      loadGivens(p);
      EXPECT_TRUE(runHints(boundSubsetHintSize, true)) << p.id;
    }
  }
  EXPECT_EQ(kinds,
            (std::set<std::string>{"basic 6x6", "deep 6x6", "basic 8x8", "deep 8x8", "basic 15x10", "deep 15x10"}));
}

}  // namespace
