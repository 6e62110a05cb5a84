// Speed of the picture reader on a 15 x 10 puzzle: a screenshot of the
// program's own drawing (cells of 48 pixels, decoded from PNG bytes as a
// pasted or opened picture is), a phone photo of a printed page (1600
// pixels on its long side, perspective, curve, shadow, noise, JPEG at
// quality 50), a picture of just under 40 megapixels (the printed board at
// cells of 475 pixels, JPEG at quality 90, as a camera saves it, and the same
// picture already decoded, as a paste hands it over), and a
// phone photo of the program's drawing on a computer screen (moiré,
// keystone, glare). The median is the figure to watch.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <string>

#include "picture_maker.h"
#include "picture_reader.h"

namespace {

QByteArray encoded(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

// What a reading came to, to stand beside its time.
std::string outcome(const TPictureReading& reading, const TBoard& board) {
  const std::string fault = reading.status != psRead ? "not read: fault " + std::to_string(reading.fault)
                                                     : readingFault(reading.board, board);
  if (fault.empty()) return reading.sure ? "exact" : "right, in doubt";
  return (reading.sure ? "WRONG though sure: " : "wrong, in doubt: ") + fault;
}

// Times one way of reading the picture, and labels the time with what the
// reading came to.
template <typename TRead>
void timeReading(benchmark::State& state, TRead read, const TBoard& board) {
  for (auto _ : state) {
    const TPictureReading reading = read();
    benchmark::DoNotOptimize(reading.board);
  }
  state.SetLabel(outcome(read(), board));
}

void readBytes(benchmark::State& state, const QByteArray& bytes, const TBoard& board) {
  timeReading(
      state, [&] { return readPictureBytes(bytes); }, board);
}

void screenshot(benchmark::State& state) {
  const TBoard board = madeBoard(15, 10, 1);
  TDrawStyle style;
  style.paper = true;
  readBytes(state, encoded(drawBoard(board, 48, style, 30).image, "PNG", -1), board);
}

void phonePhoto(benchmark::State& state) {
  const TBoard board = madeBoard(15, 10, 2);
  TDrawStyle style;
  style.font = QStringLiteral("FreeSerif");
  const TDrawn page = onPage(drawBoard(board, 50, style, 30), 2);
  TCapture how;
  how.onTable = true;
  how.turn = 4;
  how.tilt = 9;
  how.curve = 0.01;
  how.light = 0.35;
  how.shadow = 0.3;
  how.blur = 1;
  how.noise = 6;
  how.longSide = 1600;
  readBytes(state, encoded(capture(page.image, how, 2), "JPEG", 50), board);
}

void fortyMegapixels(benchmark::State& state) {
  const TBoard board = madeBoard(15, 10, 3);
  TDrawStyle style;
  style.font = QStringLiteral("FreeSerif");
  const TDrawn drawn = drawBoard(board, 475, style, 230);  // 7,585 x 5,210 pixels: 39.5 million
  readBytes(state, encoded(drawn.image, "JPEG", 90), board);
}

// The same picture already decoded, as a paste hands it over: the reading
// alone.
void fortyMegapixelsPasted(benchmark::State& state) {
  const TBoard board = madeBoard(15, 10, 3);
  TDrawStyle style;
  style.font = QStringLiteral("FreeSerif");
  const QImage image = drawBoard(board, 475, style, 230).image;
  timeReading(
      state, [&] { return readPicture(image); }, board);
}

void photoOfScreen(benchmark::State& state) {
  const TBoard board = madeBoard(15, 10, 4);
  TDrawStyle style;
  style.paper = true;
  readBytes(state, encoded(screenPhoto(drawBoard(board, 32, style, 20).image, 4), "JPEG", 85), board);
}

}  // namespace

BENCHMARK(screenshot)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(phonePhoto)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(fortyMegapixels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(fortyMegapixelsPasted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(photoOfScreen)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
