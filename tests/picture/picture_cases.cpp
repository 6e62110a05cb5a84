// The kinds of picture, each from a seed.
#include "picture_cases.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "generator.h"
#include "picture_maker.h"

namespace {

// Fonts of Debian that the classifier did not learn from (fonts-freefont-ttf,
// fonts-urw-base35), and one that it did.
const char* const fonts[] = {"FreeSans", "FreeSerif", "Nimbus Sans", "Nimbus Roman", "C059", "P052", "DejaVu Sans"};
// Handwriting faces that the classifier did not learn from (fonts-breip,
// fonts-dancingscript); an empty name writes the digits in pen strokes.
const char* const hands[] = {"Breip", "Dancing Script", ""};
// The ink of a pen: black, blue-black, blue.
const QColor pens[] = {QColor(20, 20, 25), QColor(25, 35, 90), QColor(30, 60, 190)};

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

// Digits written by hand in a face of the hands or in strokes, in pen.
void handDigits(TDrawStyle& s, TRandom& r, bool played) {
  const char* hand = hands[randomBelow(r, std::size(hands))];
  const QColor pen = pens[randomBelow(r, std::size(pens))];
  s.hand = uniform(r, 0.04, 0.1);
  s.strokes = *hand == 0;
  s.digitSize = uniform(r, 0.55, 0.7);
  if (played) {
    s.playedFont = QString::fromLatin1(hand);
    s.playedInk = pen;
  } else {
    s.font = QString::fromLatin1(hand);
    s.ink = pen;
  }
}

struct TRecipe {
  TDrawStyle style;
  int cell = 40;
  int margin = -1;  // the drawing's margin; -1 for 0.6 of a cell and 4 pixels
};

// A game in progress: an app's screenshot with the givens bold and the
// player's digits blue, some cells with candidates in their corners; or a
// printed page with the player's digits written in pen.
TRecipe inProgress(TRandom& r) {
  TRecipe k;
  k.style.seed = nextRandom(r);
  k.cell = between(r, 24, 70);
  if (randomBelow(r, 2) == 0) {
    k.style.font = k.style.playedFont = QString::fromLatin1(fonts[randomBelow(r, 3)]);
    k.style.bold = true;
    k.style.thinGrey = 170;
    k.style.candidates = randomBelow(r, 2) == 0;
  } else {
    k.style = printedStyle(r);
    k.style.seed = nextRandom(r);
    handDigits(k.style, r, true);
  }
  return k;
}

// Drawn in pen: digits in a handwriting face or in strokes, on plain paper
// with printed lines, or on squared paper with the walls drawn too.
TRecipe byHand(TRandom& r, bool squared) {
  TRecipe k;
  k.style = squared ? TDrawStyle{} : printedStyle(r);
  k.style.seed = nextRandom(r);
  k.style.bold = false;
  handDigits(k.style, r, false);
  k.style.squared = squared;
  k.style.handWalls = squared;
  k.style.wall = uniform(r, 0.06, 0.1);
  k.cell = between(r, 28, 64);
  if (squared) k.margin = k.cell * int(between(r, 1, 3));
  return k;
}

TRecipe recipeOf(TPictureKind kind, TRandom& r) {
  TRecipe k;
  switch (kind) {
    case TPictureKind::screenshot:
    case TPictureKind::screenPhoto:
      k.style.paper = true, k.cell = kind == TPictureKind::screenshot ? between(r, 18, 100) : between(r, 24, 40);
      break;
    case TPictureKind::printed: k.style = printedStyle(r), k.cell = between(r, 18, 90); break;
    case TPictureKind::colour:
    case TPictureKind::pale:
      k.style.font = QString::fromLatin1(fonts[randomBelow(r, std::size(fonts))]);
      k.style.colour = true;
      k.style.pale = kind == TPictureKind::pale;
      k.style.thinGrey = kind == TPictureKind::pale ? int(between(r, 160, 215)) : 170;
      k.style.thin = 0.03;
      k.cell = between(r, 22, 80);
      if (k.style.pale) k.style.seed = nextRandom(r);
      break;
    case TPictureKind::tightCrop:
    case TPictureKind::dark:
    case TPictureKind::turned:
      if (randomBelow(r, 2) == 0)
        k.style.paper = true;
      else
        k.style = printedStyle(r);
      k.cell = kind == TPictureKind::tightCrop ? between(r, 14, 30) : between(r, 20, 70);
      if (kind == TPictureKind::tightCrop) k.margin = 20;
      break;
    case TPictureKind::inProgress: return inProgress(r);
    case TPictureKind::handwriting: return byHand(r, false);
    case TPictureKind::squared: return byHand(r, true);
    case TPictureKind::large: k.style = printedStyle(r), k.style.paper = randomBelow(r, 2) == 0; break;
    default:
      k.style = printedStyle(r);
      if (randomBelow(r, 3) == 0) k.style = TDrawStyle{.paper = true};
      k.cell = between(r, 24, 60);
      break;
  }
  return k;
}

// The cell of a large picture: its long side 2,500 pixels up to 40 megapixels.
int largeCell(const TBoard& b, TRandom& r) {
  const double cells = std::max(b.width, b.height) + 1.3, across = std::min(b.width, b.height) + 1.3;
  const double most = std::sqrt(39e6 / (cells * across)) * cells;
  const double side = uniform(r, 2500, std::max(2600.0, most));
  return int(side / cells);
}

TCapture captureOf(TPictureKind kind, TRandom& r) {
  TCapture how;
  if (kind == TPictureKind::scan) {
    how.turn = uniform(r, 1, 2) * (randomBelow(r, 2) ? 1 : -1);
    how.jpeg = 40;
  } else if (kind == TPictureKind::photo) {
    how.onTable = true;
    how.turn = uniform(r, -4, 4);
    how.tilt = uniform(r, 2, 7);
    how.light = uniform(r, 0.1, 0.35);
    how.blur = uniform(r, 0.4, 1.2);
    how.noise = uniform(r, 3, 7);
    how.jpeg = int(between(r, 45, 55));
    how.longSide = 1600;
  } else if (kind == TPictureKind::hardPhoto) {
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
  }
  return how;
}

std::string styleText(const TRecipe& k) {
  const TDrawStyle& s = k.style;
  // Appended piece by piece: gcc 12 warns falsely (-Wrestrict) of a literal
  // added to a temporary string.
  std::string text = " cell " + std::to_string(k.cell);
  text += ' ';
  text += s.paper ? std::string("paper") : s.font.toStdString();
  if (s.strokes) text += " strokes";
  if (s.bold) text += " bold";
  if (s.dotted) text += " dotted";
  if (s.colour) text += s.pale ? " pale" : " colour";
  if (s.squared) text += " squared";
  if (s.candidates) text += " candidates";
  return text + " thin grey " + std::to_string(s.thinGrey);
}

// What becomes of the drawing: put on a page, captured, cropped, darkened, turned.
QImage finished(TPictureKind kind, const TDrawn& drawn, std::uint64_t seed, TRandom& r, std::string& recipe) {
  switch (kind) {
    case TPictureKind::page: return onPage(drawn, seed).image;
    case TPictureKind::scan:
    case TPictureKind::photo:
    case TPictureKind::hardPhoto: return capture(onPage(drawn, seed).image, captureOf(kind, r), seed);
    case TPictureKind::tightCrop: {
      const QMargins edges(between(r, 0, 4) - 1, between(r, 0, 4) - 1, between(r, 0, 4) - 1, between(r, 0, 4) - 1);
      recipe += " edges " + std::to_string(edges.left()) + "," + std::to_string(edges.top()) + "," +
                std::to_string(edges.right()) + "," + std::to_string(edges.bottom());
      return croppedTight(drawn, edges);
    }
    case TPictureKind::dark: return darkMode(drawn.image);
    case TPictureKind::turned: {
      const int quarters = 1 + int(randomBelow(r, 3));
      recipe += " turned " + std::to_string(90 * quarters);
      return turned(drawn.image, quarters);
    }
    case TPictureKind::screenPhoto: return screenPhoto(drawn.image, seed);
    default: return drawn.image;
  }
}

}  // namespace

const char* kindName(TPictureKind kind) {
  static const char* const names[pictureKindCount] = {
      "screenshot",  "printed", "colour", "page",        "scan",    "photo",  "hard photo", "tight crop",
      "in progress", "dark",    "pale",   "handwriting", "squared", "turned", "large",      "screen photo"};
  return names[std::clamp(int(kind), 0, pictureKindCount - 1)];
}

bool isClean(TPictureKind kind) {
  return kind == TPictureKind::screenshot || kind == TPictureKind::printed || kind == TPictureKind::colour ||
         kind == TPictureKind::page;
}

double exactGoal(TPictureKind kind) {
  switch (kind) {
    case TPictureKind::hardPhoto: return 0.8;
    case TPictureKind::handwriting:
    case TPictureKind::turned:
    case TPictureKind::screenPhoto: return 0.75;
    case TPictureKind::squared: return 0.5;
    default: return 0.9;
  }
}

TMadePicture makePicture(TPictureKind kind, std::uint64_t seed) {
  TRandom r = seedRandom(seed * 7919 + std::uint64_t(kind));
  TMadePicture made;
  const std::uint8_t w = between(r, minWidth, maxWidth), h = between(r, minHeight, maxHeight);
  made.board = madeBoard(w, h, seed, randomBelow(r, 2) == 0);
  made.recipe = std::string(kindName(kind)) + " seed " + std::to_string(seed) + " " + std::to_string(w) + "x" +
                std::to_string(h);
  TRecipe k = recipeOf(kind, r);
  if (kind == TPictureKind::large) k.cell = largeCell(made.board, r);
  made.recipe += styleText(k);
  const TBoard drawnBoard =
      kind == TPictureKind::inProgress ? withPlayedDigits(made.board, uniform(r, 0.2, 0.7), seed) : made.board;
  const TDrawn drawn = drawBoard(drawnBoard, k.cell, k.style, k.margin >= 0 ? k.margin : int(k.cell * 0.6) + 4);
  made.image = finished(kind, drawn, seed, r, made.recipe);
  made.board = drawnBoard;
  return made;
}
