// Pictures of puzzles for the reader's tests and its sweep: boards made by
// the generator, drawn by the program's own paper drawing or in other styles
// (other fonts, dotted or grey thin lines, groups by colour, a page with text
// and buttons around the board), and then scanned or photographed: turned,
// put in perspective, curved, lit unevenly, shaded, blurred, noisy, saved as
// JPEG. Planted doubts smudge a wall or rub out half a digit. Every picture
// is made from a seed, the same on every run.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "game_unit.h"

// A puzzle of the generator on a board as play mode holds it; a board of
// width 0 when the generator made none.
TBoard madeBoard(std::uint8_t width, std::uint8_t height, std::uint64_t seed, bool minimal = false);

// How a board is drawn.
struct TDrawStyle {
  bool paper = false;  // the program's own paper drawing; the rest is then unused
  QString font = QStringLiteral("FreeSans");
  bool bold = false;
  double digitSize = 0.6;  // in cells
  double wall = 0.09;      // the walls' width, in cells
  double thin = 0.03;      // the thin lines' width
  int thinGrey = 150;      // the thin lines' grey, 0 black
  bool dotted = false;
  bool colour = false;  // each group its own pastel fill; walls as thin lines, the border a little darker
};

// A drawn board: the picture and where the board's cells lie in it.
struct TDrawn {
  QImage image;
  QRectF board;  // the cells' outer edge
  double cell = 0;
};

TDrawn drawBoard(const TBoard& board, int cell, const TDrawStyle& style, int margin);

// The board put on a page with a title, lines of text and buttons around it.
TDrawn onPage(const TDrawn& board, std::uint64_t seed);

// A picture with nothing of a puzzle: a page of text, a noise picture like a
// photo of gravel, a chessboard, a plain table grid.
QImage noPuzzlePicture(int kind, std::uint64_t seed);
constexpr int noPuzzleKinds = 4;

// Planted doubts: the wall on side `side` (wallRight or wallBottom) of cell a
// half rubbed out; half of the digit of cell a rubbed out.
void smudgeWall(TDrawn& drawn, const TBoard& board, std::uint8_t a, std::uint8_t side);
void rubOutDigit(TDrawn& drawn, const TBoard& board, std::uint8_t a);

// What a scanner or a phone does to a page.
struct TCapture {
  double turn = 0;       // degrees in the plane
  double tilt = 0;       // degrees of perspective
  double curve = 0;      // the page's bend, as a share of its height
  double light = 0;      // the darkening from one side to the other, 0 to 1
  double shadow = 0;     // a shadow over part of the page, 0 to 1
  double blur = 0;       // sigma, in pixels of the result
  double noise = 0;      // sigma of the sensor noise, in grey levels
  int jpeg = 0;          // JPEG quality, 0 for none
  bool onTable = false;  // the page lies on a darker table, not filling the picture
  int longSide = 0;      // the result's long side, 0 to keep the page's size
};

QImage capture(const QImage& page, const TCapture& how, std::uint64_t seed);

// The first difference between a reading and the board drawn: "" when the
// size, every wall and every given digit agree.
std::string readingFault(const TBoard& read, const TBoard& drawn);

cv::Mat matOf(const QImage& image);
