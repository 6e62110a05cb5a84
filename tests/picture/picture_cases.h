// The kinds of picture the reader is measured on, each made from a seed: the
// board's size, the cells' size, the style and the capture all follow from
// it, within the kind's ranges. The tests take a few seeds of each kind, the
// sweep (bench/picture_sweep) a few hundred pictures in all.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "board.h"

enum class TPictureKind {
  screenshot,   // the program's own paper drawing, cells of 18 to 100 pixels
  printed,      // other fonts, dotted, grey or dark thin lines, walls of several widths
  colour,       // groups by pastel fills
  page,         // the board on a page with a title, text and buttons
  scan,         // a printed page turned by 1 to 2 degrees, JPEG at quality 40
  photo,        // a phone photo: perspective, light, blur, noise, JPEG 45 to 55
  hardPhoto,    // the hardest photos: near 10 degrees, curved, shaded
  tightCrop,    // a screenshot cut from 1 pixel inside to 3 outside the cells' outer edge, small cells
  inProgress,   // a game in progress: the player's digits in blue, or written in pen on a printed page
  dark,         // a dark mode: light lines and digits on a dark background
  pale,         // groups by fills under 10 % apart alone, thin lines everywhere
  handwriting,  // a puzzle copied onto paper: digits in handwriting faces and pen strokes not learnt from
  squared,      // squared notebook paper, walls and digits drawn in pen
  turned,       // turned by 90, 180 or 270 degrees
  large,        // 2,500 pixels on the long side up to 40 megapixels
  screenPhoto,  // a phone photo of a computer screen: moiré, keystone, glare
};
constexpr int pictureKindCount = 16;

const char* kindName(TPictureKind kind);
// Whether the kind counts as a clean picture, a photo or one of the hardest.
bool isClean(TPictureKind kind);
// The share of the kind's pictures that is to be read exactly; the rest in
// doubt with the wrong places named, or refused.
double exactGoal(TPictureKind kind);

struct TMadePicture {
  QImage image;
  TBoard board;        // the board drawn
  std::string recipe;  // what was made, for a failure's message
};

TMadePicture makePicture(TPictureKind kind, std::uint64_t seed);
