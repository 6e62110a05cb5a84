// Pictures of the kinds a player meets, and how a reading of one is judged.
#include <gtest/gtest.h>

#include "picture_cases.h"
#include "picture_maker.h"
#include "picture_reader.h"
#include "reading_verdict.h"
#include "window_picture.h"

namespace {

// A reading of the board as it is drawn, sure, with nothing in doubt.
TPictureReading perfectReading(const TBoard& drawn) {
  TPictureReading reading;
  reading.status = psRead;
  reading.board = drawn;
  for (int a = 1; a <= boardCells(drawn); ++a)
    if (drawn.cells[a].kind == dkPlayed) reading.board.cells[a].kind = dkNone, reading.board.cells[a].digit = 0;
  reading.solutions = 1;
  reading.decided = true;
  reading.sure = true;
  return reading;
}

std::uint8_t cellOf(const TBoard& b, std::uint8_t kind, int nth) {
  for (int a = 1; a <= boardCells(b); ++a)
    if (b.cells[a].kind == kind && nth-- == 0) return std::uint8_t(a);
  return 0;
}

std::uint8_t innerRightWall(const TBoard& b) {
  for (int a = 1; a <= boardCells(b); ++a)
    if ((a - 1) % b.width + 1 < b.width && (b.cells[a].walls & wallRight)) return std::uint8_t(a);
  return 0;
}

struct TJudgeCase {
  const char* name;
  // What goes wrong in the reading: nothing, a wall, a given's digit, a
  // player's digit read as a given, or as another played digit.
  enum { none, wall, given, givenLeftOut, playedAsGiven, playedWrong } fault;
  bool sure;
  bool named;  // the wrong place among the doubts
  TVerdict verdict;
};

class Judge : public ::testing::TestWithParam<TJudgeCase> {};

TEST_P(Judge, SortsTheReading) {
  const TJudgeCase& c = GetParam();
  const TBoard drawn = withPlayedDigits(madeBoard(9, 7, 21), 0.5, 21);
  TPictureReading reading = perfectReading(drawn);
  std::uint8_t a = 0;
  TDoubtPlace place = dpDigit;
  switch (c.fault) {
    case TJudgeCase::wall: a = innerRightWall(drawn), place = dpWallRight; break;
    case TJudgeCase::given: a = cellOf(drawn, dkGiven, 0); break;
    case TJudgeCase::givenLeftOut: a = cellOf(drawn, dkGiven, 1), place = dpLeftOut; break;
    default: a = cellOf(drawn, dkPlayed, 1); break;
  }
  ASSERT_NE(a, 0);
  TCell& cell = reading.board.cells[a];
  switch (c.fault) {
    case TJudgeCase::wall: cell.walls &= std::uint8_t(~wallRight); break;
    case TJudgeCase::given: cell.digit = std::uint8_t(cell.digit % 5 + 1); break;
    case TJudgeCase::givenLeftOut: cell.digit = 0, cell.kind = dkNone; break;
    case TJudgeCase::playedAsGiven: cell.digit = drawn.cells[a].digit, cell.kind = dkGiven; break;
    case TJudgeCase::playedWrong: cell.digit = std::uint8_t(drawn.cells[a].digit % 5 + 1), cell.kind = dkPlayed; break;
    default: break;
  }
  reading.sure = c.sure;
  if (c.named) reading.doubts.push_back(TPictureDoubt{a, place, 0, 1, 0.2f, false});
  const TJudged judged = judgeReading(reading, drawn);
  EXPECT_EQ(verdictName(judged.verdict), std::string(verdictName(c.verdict))) << judged.fault;
  EXPECT_EQ(judged.wrongPlaces, c.fault == TJudgeCase::none ? 0 : 1);
  EXPECT_EQ(judged.namedPlaces, c.named && c.fault != TJudgeCase::none ? 1 : 0);
}

const TJudgeCase judgeCases[] = {
    {"right_sure", TJudgeCase::none, true, false, TVerdict::exact},
    {"right_in_doubt", TJudgeCase::none, false, true, TVerdict::doubtRight},
    {"wall_sure", TJudgeCase::wall, true, false, TVerdict::silentlyWrong},
    {"wall_named", TJudgeCase::wall, false, true, TVerdict::doubtNamed},
    {"wall_unnamed", TJudgeCase::wall, false, false, TVerdict::doubtUnnamed},
    {"given_sure", TJudgeCase::given, true, true, TVerdict::silentlyWrong},
    {"given_named", TJudgeCase::given, false, true, TVerdict::doubtNamed},
    {"given_left_out_and_named", TJudgeCase::givenLeftOut, false, true, TVerdict::doubtNamed},
    {"players_digit_as_given_sure", TJudgeCase::playedAsGiven, true, false, TVerdict::silentlyWrong},
    {"players_digit_as_given_unnamed", TJudgeCase::playedAsGiven, false, false, TVerdict::doubtUnnamed},
    {"players_digit_wrong_sure", TJudgeCase::playedWrong, true, false, TVerdict::silentlyWrong},
};

INSTANTIATE_TEST_SUITE_P(Cases, Judge, ::testing::ValuesIn(judgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A player's digit left out of the reading is no fault; the same reading
// refused is refused, whatever its board holds.
TEST(Judge, LeavingOutPlayersDigitsIsRightAndRefusalIsRefusal) {
  const TBoard drawn = withPlayedDigits(madeBoard(8, 6, 4), 0.6, 4);
  ASSERT_NE(cellOf(drawn, dkPlayed, 0), 0);
  TPictureReading reading = perfectReading(drawn);
  EXPECT_EQ(judgeReading(reading, drawn).verdict, TVerdict::exact);
  reading.status = psNoPuzzle;
  EXPECT_EQ(judgeReading(reading, drawn).verdict, TVerdict::refused);
}

struct TKindSeed {
  TPictureKind kind;
  std::uint64_t seed;
};

std::vector<TKindSeed> newKindSeeds() {
  std::vector<TKindSeed> cases;
  for (int k = int(TPictureKind::tightCrop); k < pictureKindCount; ++k)
    for (std::uint64_t seed = 1; seed <= 3; ++seed) cases.push_back({TPictureKind(k), seed});
  return cases;
}

class NeverSilentlyWrong : public ::testing::TestWithParam<TKindSeed> {};

// Whatever becomes of a picture of these kinds, a reading is sure only when
// it is the picture's puzzle; a player's digit read as a given is wrong.
TEST_P(NeverSilentlyWrong, OnPicturesOfEveryKind) {
  const TMadePicture made = makePicture(GetParam().kind, GetParam().seed);
  ASSERT_GT(made.board.width, 0) << made.recipe;
  const TPictureReading reading = readPicture(made.image);
  const TJudged judged = judgeReading(reading, made.board);
  EXPECT_NE(judged.verdict, TVerdict::silentlyWrong) << made.recipe << ": " << judged.fault;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NeverSilentlyWrong, ::testing::ValuesIn(newKindSeeds()), [](const auto& info) {
  std::string name = kindName(info.param.kind);
  std::erase(name, ' ');
  return name + "_" + std::to_string(info.param.seed);
});

// The program's own window mid-game: options, played digits, struck and red
// options, circles, a chain's picture on a deep puzzle.
class OwnWindow : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(OwnWindow, IsNeverReadWronglyThoughSure) {
  const TMadePicture made = makeWindowPicture(GetParam());
  ASSERT_GT(made.board.width, 0) << made.recipe;
  const TJudged judged = judgeReading(readPicture(made.image), made.board);
  EXPECT_NE(judged.verdict, TVerdict::silentlyWrong) << made.recipe << ": " << judged.fault;
}

INSTANTIATE_TEST_SUITE_P(Seeds, OwnWindow, ::testing::Values(1, 2, 3));

}  // namespace

namespace {

bool darkAt(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The first column from the left, along the middle row, that is dark.
int firstDarkColumn(const QImage& image) {
  for (int x = 0; x < image.width(); ++x)
    if (darkAt(image, x, image.height() / 2)) return x;
  return -1;
}

// A tight crop leaves exactly the pixels asked for between the frame and the
// picture's edge, and cuts the frame where asked.
TEST(Effects, TightCropLeavesTheEdgeAskedFor) {
  const TBoard board = madeBoard(7, 6, 3);
  TDrawStyle style;
  const TDrawn drawn = drawBoard(board, 20, style, 20);
  const int frameLeft = firstDarkColumn(drawn.image);
  ASSERT_GT(frameLeft, 0);
  for (const int edge : {0, 2, 3, -1}) {
    const QImage cut = croppedTight(drawn, QMargins(edge, edge, edge, edge));
    const int expected = std::max(0, frameLeft - int(drawn.board.left()) + edge);
    EXPECT_EQ(firstDarkColumn(cut), expected) << "edge " << edge;
    EXPECT_EQ(cut.width(), int(drawn.board.width()) + 2 * edge) << "edge " << edge;
  }
}

// A dark mode makes the paper dark and the ink light; quarter turns swap the
// sides and four of them give the picture back.
TEST(Effects, DarkModeAndTurns) {
  const TBoard board = madeBoard(8, 5, 4);
  const TDrawn drawn = drawBoard(board, 24, TDrawStyle{}, 10);
  const QImage dark = darkMode(drawn.image);
  const QPoint paper(2, 2), frame(int(drawn.board.left()), drawn.image.height() / 2);
  EXPECT_LT(qGray(dark.pixel(paper)), 60);
  EXPECT_GT(qGray(dark.pixel(frame)), 180);
  const QImage quarter = turned(drawn.image, 1);
  EXPECT_EQ(quarter.size(), drawn.image.size().transposed());
  EXPECT_EQ(turned(turned(quarter, 1), 2).convertToFormat(QImage::Format_RGB32),
            drawn.image.convertToFormat(QImage::Format_RGB32));
}

// Pale fills differ by under a tenth: the middles of the cells, away from
// digits and lines, in a pale picture.
TEST(Effects, PaleFillsDifferByUnderATenth) {
  const TBoard board = madeBoard(9, 7, 5);
  TDrawStyle style;
  style.colour = style.pale = true;
  const TDrawn drawn = drawBoard(board, 40, style, 10);
  int least = 255, most = 0, shades = 0;
  std::vector<QRgb> seen;
  for (int a = 1; a <= boardCells(board); ++a) {
    if (board.cells[a].digit != 0) continue;
    const QPointF middle = drawn.board.topLeft() + QPointF(((a - 1) % board.width + 0.5) * drawn.cell,
                                                           ((a - 1) / board.width + 0.25) * drawn.cell);
    const QRgb p = drawn.image.pixel(middle.toPoint());
    for (const int v : {qRed(p), qGreen(p), qBlue(p)}) least = std::min(least, v), most = std::max(most, v);
    if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p), ++shades;
  }
  EXPECT_GE(shades, 3);
  EXPECT_LT(most - least, 26);
}

}  // namespace
