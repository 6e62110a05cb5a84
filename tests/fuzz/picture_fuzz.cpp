// libFuzzer target: arbitrary bytes go to the picture reader, twice.
//
// First as a picture file's bytes (readPictureBytes): the header, the size
// check, the decoders and, for whatever decodes, the whole reading. Then the
// same bytes as the pixels of a small grey picture (its width from the first
// byte), straight into the reading, which most random files never reach.
//
// The seeds hold the program's own SVG printouts, with their text.
//
// Besides the sanitizers, the target stops on any broken property:
// - a refused picture says why, and holds no board;
// - a reading holds a board of 5-15 x 5-10 cells whose walls make valid
//   groups, each wall stored in both its cells, and givens that agree with
//   their groups' options;
// - a sure reading has nothing in doubt and exactly one solution;
// - every doubt names a cell of the board and a certainty from 0 to 1.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <opencv2/imgproc.hpp>

#include "picture_core.h"

namespace {

[[noreturn]] void broken(const char* property) {
  std::fprintf(stderr, "picture fuzz: broken property: %s\n", property);
  std::abort();
}

void require(bool holds, const char* property) {
  if (!holds) broken(property);
}

void checkReading(const TPictureReading& r) {
  if (r.status != psRead) {
    require(r.fault != pfNone, "a refusal says why");
    require(r.doubts.empty() && !r.sure, "a refusal holds no reading");
    return;
  }
  const TBoard& b = r.board;
  require(b.width >= minWidth && b.width <= maxWidth && b.height >= minHeight && b.height <= maxHeight,
          "the board's size is within the limits");
  TBoard traced = b;
  require(buildGroups(traced) == bgOk, "the walls make valid groups");
  require(std::memcmp(traced.cells, b.cells, sizeof b.cells) == 0, "the groups are those the walls trace");
  const int n = boardCells(b);
  for (int a = 1; a <= n; ++a) {
    const TCell& c = b.cells[a];
    if ((a - 1) % b.width + 1 < b.width)
      require(bool(c.walls & wallRight) == bool(b.cells[a + 1].walls & wallLeft), "a wall is in both cells");
    if (a + b.width <= n)
      require(bool(c.walls & wallBottom) == bool(b.cells[a + b.width].walls & wallTop), "a wall is in both cells");
    require(c.kind == dkNone || c.kind == dkGiven || c.kind == dkPlayed, "only givens and played digits");
    require(c.digit <= b.groupSize[c.group], "a given fits its group");
    require(c.digit == 0 || c.options == digitBit(c.digit), "a given's options are its digit");
  }
  if (r.sure) require(r.doubts.empty() && r.solutions == 1 && r.decided, "a sure reading has one solution");
  for (const TPictureDoubt& d : r.doubts) {
    require(d.cell >= 1 && d.cell <= n, "a doubt names a cell of the board");
    require(d.certainty >= 0 && d.certainty <= 1, "a certainty is from 0 to 1");
  }
}

}  // namespace

// The program always has its application object when it reads a picture;
// without one, an SVG picture with text (the program's own --export x.svg)
// stops Qt at its first font. Its offscreen platform needs no display.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int qtArgc = 1;
  static QGuiApplication application(qtArgc, *argv);
  (void)argc;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkReading(readPictureBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))));
  if (size >= 2) {
    const int width = 8 + data[0] % 120;
    const int height = int((size - 1) / std::size_t(width));
    if (height >= 8) {
      cv::Mat grey(height, width, CV_8U, const_cast<std::uint8_t*>(data + 1));
      cv::Mat picture;
      cv::cvtColor(grey, picture, cv::COLOR_GRAY2BGR);
      checkReading(readPixels(picture));
    }
  }
  return 0;
}
