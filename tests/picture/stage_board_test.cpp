// The stages that find the board: preparing the picture (polarity, room
// around a tight crop), counting the grid, turning the board upright; each
// on pictures drawn here.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "picture_maker.h"
#include "reader_stages.h"

namespace {

struct TCropCase {
  const char* name;
  bool paper;  // the program's own paper drawing, else the tests' printed style
  int cell;
  int edge;  // pixels kept around the board's cells; negative cuts into the frame
};

class TightCrop : public ::testing::TestWithParam<TCropCase> {};

// A picture cropped to the board, its frame 0 to 3 pixels from the edge or
// partly cut off, reads as the board drawn, with no phantom digit in a
// corner cell from the frame's remains; and as surely as the same board with
// a margin around it.
TEST_P(TightCrop, ReadsAsWellAsWithAMargin) {
  const TCropCase& c = GetParam();
  const TBoard board = madeBoard(10, 8, 17);
  TDrawStyle style;
  style.paper = c.paper;
  const TDrawn drawn = drawBoard(board, c.cell, style, 20);
  const QRect crop = drawn.board.toAlignedRect().adjusted(-c.edge, -c.edge, c.edge, c.edge);
  const TPictureReading tight = readPicture(drawn.image.copy(crop));
  const TPictureReading margin = readPicture(drawn.image);
  ASSERT_EQ(tight.status, psRead) << "fault " << int(tight.fault);
  EXPECT_EQ(readingFault(tight.board, board), "");
  EXPECT_EQ(readingFault(margin.board, board), "");
  EXPECT_EQ(tight.sure, margin.sure);
  EXPECT_TRUE(tight.sure || !c.paper) << "the program's own drawing reads sure";
}

const TCropCase cropCases[] = {
    {"paper_small_0", true, 30, 0},    {"paper_small_2", true, 30, 2},    {"paper_large_1", true, 50, 1},
    {"printed_small_0", false, 24, 0}, {"printed_large_3", false, 44, 3}, {"printed_cut_1", false, 44, -1},
};

INSTANTIATE_TEST_SUITE_P(Crops, TightCrop, ::testing::ValuesIn(cropCases),
                         [](const auto& info) { return std::string(info.param.name); });

cv::Mat drawnMat(const TBoard& board, int cell, bool paper) {
  TDrawStyle style;
  style.paper = paper;
  return matOf(drawBoard(board, cell, style, 24).image);
}

// Light lines and digits on a dark ground read as the same board in dark
// on light; the polarity is told from the picture, not assumed.
TEST(Polarity, DarkScreenReadsLikeTheLightOne) {
  const TBoard board = madeBoard(12, 9, 23);
  for (const bool paper : {true, false}) {
    const cv::Mat light = drawnMat(board, 36, paper);
    cv::Mat dark;
    cv::bitwise_not(light, dark);
    cv::Mat greyLight, greyDark;
    cv::cvtColor(light, greyLight, cv::COLOR_BGR2GRAY);
    cv::cvtColor(dark, greyDark, cv::COLOR_BGR2GRAY);
    EXPECT_FALSE(isLightOnDark(greyLight)) << "paper " << paper;
    EXPECT_TRUE(isLightOnDark(greyDark)) << "paper " << paper;
    const TPictureReading reading = readPixels(dark);
    ASSERT_EQ(reading.status, psRead) << "paper " << paper << ", fault " << int(reading.fault);
    EXPECT_EQ(readingFault(reading.board, board), "") << "paper " << paper;
    EXPECT_EQ(reading.sure, readPixels(light).sure) << "paper " << paper;
  }
}

// A light page on a dark table is dark lines on light paper: its many light
// pixels are a page, not a dark screen's few lines.
TEST(Polarity, PageOnADarkTableIsNotADarkScreen) {
  cv::Mat grey(600, 800, CV_8U, cv::Scalar(40));
  cv::rectangle(grey, cv::Rect(150, 100, 400, 300), cv::Scalar(235), cv::FILLED);
  cv::rectangle(grey, cv::Rect(200, 150, 300, 200), cv::Scalar(20), 4);
  EXPECT_FALSE(isLightOnDark(grey));
}

// The grid counted in a straightened board: columns and rows as drawn, the
// lines where the cells' edges are, the same either way round.
TEST(Grid, CountsTheCellsDrawn) {
  for (const auto& [w, h] : {std::pair{5, 5}, std::pair{15, 10}, std::pair{8, 13}, std::pair{7, 6}}) {
    const int cell = 30, margin = 12;
    cv::Mat grey(h * cell + 2 * margin + 1, w * cell + 2 * margin + 1, CV_8U, cv::Scalar(255));
    for (int i = 0; i <= w; ++i)
      cv::line(grey, {margin + i * cell, margin}, {margin + i * cell, margin + h * cell}, cv::Scalar(0),
               i == 0 || i == w || i % 3 == 0 ? 3 : 1);
    for (int j = 0; j <= h; ++j)
      cv::line(grey, {margin, margin + j * cell}, {margin + w * cell, margin + j * cell}, cv::Scalar(0),
               j == 0 || j == h || j % 2 == 0 ? 3 : 1);
    TStraight straight;
    straight.margin = margin;
    straight.width = w * cell;
    straight.height = h * cell;
    const TGrid grid = countGrid(darknessOf(grey, 40), straight);
    ASSERT_EQ(grid.columns, w) << w << "x" << h;
    ASSERT_EQ(grid.rows, h) << w << "x" << h;
    EXPECT_GT(grid.score, 0.3);
    for (int i = 0; i <= w; ++i) EXPECT_NEAR(grid.xs[std::size_t(i)], margin + i * cell, 2.0) << "column line " << i;
    for (int j = 0; j <= h; ++j) EXPECT_NEAR(grid.ys[std::size_t(j)], margin + j * cell, 2.0) << "row line " << j;
  }
}

// A blank page has no grid to count.
TEST(Grid, BlankHasNone) {
  const cv::Mat grey(400, 500, CV_8U, cv::Scalar(250));
  TStraight straight;
  straight.margin = 10;
  straight.width = 480;
  straight.height = 380;
  EXPECT_EQ(countGrid(darknessOf(grey, 40), straight).columns, 0);
}

// A quarter turn clockwise moves the cell at column c, row r of a w x h
// board to column h-1-r, row c; four turns are none.
TEST(Turn, QuarterTurnsMoveTheCells) {
  TBoardView view;
  view.columns = 3;
  view.rows = 2;
  view.colour = cv::Mat(41, 61, CV_8UC3, cv::Scalar(255, 255, 255));
  view.darkness = cv::Mat(41, 61, CV_32F, cv::Scalar(0));
  view.xs = {0, 20, 40, 60};
  view.ys = {0, 20, 40};
  view.darkness(cv::Rect(45, 5, 10, 10)).setTo(1.0f);  // column 2, row 0
  const TBoardView once = turnedView(view, 1);
  EXPECT_EQ(once.columns, 2);
  EXPECT_EQ(once.rows, 3);
  ASSERT_EQ(once.xs.size(), 3u);
  ASSERT_EQ(once.ys.size(), 4u);
  // Now at column h-1-r = 1, row c = 2.
  const cv::Rect cell(int(once.xs[1]) + 2, int(once.ys[2]) + 2, 16, 16);
  EXPECT_GT(cv::sum(once.darkness(cell))[0], 50);
  EXPECT_EQ(cv::sum(once.darkness)[0], cv::sum(view.darkness)[0]);
  const TBoardView back = turnedView(view, 4);
  EXPECT_EQ(back.xs, view.xs);
  EXPECT_EQ(cv::norm(back.darkness, view.darkness, cv::NORM_INF), 0);
  const TBoardView half = turnedView(turnedView(view, 2), 2);
  EXPECT_EQ(half.xs, view.xs);
  EXPECT_EQ(half.ys, view.ys);
}

struct TTurnCase {
  int width, height;
  cv::RotateFlags turn;
};

class TurnedBoard : public ::testing::TestWithParam<TTurnCase> {};

// A board turned by a quarter, half or three quarters is read upright: the
// digits say which way is up, and a 15 x 10 board on its side is 15 x 10.
TEST_P(TurnedBoard, IsReadUpright) {
  const TTurnCase& c = GetParam();
  const TBoard board = madeBoard(std::uint8_t(c.width), std::uint8_t(c.height), 31);
  for (const bool paper : {true, false}) {
    cv::Mat turned;
    cv::rotate(drawnMat(board, 34, paper), turned, c.turn);
    const TPictureReading reading = readPixels(turned);
    ASSERT_EQ(reading.status, psRead) << "paper " << paper << ", fault " << int(reading.fault);
    EXPECT_EQ(readingFault(reading.board, board), "") << "paper " << paper;
  }
}

const TTurnCase turnCases[] = {
    {15, 10, cv::ROTATE_90_CLOCKWISE},
    {15, 10, cv::ROTATE_90_COUNTERCLOCKWISE},
    {9, 9, cv::ROTATE_180},
    {8, 7, cv::ROTATE_90_CLOCKWISE},
};

INSTANTIATE_TEST_SUITE_P(Turns, TurnedBoard, ::testing::ValuesIn(turnCases), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_turn" +
         std::to_string(int(info.param.turn));
});

}  // namespace
