// The picture reader: a puzzle from a picture of it (a screenshot, a scan, a
// phone photo of a page), as a board ready to play, with how certain the
// reading is of every wall and every digit.
//
// The reader finds the board's outline anywhere in the picture, straightens
// it, counts its columns and rows, tells the walls from the thin lines (or,
// on a board that shows its groups by colour, finds where the colour
// changes), and reads the given digits. It then asks the solver: when the
// reading has no solution or more than one, it tries the next most likely
// readings of its least certain walls and digits, a bounded number of them,
// and keeps one with exactly one solution, naming the place it changed as in
// doubt. It is never silently wrong: sure is true only when every wall and
// digit was read with certainty, nothing was changed, and the puzzle has
// exactly one solution.
//
// Nothing here knows the window: the window (a pasted or opened picture),
// the command line and the tests all call the same functions. The program
// itself gets readPicture and readPictureFile from the reader's own library,
// loaded when the first picture comes (picture_loader.cpp), so that its
// start pays nothing for it; the tests link the reader in.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "board.h"

// What became of a picture.
using TPictureStatus = std::uint8_t;
constexpr TPictureStatus psNoPicture = 0;  // no picture that can be read (fault says why)
constexpr TPictureStatus psNoPuzzle = 1;   // a picture, but no puzzle found in it
constexpr TPictureStatus psRead = 2;       // a puzzle read: board holds it

// Why there is no reading.
using TPictureFault = std::uint8_t;
constexpr TPictureFault pfNone = 0;
constexpr TPictureFault pfNotRegularFile = 1;  // a folder, a FIFO, a device, or no file of that name
constexpr TPictureFault pfTooLarge = 2;        // over 40 megapixels, or a file over its size cap
constexpr TPictureFault pfNotPicture = 3;      // no picture format that Qt reads
constexpr TPictureFault pfDamaged = 4;         // a picture that cannot be decoded whole
constexpr TPictureFault pfNoBoard = 5;         // no board outline with a grid of 5-15 x 5-10 cells
constexpr TPictureFault pfNoWalls = 6;         // a grid without walls that stand out from its lines
constexpr TPictureFault pfBadGroups = 7;       // walls that make no valid groups (over 75, or over 5 cells)
constexpr TPictureFault pfNoReader = 8;        // the reader's library cannot be loaded (a broken installation)

// The largest picture read: larger ones are refused from their header alone.
constexpr std::int64_t maxPicturePixels = 40'000'000;
// The largest picture file read: an uncompressed picture of 40 megapixels
// at four bytes a pixel, and its header.
constexpr std::int64_t maxPictureFileBytes = 4 * maxPicturePixels + 1'048'576;

// A place of the reading in doubt.
using TDoubtPlace = std::uint8_t;
constexpr TDoubtPlace dpWallRight = 1;   // the side between the cell and the one to its right
constexpr TDoubtPlace dpWallBottom = 2;  // the side between the cell and the one below it
constexpr TDoubtPlace dpDigit = 3;       // the cell's digit, given or a player's
// A digit left off the board: it does not fit the board's other digits, or
// it is not known whether the puzzle gave it or a player wrote it. read is
// 0, other the digit seen.
constexpr TDoubtPlace dpLeftOut = 4;

struct TPictureDoubt {
  std::uint8_t cell;  // 1 to width * height
  TDoubtPlace place;
  // What the board holds, and the next most likely reading: for a wall 1
  // (wall) or 0 (thin line); for a digit 1 to 5, or 0 for an empty cell.
  std::uint8_t read;
  std::uint8_t other;
  float certainty;  // 0 to 1, of what was seen most likely
  // The board holds the other one of what was seen most likely: the search
  // for a reading with exactly one solution changed this place.
  bool changed;
};

// Readings of certainty below this are in doubt.
constexpr float sureCertainty = 0.5f;

struct TPictureReading {
  TPictureStatus status = psNoPicture;
  TPictureFault fault = pfNone;
  // On psRead, the puzzle as a board in play: the size, the walls of every
  // cell (each wall in both its cells, the border set), the groups traced,
  // the givens placed as given digits with the options that follow. The
  // mode is the caller's to set.
  TBoard board = emptyBoard();
  // The certainty, 0 to 1, of each side and each digit as read, by cell
  // (index 0 unused): the side to the right and the one below (1 on the
  // board's edge), and the digit or the empty cell.
  float wallRight[maxCells + 1] = {};
  float wallBottom[maxCells + 1] = {};
  float digit[maxCells + 1] = {};
  // The solutions of the board's givens: 0, 1 or 2 (more than one); decided
  // is false when the solver gave up counting.
  std::uint8_t solutions = 0;
  bool decided = false;
  // The places in doubt, in increasing cell number: those read with a
  // certainty below sureCertainty and those the search changed.
  std::vector<TPictureDoubt> doubts;
  // The cells holding a digit that a player wrote, placed as played digits
  // (never as givens), and the cells whose digit was left out (each also a
  // dpLeftOut doubt), in increasing cell number.
  std::vector<std::uint8_t> played;
  std::vector<std::uint8_t> leftOut;
  bool sure = false;
  // The board's corners in the picture, in its pixels: top left, top right,
  // bottom right, bottom left (x, y each).
  double corners[8] = {};
};

// Reads a picture already in memory (a pasted image).
TPictureReading readPicture(const QImage& picture);

// Decodes the bytes of a picture file (every format that Qt's image plugins
// read) and reads it. The header is read first: a picture over
// maxPicturePixels is refused without decoding it, and a truncated or
// damaged file is refused as pfDamaged.
TPictureReading readPictureBytes(QByteArrayView bytes);

// Reads a picture file. The name keeps its bytes (decodeFileName /
// encodeFileName); only a regular file of at most maxPictureFileBytes is
// read, and a FIFO, a device or a folder is refused at once.
TPictureReading readPictureFile(const QString& path);

// Whether the first bytes of a file are those of a picture format that Qt
// reads: a file whose content is a picture is read as one whatever its name.
bool looksLikePicture(QByteArrayView head);

// How many of a file's first bytes looksLikePicture is given by
// isPictureFile.
constexpr qsizetype pictureHeadBytes = 512;

// Whether path names a regular file whose first bytes are those of a
// picture (looksLikePicture); false for anything else, without waiting on a
// FIFO or a device.
bool isPictureFile(const QString& path);

// A place in doubt in one line of English, for the command line:
// "r4c7 wall right?", "r2c3 digit 3 or 5?", "r1c1 digit 2 or none?",
// "r5c2 digit 4 left out?".
QString doubtText(const TBoard& board, const TPictureDoubt& doubt);
