// Pictures of every kind read back: each reading against the board drawn,
// planted doubts reported as doubts, and pictures without a puzzle refused.
#include <gtest/gtest.h>

#include <cstring>

#include "picture_cases.h"
#include "picture_maker.h"
#include "picture_reader.h"

namespace {

struct TKindCase {
  TPictureKind kind;
  std::uint64_t seed;
};

// A few seeds of every kind; the sweep (bench/picture_sweep) reads hundreds.
const TKindCase kindCases[] = {
    {TPictureKind::screenshot, 2},  {TPictureKind::screenshot, 105}, {TPictureKind::screenshot, 7},
    {TPictureKind::printed, 1},     {TPictureKind::printed, 104},    {TPictureKind::printed, 111},
    {TPictureKind::colour, 102},    {TPictureKind::colour, 109},     {TPictureKind::page, 102},
    {TPictureKind::page, 3},        {TPictureKind::scan, 101},       {TPictureKind::scan, 102},
    {TPictureKind::photo, 103},     {TPictureKind::photo, 110},      {TPictureKind::hardPhoto, 107},
    {TPictureKind::hardPhoto, 111},
};

class PictureKind : public ::testing::TestWithParam<TKindCase> {};

TEST_P(PictureKind, ReadsTheBoardDrawn) {
  const TMadePicture made = makePicture(GetParam().kind, GetParam().seed);
  ASSERT_GT(made.board.width, 0) << made.recipe;
  const TPictureReading reading = readPicture(made.image);
  ASSERT_EQ(reading.status, psRead) << made.recipe << ", fault " << int(reading.fault);
  EXPECT_EQ(readingFault(reading.board, made.board), "") << made.recipe;
  EXPECT_EQ(reading.solutions, 1) << made.recipe;
  // A sure reading is one with nothing in doubt.
  EXPECT_EQ(reading.sure, reading.doubts.empty() && reading.solutions == 1 && reading.decided) << made.recipe;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureKind, ::testing::ValuesIn(kindCases), [](const auto& info) {
  std::string name = kindName(info.param.kind);
  std::erase(name, ' ');
  return name + "_" + std::to_string(info.param.seed);
});

// The board comes as play mode holds a puzzle: the walls, the groups traced,
// the options of every cell and the givens placed, exactly as placePuzzle
// puts the generator's puzzle on a board.
TEST(PictureBoard, IsTheBoardOfThePuzzleInPlay) {
  const TBoard drawn = madeBoard(12, 8, 41);
  TDrawStyle style;
  style.paper = true;
  const TPictureReading reading = readPicture(drawBoard(drawn, 40, style, 30).image);
  ASSERT_EQ(reading.status, psRead);
  EXPECT_TRUE(reading.sure);
  EXPECT_EQ(reading.board.width, drawn.width);
  EXPECT_EQ(reading.board.height, drawn.height);
  EXPECT_EQ(std::memcmp(reading.board.cells + 1, drawn.cells + 1, sizeof(TCell) * boardCells(drawn)), 0);
  EXPECT_EQ(reading.board.groupCount, drawn.groupCount);
  EXPECT_EQ(std::memcmp(reading.board.groupSize, drawn.groupSize, sizeof drawn.groupSize), 0);
  EXPECT_EQ(std::memcmp(reading.board.groupMembers, drawn.groupMembers, sizeof drawn.groupMembers), 0);
  for (int a = 1; a <= boardCells(drawn); ++a) {
    EXPECT_GE(reading.wallRight[a], sureCertainty);
    EXPECT_GE(reading.wallBottom[a], sureCertainty);
    EXPECT_GE(reading.digit[a], sureCertainty);
  }
}

// The first inner wall of a board, from its lowest cell: the side and the cell.
std::pair<std::uint8_t, std::uint8_t> firstInnerWall(const TBoard& b, std::uint8_t from) {
  for (int a = from; a <= boardCells(b); ++a) {
    const bool lastColumn = (a - 1) % b.width + 1 == b.width, lastRow = a + b.width > boardCells(b);
    if (!lastColumn && (b.cells[a].walls & wallRight)) return {std::uint8_t(a), wallRight};
    if (!lastRow && (b.cells[a].walls & wallBottom)) return {std::uint8_t(a), wallBottom};
  }
  return {0, 0};
}

std::uint8_t firstGiven(const TBoard& b, std::uint8_t from) {
  for (int a = from; a <= boardCells(b); ++a)
    if (b.cells[a].kind == dkGiven) return std::uint8_t(a);
  return 0;
}

bool doubted(const TPictureReading& r, std::uint8_t cell, TDoubtPlace place) {
  return std::any_of(r.doubts.begin(), r.doubts.end(),
                     [cell, place](const TPictureDoubt& d) { return d.cell == cell && d.place == place; });
}

struct TPlanted {
  const char* name;
  bool paper;
  int cell;
  bool wall;  // a smudged wall; else a digit half rubbed out
  std::uint8_t from;
};

class PlantedDoubt : public ::testing::TestWithParam<TPlanted> {};

// A wall half rubbed out, or a digit's lower half, is a place in doubt: never
// read as sure, whichever way the reading went.
TEST_P(PlantedDoubt, ComesOutAsDoubt) {
  const TPlanted& p = GetParam();
  const TBoard drawn = madeBoard(10, 7, 5);
  TDrawStyle style;
  style.paper = p.paper;
  TDrawn picture = drawBoard(drawn, p.cell, style, 30);
  std::uint8_t cell = 0;
  TDoubtPlace place = dpDigit;
  if (p.wall) {
    const auto [a, side] = firstInnerWall(drawn, p.from);
    ASSERT_NE(a, 0);
    smudgeWall(picture, drawn, a, side);
    cell = a;
    place = side == wallRight ? dpWallRight : dpWallBottom;
  } else {
    cell = firstGiven(drawn, p.from);
    ASSERT_NE(cell, 0);
    rubOutDigit(picture, drawn, cell);
  }
  const TPictureReading reading = readPicture(picture.image);
  ASSERT_EQ(reading.status, psRead);
  EXPECT_FALSE(reading.sure);
  EXPECT_TRUE(doubted(reading, cell, place))
      << "the planted place is not among the " << reading.doubts.size() << " doubts";
}

const TPlanted plantedCases[] = {
    {"wall_paper_large", true, 60, true, 1},
    {"wall_printed_small", false, 28, true, 30},
    {"digit_paper_large", true, 60, false, 1},
    {"digit_printed_small", false, 28, false, 20},
};

INSTANTIATE_TEST_SUITE_P(Planted, PlantedDoubt, ::testing::ValuesIn(plantedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A page of text, gravel, a chessboard and a table of numbers with equal
// lines hold no puzzle.
TEST(NoPuzzle, IsRefused) {
  for (int kind = 0; kind < noPuzzleKinds; ++kind) {
    const TPictureReading reading = readPicture(noPuzzlePicture(kind, 3));
    EXPECT_EQ(reading.status, psNoPuzzle) << "kind " << kind;
    EXPECT_FALSE(reading.sure) << "kind " << kind;
  }
}

}  // namespace
