// The picture reader over a few hundred pictures of every kind that the
// tests make: how many of each kind are read exactly, how many sure, how
// many read wrongly though sure (never, to pass), and how long a reading
// takes. picture_sweep [PER_KIND [FIRST_SEED]] (default 40 of each kind).
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "picture_cases.h"
#include "picture_maker.h"
#include "picture_reader.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int perKind = argc > 1 ? std::atoi(argv[1]) : 40;
  const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const bool verbose = std::getenv("QUOR_SWEEP_VERBOSE") != nullptr;
  int allWrong = 0;
  std::printf("%-11s %6s %7s %6s %7s %8s %9s %9s\n", "kind", "count", "exact", "sure", "wrong", "refused", "median ms",
              "max ms");
  int cleanCount = 0, cleanExact = 0, photoCount = 0, photoExact = 0;
  for (int k = 0; k < pictureKindCount; ++k) {
    const auto kind = TPictureKind(k);
    int exact = 0, sure = 0, wrong = 0, refused = 0;
    std::vector<double> times;
    for (int i = 0; i < perKind; ++i) {
      const std::uint64_t seed = first + std::uint64_t(i);
      const TMadePicture made = makePicture(kind, seed);
      const auto start = std::chrono::steady_clock::now();
      const TPictureReading reading = readPicture(made.image);
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      const std::string fault = reading.status == psRead ? readingFault(reading.board, made.board) : "not read";
      if (reading.status != psRead) ++refused;
      if (fault.empty()) ++exact;
      if (reading.sure) ++sure;
      if (reading.sure && !fault.empty()) ++wrong;
      if (verbose && (!fault.empty() || !reading.sure))
        std::printf("  %s: %s%s, %zu doubts, %d solutions, fault %d\n", made.recipe.c_str(),
                    fault.empty() ? "exact" : fault.c_str(), reading.sure ? " SURE" : "", reading.doubts.size(),
                    reading.solutions, reading.fault);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-11s %6d %6.1f%% %5.1f%% %7d %8d %9.0f %9.0f\n", kindName(kind), perKind, 100.0 * exact / perKind,
                100.0 * sure / perKind, wrong, refused, times[times.size() / 2], times.back());
    allWrong += wrong;
    if (isClean(kind)) {
      cleanCount += perKind;
      cleanExact += exact;
    } else if (kind != TPictureKind::scan) {
      photoCount += perKind;
      photoExact += exact;
    }
  }
  int refusedNone = 0;
  for (int k = 0; k < noPuzzleKinds; ++k)
    for (int i = 0; i < 5; ++i)
      if (readPicture(noPuzzlePicture(k, first + std::uint64_t(i))).status != psRead) ++refusedNone;
  std::printf(
      "clean: %.1f%% exact of %d; photos: %.1f%% exact of %d; sure but wrong: %d; no-puzzle pictures "
      "refused: %d of %d\n",
      100.0 * cleanExact / std::max(1, cleanCount), cleanCount, 100.0 * photoExact / std::max(1, photoCount),
      photoCount, allWrong, refusedNone, 5 * noPuzzleKinds);
  return allWrong == 0 ? 0 : 1;
}
