// Pictures of puzzles for the reader's tests and its sweep: boards made by
// the generator, drawn by the program's own paper drawing or in other styles
// (other fonts, dotted or grey thin lines, groups by colour or pale fills, a
// page with text and buttons around the board, a game in progress with the
// player's digits in another colour or face, digits and walls written by
// hand, squared notebook paper), and then scanned or photographed: turned,
// put in perspective, curved, lit unevenly, shaded, blurred, noisy, saved as
// JPEG; or shown in a dark mode, turned by quarter turns, cropped tight, or
// photographed off a screen. Planted doubts smudge a wall or rub out half a digit. Every picture
// is made from a seed, the same on every run.
#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "board.h"
#include "generator.h"

class QPainter;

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
  bool colour = false;     // each group its own pastel fill; walls as thin lines, the border a little darker
  bool pale = false;       // with colour: fills under 10 % apart, the border as thin as the lines
  QColor ink = Qt::black;  // the givens' colour
  // The player's digits (cells of kind dkPlayed): face, weight and colour.
  QString playedFont = QStringLiteral("FreeSans");
  bool playedBold = false;
  QColor playedInk = QColor(30, 70, 210);
  // Digits written by hand: each turned, moved and sized at random by up to
  // this share; 0 for print. strokes: written as pen strokes, not in a face.
  double hand = 0;
  bool strokes = false;
  bool handWalls = false;   // the walls and the border drawn in pen: wavy, of uneven width
  bool squared = false;     // on squared notebook paper: the thin lines are its pale squares
  bool candidates = false;  // small candidate digits in the corners of some empty cells
  std::uint64_t seed = 1;   // for everything drawn at random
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
  double glare = 0;      // a bright patch of light, 0 to 1 at its middle
  double blur = 0;       // sigma, in pixels of the result
  double noise = 0;      // sigma of the sensor noise, in grey levels
  int jpeg = 0;          // JPEG quality, 0 for none
  bool onTable = false;  // the page lies on a darker table, not filling the picture
  bool aliased = false;  // scaled down without smoothing, as a camera samples a screen (moiré)
  int longSide = 0;      // the result's long side, 0 to keep the page's size
};

QImage capture(const QImage& page, const TCapture& how, std::uint64_t seed);

// The first difference between a reading and the board drawn: "" when the
// size, every wall and every given digit agree, and every digit read as the
// player's is the player's digit drawn there.
std::string readingFault(const TBoard& read, const TBoard& drawn);

// The board with the player's digits (dkPlayed) of its solution in about
// share of its empty cells.
TBoard withPlayedDigits(const TBoard& board, double share, std::uint64_t seed);

// A digit written by hand in pen strokes in the box: its shape drawn with
// the jitter given (a share of the box).
void writeDigit(QPainter& painter, const QRectF& box, int digit, double jitter, TRandom& random);

// What becomes of a drawn picture: light on dark (a dark mode), turned by a
// quarter turn times quarters (clockwise), cut to the board with `edges`
// pixels around it on each side (negative: that much of the frame cut
// off), shown on a screen and photographed.
QImage darkMode(const QImage& image);
QImage turned(const QImage& image, int quarters);
QImage croppedTight(const TDrawn& drawn, const QMargins& edges);
QImage screenPhoto(const QImage& screenshot, std::uint64_t seed);

cv::Mat matOf(const QImage& image);
