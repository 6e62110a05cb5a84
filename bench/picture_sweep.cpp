// The picture reader over pictures of every kind that the tests make: per
// kind, how many are read exactly and sure, in doubt but right, in doubt with
// every wrong place named or with some not, refused, and read wrongly though
// sure (never, to pass), whether the kind's goal for exact readings holds,
// and how long a reading takes.
//
//   picture_sweep [PER_KIND [FIRST_SEED [KIND...]]]   (default 40 of each kind)
//   picture_sweep --corpus DIR                        small pictures of every kind, as fuzzing seeds
//
// KIND is a kind's name with its spaces left out ("hardphoto"). With
// QUOR_SWEEP_VERBOSE set every reading that is not exact is listed; with
// QUOR_SWEEP_SAVE=DIR every picture is saved there as PNG.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture_cases.h"
#include "picture_maker.h"
#include "picture_reader.h"
#include "reading_verdict.h"
#include "window_picture.h"

namespace {

// The kinds of the tests' pictures, and after them the program's own window
// mid-game.
constexpr int ownWindow = pictureKindCount;
constexpr int sweptKinds = pictureKindCount + 1;

const char* sweptName(int k) { return k == ownWindow ? "own window" : kindName(TPictureKind(k)); }
double sweptGoal(int k) { return k == ownWindow ? 0.9 : exactGoal(TPictureKind(k)); }
TMadePicture madeOf(int k, std::uint64_t seed) {
  return k == ownWindow ? makeWindowPicture(seed) : makePicture(TPictureKind(k), seed);
}

std::string compactName(int k) {
  std::string name = sweptName(k);
  std::erase(name, ' ');
  return name;
}

struct TKindResult {
  std::array<int, verdictCount> count{};
  int pictures = 0;
  int wrongPlaces = 0, namedPlaces = 0;  // over the readings in doubt
  std::vector<double> times;
};

void readOne(int kind, std::uint64_t seed, TKindResult& result) {
  const TMadePicture made = madeOf(kind, seed);
  if (made.board.width == 0) return;
  if (const char* dir = std::getenv("QUOR_SWEEP_SAVE"))
    made.image.save(QDir(QString::fromLocal8Bit(dir))
                        .filePath(QString::fromStdString(compactName(kind)) + QStringLiteral("-%1.png").arg(seed)));
  const auto start = std::chrono::steady_clock::now();
  const TPictureReading reading = readPicture(made.image);
  result.times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  const TJudged judged = judgeReading(reading, made.board);
  ++result.count[std::size_t(judged.verdict)];
  ++result.pictures;
  if (judged.verdict == TVerdict::doubtNamed || judged.verdict == TVerdict::doubtUnnamed) {
    result.wrongPlaces += judged.wrongPlaces;
    result.namedPlaces += judged.namedPlaces;
  }
  if (std::getenv("QUOR_SWEEP_VERBOSE") && judged.verdict != TVerdict::exact)
    std::printf("  %s: %s%s, %zu doubts, %d solutions, fault %d, %d of %d wrong places named\n", made.recipe.c_str(),
                verdictName(judged.verdict), judged.fault.empty() ? "" : (": " + judged.fault).c_str(),
                reading.doubts.size(), reading.solutions, reading.fault, judged.namedPlaces, judged.wrongPlaces);
  if (std::getenv("QUOR_SWEEP_VERBOSE") && judged.verdict != TVerdict::exact)
    for (const TPictureDoubt& d : reading.doubts)
      std::printf("    %s (%.2f)\n", doubtText(reading.board, d).toUtf8().constData(), double(d.certainty));
}

double share(int part, int whole) { return 100.0 * part / std::max(1, whole); }

// One line of the table; whether the kind's goal holds.
bool printKind(int kind, TKindResult& r) {
  if (r.pictures == 0) return false;
  std::sort(r.times.begin(), r.times.end());
  const int exact = r.count[std::size_t(TVerdict::exact)];
  const bool met = exact >= sweptGoal(kind) * r.pictures && r.count[std::size_t(TVerdict::silentlyWrong)] == 0;
  std::printf("%-13s %5d %6.1f%% %6d %6d %6d %6d %6d %5.0f%% %5s %8.0f %8.0f\n", sweptName(kind), r.pictures,
              share(exact, r.pictures), r.count[1], r.count[2], r.count[3], r.count[4], r.count[5],
              100 * sweptGoal(kind), met ? "yes" : "NO", r.times[r.times.size() / 2], r.times.back());
  return met;
}

// Small pictures of the kinds after the first round's, as seeds for the
// fuzz target: the first seed whose board is of 5 to 7 columns, at most 400
// pixels on its long side.
int writeCorpus(const QString& dir) {
  for (int k = int(TPictureKind::tightCrop); k < sweptKinds; ++k)
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
      const TMadePicture made = madeOf(k, seed);
      if (made.board.width == 0 || made.board.width > 7) continue;
      const QImage small = made.image.width() > 400 || made.image.height() > 400
                               ? made.image.scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : made.image;
      const bool photo = k == int(TPictureKind::screenPhoto) || k == int(TPictureKind::squared);
      const QString name = QDir(dir).filePath(QString::fromStdString("kind-" + compactName(k)) +
                                              (photo ? QStringLiteral(".jpg") : QStringLiteral(".png")));
      if (!small.save(name, nullptr, photo ? 60 : -1)) return 1;
      break;
    }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--corpus") return writeCorpus(QString::fromLocal8Bit(argv[2]));
  const int perKind = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::printf("%-13s %5s %7s %6s %6s %6s %6s %6s %6s %5s %8s %8s\n", "kind", "count", "exact", "d.right", "d.named",
              "d.part", "refus", "WRONG", "goal", "met", "med ms", "max ms");
  int wrong = 0, wrongPlaces = 0, namedPlaces = 0, kindsMet = 0, kindsRun = 0;
  for (int k = 0; k < sweptKinds; ++k) {
    if (argc > 3 && std::find(argv + 3, argv + argc, compactName(k)) == argv + argc) continue;
    TKindResult result;
    for (int i = 0; i < perKind; ++i) readOne(k, first + std::uint64_t(i), result);
    kindsMet += printKind(k, result) ? 1 : 0;
    ++kindsRun;
    wrong += result.count[std::size_t(TVerdict::silentlyWrong)];
    wrongPlaces += result.wrongPlaces;
    namedPlaces += result.namedPlaces;
  }
  int refusedNone = 0;
  for (int k = 0; k < noPuzzleKinds; ++k)
    for (int i = 0; i < 5; ++i)
      if (readPicture(noPuzzlePicture(k, first + std::uint64_t(i))).status != psRead) ++refusedNone;
  std::printf(
      "goals met: %d of %d kinds; silently wrong: %d; wrong places of readings in doubt named: %d of %d (%.1f%%); "
      "no-puzzle pictures refused: %d of %d\n",
      kindsMet, kindsRun, wrong, namedPlaces, wrongPlaces, share(namedPlaces, wrongPlaces), refusedNone,
      5 * noPuzzleKinds);
  return wrong == 0 ? 0 : 1;
}
