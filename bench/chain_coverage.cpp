// How far the hint order gets without giving away the solution: each puzzle
// is played from its givens by the whole order with deeper help, the
// solution given (as the hint button plays it), until it is solved. Counts
// the puzzles that finish without a solution digit, the chains shown, and
// the time of each deeper step (the process's CPU time, which other work on
// the machine disturbs least); checks that every step keeps to the solution.
// Two sets: the published 15 x 10 puzzles beside the checkout (when they are
// there), and puzzles of the generator's making with minimal givens, taken
// as they come, that the four basic kinds do not finish.
// Usage: chain_coverage [MADE [FILE [WIDTH HEIGHT]]]   (300 made puzzles of
// 15 x 10 and the measuring set by default; "-" for no file)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "board.h"
#include "chain.h"
#include "chain_check.h"
#include "generator.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "puzzle_data.h"
#include "solver.h"

namespace {

struct TPlayed {
  bool basicFinish = false;  // the four basic kinds alone finish it
  bool solved = false;
  bool strayed = false;  // some step left the solution
  int faults = 0;        // chain steps that the independent check refuses
  int solutionDigits = 0;
  THintKind last = hkNone;  // the kind of the last step found
  int longest = 0;          // of the chain steps shown
  int kindCount[hkSeveralSolutions + 1] = {};
  int chainsOfLength[longestChain + 1] = {};
};

struct TTally {
  int puzzles = 0, needDeeper = 0, finished = 0, finishedDeeper = 0, strayed = 0, faults = 0, longest = 0;
  int kindCount[hkSeveralSolutions + 1] = {};
  int chainsOfLength[longestChain + 1] = {};
  std::vector<int> longestPerPuzzle;  // of the puzzles that need deeper help
  std::vector<double> clickMs;        // every deeper step
  std::vector<double> longClickMs;    // the first click of each chain of more than ten steps
  int longPuzzles = 0;                // puzzles that show a chain of more than ten steps
};

// Every placed digit is the solution's and every empty cell keeps its
// solution digit.
bool onSolution(const TBoard& b, const std::uint8_t* solution) {
  for (std::uint8_t a = 1; a <= boardCells(b); ++a) {
    const TCell& cell = b.cells[a];
    if (cell.digit != 0 ? cell.digit != solution[a] : (cell.options & digitBit(solution[a])) == 0) return false;
  }
  return true;
}

void notePlayed(const THint& hint, TPlayed& played) {
  ++played.kindCount[hint.kind];
  if (hint.kind == hkSolutionDigit) ++played.solutionDigits;
  if (isChainHint(hint.kind)) {
    played.longest = std::max<int>(played.longest, hint.chain.length);
    ++played.chainsOfLength[std::min<int>(hint.chain.length, longestChain)];
  }
}

// Plays the board from its state to the end with the whole order, the
// solver's answer given as the window gives it; every step is checked
// against the puzzle's own solution, reference.
TPlayed play(TBoard b, const TSolution& solution, const std::uint8_t* reference, TTally& tally) {
  TPlayed played;
  TBoard basic = b;
  played.basicFinish = runHints(basic, THintRequest{});
  THintRequest request;
  request.deeper = true;
  request.solution = &solution;
  for (int step = 0; step < 2000 && checkConsistency(b) == 0 && !isSolved(b); ++step) {
    const std::clock_t start = std::clock();
    const THint hint = nextHint(b, request);
    const double ms = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
    if (hint.kind > hkSubset) tally.clickMs.push_back(ms);
    if (hint.chain.length > shortChainLength) tally.longClickMs.push_back(ms);
    if (hint.chain.branches != 0 && !chainFault(b, hint).empty()) {
      std::printf("  step %d: chain refused: %s\n", step, chainFault(b, hint).c_str());
      ++played.faults;
    }
    played.last = hint.kind;
    if (!changesBoard(hint.kind) || !carryOutHint(b, hint)) break;
    notePlayed(hint, played);
    if (!played.strayed && !onSolution(b, reference))
      std::printf("  step %d (kind %d, length %d) left the solution\n", step, hint.kind, hint.chain.length);
    if (!onSolution(b, reference)) played.strayed = true;
  }
  played.solved = isSolved(b);
  return played;
}

void add(const TPlayed& played, TTally& tally) {
  ++tally.puzzles;
  const bool finished = played.solved && played.solutionDigits == 0;
  tally.finished += finished;
  tally.strayed += played.strayed;
  tally.faults += played.faults;
  tally.longest = std::max(tally.longest, played.longest);
  tally.longPuzzles += played.longest > shortChainLength;
  for (int k = 0; k <= hkSeveralSolutions; ++k) tally.kindCount[k] += played.kindCount[k];
  for (int k = 0; k <= longestChain; ++k) tally.chainsOfLength[k] += played.chainsOfLength[k];
  if (played.basicFinish) return;
  ++tally.needDeeper;
  tally.finishedDeeper += finished;
  tally.longestPerPuzzle.push_back(played.longest);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void report(const char* name, TTally& tally) {
  std::vector<double> longest(tally.longestPerPuzzle.begin(), tally.longestPerPuzzle.end());
  std::printf(
      "%s: %d puzzles, %d finish without a solution digit; of the %d the basic kinds do not finish, %d "
      "(%.1f %%)\n",
      name, tally.puzzles, tally.finished, tally.needDeeper, tally.finishedDeeper,
      tally.needDeeper ? 100.0 * tally.finishedDeeper / tally.needDeeper : 100.0);
  std::printf(
      "  longest chain shown %d, median of each puzzle's longest %.0f; steps that left the solution: %d, "
      "chains refused by the check: %d\n",
      tally.longest, median(longest), tally.strayed, tally.faults);
  std::printf("  steps: %d bound subsets, %d what-ifs, %d cell forcings, %d group forcings, %d solution digits\n",
              tally.kindCount[hkBoundSubset], tally.kindCount[hkWhatIf], tally.kindCount[hkCellForcing],
              tally.kindCount[hkGroupForcing], tally.kindCount[hkSolutionDigit]);
  std::printf("  chains by length:");
  for (int k = 0; k <= longestChain; ++k)
    if (tally.chainsOfLength[k] != 0) std::printf(" %d:%d", k, tally.chainsOfLength[k]);
  const double slowest = tally.clickMs.empty() ? 0 : *std::max_element(tally.clickMs.begin(), tally.clickMs.end());
  std::printf("\n  deeper steps: %zu, median %.2f ms, slowest %.1f ms (CPU time)\n", tally.clickMs.size(),
              median(tally.clickMs), slowest);
  const double slowestLong =
      tally.longClickMs.empty() ? 0 : *std::max_element(tally.longClickMs.begin(), tally.longClickMs.end());
  std::printf(
      "  chains of more than ten steps: %zu in %d puzzles, shown in up to %d parts; first click median %.2f ms, "
      "slowest %.1f ms\n",
      tally.longClickMs.size(), tally.longPuzzles, (tally.longest + chainPartSteps - 1) / chainPartSteps,
      median(tally.longClickMs), slowestLong);
}

TBoard boardOf(const TPuzzle& puzzle) {
  TBoard b = emptyBoard();
  placePuzzle(b, puzzle);
  return b;
}

// A published puzzle as the generator's record, so that placePuzzle lays it.
TPuzzle asPuzzle(const TestPuzzle& p) {
  TPuzzle puzzle = {};
  puzzle.width = std::uint8_t(p.width);
  puzzle.height = std::uint8_t(p.height);
  for (std::size_t i = 0; i < p.layout.size(); ++i) {
    const char g = p.layout[i];
    puzzle.group[i + 1] = std::uint8_t(g >= 'a' ? 27 + (g - 'a') : 1 + (g - 'A'));
    puzzle.given[i + 1] = p.givens[i];
    puzzle.solution[i + 1] = p.solution[i];
  }
  return puzzle;
}

void measureFile(const char* path) {
  const std::vector<TestPuzzle> puzzles = readPuzzleFile(path);
  if (puzzles.empty()) {
    std::printf("no puzzles at %s: that set is left out\n", path);
    return;
  }
  TTally tally;
  for (const TestPuzzle& p : puzzles) {
    const TPuzzle puzzle = asPuzzle(p);
    const TBoard b = boardOf(puzzle);
    TSolution solution;
    if (solveGivens(b, solution) != 1) std::printf("%s: no unique solution\n", p.id.c_str());
    const TPlayed played = play(b, solution, puzzle.solution, tally);
    if (!played.solved || played.solutionDigits > 0)
      std::printf("  %s: %d solution digits, last step of kind %d\n", p.id.c_str(), played.solutionDigits,
                  played.last);
    add(played, tally);
  }
  report("published", tally);
}

void measureMade(int count, int width, int height) {
  TTally tally;
  for (std::uint64_t seed = 1; tally.puzzles < count && seed < std::uint64_t(count) * 50; ++seed) {
    TPuzzle puzzle;
    if (!makeMinimalPuzzle(std::uint8_t(width), std::uint8_t(height), seed, puzzle)) continue;
    const TBoard b = boardOf(puzzle);
    TBoard basic = b;
    if (runHints(basic, THintRequest{})) continue;
    TSolution solution;
    solveGivens(b, solution);
    const TPlayed played = play(b, solution, puzzle.solution, tally);
    if (!played.solved || played.solutionDigits > 0 || played.strayed || played.faults > 0)
      std::printf("  made seed %llu: %d solution digits, last step of kind %d\n", (unsigned long long)seed,
                  played.solutionDigits, played.last);
    add(played, tally);
  }
  const std::string name = "made " + std::to_string(width) + "x" + std::to_string(height) + ", minimal givens";
  report(name.c_str(), tally);
}

}  // namespace

int main(int argc, char** argv) {
  const int made = argc > 1 ? std::atoi(argv[1]) : 300;
  const std::string file = argc > 2 ? argv[2] : measuringPuzzlePath();
  if (file != "-") measureFile(file.c_str());
  const int width = argc > 4 ? std::atoi(argv[3]) : 15, height = argc > 4 ? std::atoi(argv[4]) : 10;
  if (made > 0) measureMade(made, width, height);
  return 0;
}
