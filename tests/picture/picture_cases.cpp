// The kinds of picture, each from a seed.
#include "picture_cases.h"

#include "picture_maker.h"

namespace {

// Fonts of Debian that the classifier did not learn from (fonts-freefont-ttf,
// fonts-urw-base35), and one that it did.
const char* const fonts[] = {"FreeSans", "FreeSerif", "Nimbus Sans", "Nimbus Roman", "C059", "P052", "DejaVu Sans"};

std::uint8_t between(TRandom& r, int least, int most) {
  return std::uint8_t(least + int(randomBelow(r, std::uint32_t(most - least + 1))));
}

double uniform(TRandom& r, double a, double b) { return a + (b - a) * randomBelow(r, 1'000'000) / 1e6; }

TDrawStyle printedStyle(TRandom& r) {
  TDrawStyle s;
  s.font = QString::fromLatin1(fonts[randomBelow(r, std::size(fonts))]);
  s.bold = randomBelow(r, 3) == 0;
  s.digitSize = uniform(r, 0.5, 0.7);
  s.wall = uniform(r, 0.07, 0.13);
  s.thin = uniform(r, 0.015, 0.035);
  s.thinGrey = int(randomBelow(r, 3)) * 60;  // black, dark or light grey
  s.dotted = randomBelow(r, 3) == 0;
  return s;
}

}  // namespace

const char* kindName(TPictureKind kind) {
  switch (kind) {
    case TPictureKind::screenshot: return "screenshot";
    case TPictureKind::printed: return "printed";
    case TPictureKind::colour: return "colour";
    case TPictureKind::page: return "page";
    case TPictureKind::scan: return "scan";
    case TPictureKind::photo: return "photo";
    default: return "hard photo";
  }
}

bool isClean(TPictureKind kind) {
  return kind == TPictureKind::screenshot || kind == TPictureKind::printed || kind == TPictureKind::colour ||
         kind == TPictureKind::page;
}

TMadePicture makePicture(TPictureKind kind, std::uint64_t seed) {
  TRandom r = seedRandom(seed * 7919 + std::uint64_t(kind));
  TMadePicture made;
  const std::uint8_t w = between(r, minWidth, maxWidth), h = between(r, minHeight, maxHeight);
  made.board = madeBoard(w, h, seed, randomBelow(r, 2) == 0);
  made.recipe = std::string(kindName(kind)) + " seed " + std::to_string(seed) + " " + std::to_string(w) + "x" +
                std::to_string(h);
  TDrawStyle style;
  int cell = 40;
  switch (kind) {
    case TPictureKind::screenshot:
      style.paper = true;
      cell = between(r, 18, 100);
      break;
    case TPictureKind::printed:
      style = printedStyle(r);
      cell = between(r, 18, 90);
      break;
    case TPictureKind::colour:
      style.font = QString::fromLatin1(fonts[randomBelow(r, std::size(fonts))]);
      style.colour = true;
      style.thinGrey = 170;
      style.thin = 0.03;
      cell = between(r, 22, 80);
      break;
    default:
      style = printedStyle(r);
      if (randomBelow(r, 3) == 0) style = TDrawStyle{.paper = true};
      cell = between(r, 24, 60);
      break;
  }
  made.recipe += " cell " + std::to_string(cell) + (style.paper ? " paper" : " " + style.font.toStdString()) +
                 (style.bold ? " bold" : "") + (style.dotted ? " dotted" : "") + (style.colour ? " colour" : "") +
                 " thin grey " + std::to_string(style.thinGrey);
  TDrawn drawn = drawBoard(made.board, cell, style, int(cell * 0.6) + 4);
  if (kind != TPictureKind::screenshot && kind != TPictureKind::printed && kind != TPictureKind::colour)
    drawn = onPage(drawn, seed);
  TCapture how;
  switch (kind) {
    case TPictureKind::scan:
      how.turn = uniform(r, 1, 2) * (randomBelow(r, 2) ? 1 : -1);
      how.jpeg = 40;
      break;
    case TPictureKind::photo:
      how.onTable = true;
      how.turn = uniform(r, -4, 4);
      how.tilt = uniform(r, 2, 7);
      how.light = uniform(r, 0.1, 0.35);
      how.blur = uniform(r, 0.4, 1.2);
      how.noise = uniform(r, 3, 7);
      how.jpeg = int(between(r, 45, 55));
      how.longSide = 1600;
      break;
    case TPictureKind::hardPhoto:
      how.onTable = true;
      how.turn = uniform(r, -6, 6);
      how.tilt = uniform(r, 8, 10);
      how.curve = uniform(r, 0.006, 0.015);
      how.light = uniform(r, 0.25, 0.45);
      how.shadow = uniform(r, 0.25, 0.4);
      how.blur = uniform(r, 0.8, 1.5);
      how.noise = uniform(r, 5, 9);
      how.jpeg = int(between(r, 45, 50));
      how.longSide = 1600;
      break;
    default: break;
  }
  made.image = kind == TPictureKind::scan || kind == TPictureKind::photo || kind == TPictureKind::hardPhoto
                   ? capture(drawn.image, how, seed)
                   : drawn.image;
  return made;
}
