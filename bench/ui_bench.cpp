// Speed of the window's busiest paths on Qt's offscreen platform, with one
// main window: a full repaint of the board, a redraw of all cells, a hint
// click that searches everything and finds nothing, and a deeper hint click,
// on 15 x 10 boards in play mode with the options shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "Unit1.h"
#include "boards.h"
#include "hard_boards.h"
#include "puzzle_data.h"

namespace {

constexpr const char* program = "ui_bench";

void require(bool ok, const char* what) {
  if (!ok) bench::fail(program, what);
}

// Puts the board on the window's game in grid mode, and the window into play
// mode the way the commands do (digits mode puts the cursor on cell 1), with
// "opties" ticked and no hint pending, and lets it settle.
void enterPlayWithOptions(const TBoard& b) {
  resetWindowState();
  Form1->PaintBox1->setScale(1, 1, QPoint(8, 120));
  applyMove(TMove::newBoard(b, gmGrid));
  setMode(gmDigits);
  setMode(gmPlay);
  Form1->CheckBox1->setChecked(true);
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
  QApplication::processEvents();
  require(game().gameMode() == gmPlay && game().cursorCell() == 1 && game().pendingHint() == hkNone,
          "play mode not entered");
}

// Every cell empty, each showing the five options of its group: 750 option
// digits, the most that a board can show.
void allOptionsBoard() { enterPlayWithOptions(bench::worstCaseBoard(bench::compactGroups(), program)); }

// The same on a window grown to cells of 96 pixels: four times the pixels.
void allOptionsBoardGrown() {
  allOptionsBoard();
  Form1->PaintBox1->setScale(96, 48, QPoint(8, 120));
  Form1->PaintBox1->repaintNow();
  require(Form1->PaintBox1->image().width() == 2 * 721, "the board did not grow");
}

// A 15 x 10 test puzzle with its given digits, at the start of play.
void puzzleStart() { enterPlayWithOptions(givensBoard(testPuzzle("deep-15x10-2"))); }

// A 15 x 10 test puzzle after the hints have done all they can: the next click runs
// the check and all four finders and finds nothing.
void puzzleStalled() {
  enterPlayWithOptions(givensBoard(testPuzzle("deep-15x10-1")));
  for (int i = 0; i < 400 && Form1->msglabel->text() != QStringLiteral("geen hints gevonden"); ++i)
    Form1->hintBtnClick(Form1->hintBtn);
  require(Form1->msglabel->text() == QStringLiteral("geen hints gevonden"), "the hints did not stall");
  require(!isSolved(game().board()), "the stalled puzzle is solved");
}

using Setup = void (*)();

// The paint handler as the board's paint event runs it (the drawing only).
void PaintBox1Paint(benchmark::State& state, Setup setup) {
  setup();
  for (auto _ : state) {
    Form1->PaintBox1->invalidate();
    Form1->PaintBox1->repaintNow();
  }
  require(!Form1->PaintBox1->repaintPending(), "the repaint did not run");
}
BENCHMARK_CAPTURE(PaintBox1Paint, all_options, allOptionsBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PaintBox1Paint, puzzle_start, puzzleStart)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PaintBox1Paint, all_options_cells_96, allOptionsBoardGrown)->Unit(benchmark::kMicrosecond);

// The whole repaint of the board widget, as the windowing system asks for
// it: the paint handler, then the picture copied to the window's surface.
void boardRepaint(benchmark::State& state, Setup setup) {
  setup();
  for (auto _ : state) {
    Form1->PaintBox1->invalidate();
    Form1->PaintBox1->repaint();
  }
  require(!Form1->PaintBox1->repaintPending(), "the repaint did not run");
}
BENCHMARK_CAPTURE(boardRepaint, all_options, allOptionsBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(boardRepaint, all_options_cells_96, allOptionsBoardGrown)->Unit(benchmark::kMicrosecond);

// The redraw that follows every change of digits or options, called from a
// handler outside the paint event; the pending window update is processed
// with it, as the event loop does after the handler.
void drawAll(benchmark::State& state, Setup setup) {
  setup();
  for (auto _ : state) {
    drawAllCells();
    QApplication::processEvents();
  }
}
BENCHMARK_CAPTURE(drawAll, all_options, allOptionsBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawAll, puzzle_start, puzzleStart)->Unit(benchmark::kMicrosecond);

// A hint click that finds nothing: nothing is pending, the check passes, all
// four finders run to their end, and the message says so. A click after one
// without a hint would ask for deeper help: before each click the game
// forgets the stall, as after a click without "opties".
void hintClickNothingFound(benchmark::State& state, Setup setup) {
  setup();
  applyMove(TMove::hintClick(false));
  Form1->hintBtnClick(Form1->hintBtn);
  require(Form1->msglabel->text() == QStringLiteral("geen hints gevonden"), "a hint was found");
  const std::uint8_t count = game().hintCount();
  for (auto _ : state) {
    state.PauseTiming();
    applyMove(TMove::hintClick(false));
    state.ResumeTiming();
    Form1->hintBtnClick(Form1->hintBtn);
    QApplication::processEvents();
  }
  require(game().pendingHint() == hkNone && game().hintCount() == count && !game().deeperHelp() &&
              Form1->msglabel->text() == QStringLiteral("geen hints gevonden"),
          "a click found a hint");
}
BENCHMARK_CAPTURE(hintClickNothingFound, all_options, allOptionsBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hintClickNothingFound, puzzle_stalled, puzzleStalled)->Unit(benchmark::kMicrosecond);

// A deeper hint click: deeper help is on, nothing is pending and the basic
// kinds find nothing, so the click runs the check, the four finders and the
// deeper steps up to the first that applies, and shows it. The board is put
// back before every click, in play mode as a new board, which drops the
// pending hint; a click that ended without a hint comes before it, so that
// the click asks for deeper help. With first, the solution of the givens is
// worked out in the click, as by the first deeper click of a puzzle: the game
// keeps the solution of an empty board's givens before it. Else it is the one
// kept from the click before.
void deeperHintClick(benchmark::State& state, const bench::TKeptBoard& board, bool first) {
  enterPlayWithOptions(board.board);
  const TBoard empty = emptyBoard();
  const auto prepare = [&] {
    if (first) {
      applyMove(TMove::newBoard(empty, gmPlay));
      benchmark::DoNotOptimize(game().givensSolution());
    }
    applyMove(TMove::newBoard(board.board, gmPlay));
    applyMove(TMove::only(TMoveKind::hintStalled));
  };
  prepare();
  Form1->hintBtnClick(Form1->hintBtn);
  const QString shown = Form1->msglabel->text();
  require(game().deeperHelp() && (game().pendingHint() >= hkBoundSubset ||
                                  shown == QStringLiteral("puzzel heeft meer dan één oplossing") ||
                                  shown == QStringLiteral("oplossing niet te bepalen")),
          "the click did not go deeper");
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    Form1->hintBtnClick(Form1->hintBtn);
    QApplication::processEvents();
  }
}

void registerDeeperClick(const bench::TKeptBoard& board) {
  benchmark::RegisterBenchmark(("deeperClick/" + board.name).c_str(), deeperHintClick, board, false)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("firstDeeperClick/" + board.name).c_str(), deeperHintClick, board, true)
      ->Unit(benchmark::kMicrosecond);
}

std::vector<std::pair<std::string, std::string>> fiveCellLayouts() {
  return {{"vertical_strips", bench::verticalStrips()},
          {"horizontal_strips", bench::horizontalStrips()},
          {"compact_groups", bench::compactGroups()}};
}

// The boards of the deeper click, all 15 x 10:
// - stalled: each sample puzzle of that size where the basic kinds first
//   stall (when the sample is beside the checkout);
// - made: puzzles made here, four seeds on each layout of five-cell groups,
//   before their hardest deeper click (one that ends with a solution digit);
// - no givens: those layouts without any digit: the chain search tries every
//   option of every cell, and the givens have many solutions;
// - scattered: 3,000 boards of digits scattered at random, and of them
//   those on which the solver gives up, where the basic kinds stall: the
//   slowest first deeper clicks there are.
void registerDeeperClicks() {
  if (samplePuzzles().empty())
    std::printf("no sample puzzles at %s: the stalled sample puzzles are left out\n", samplePuzzlePath());
  for (const TestPuzzle& p : samplePuzzles()) {
    if (p.width != bench::width || p.height != bench::height) continue;
    TBoard b = givensBoard(p);
    while (bench::basicHint(b)) {
    }
    if (!isSolved(b)) registerDeeperClick({"stalled/" + p.id, b});
  }
  for (const auto& [name, layout] : fiveCellLayouts()) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      bench::TMadePuzzle puzzle;
      require(bench::makePuzzle(layout, seed, puzzle, program), "a layout without solution");
      TBoard b = bench::puzzleBoard(puzzle, program);
      if (bench::toHardestClick(b, program)) registerDeeperClick({"made/" + name + "/" + std::to_string(seed), b});
    }
    registerDeeperClick({"no_givens/" + name, bench::worstCaseBoard(layout, program)});
  }
  const auto layouts = fiveCellLayouts();
  int found = 0;
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    const auto& [name, layout] = layouts[seed % layouts.size()];
    TBoard b = bench::scatterDigits(layout, seed, program);
    TSolution solution;
    solveGivens(b, solution);
    if (solution.decided != 0) continue;
    while (bench::basicHint(b)) {
    }
    registerDeeperClick({"scattered/" + name + "/" + std::to_string(seed), b});
    ++found;
  }
  require(found > 0, "no board on which the solver gives up");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  benchmark::Initialize(&argc, argv);
  QApplication application(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  Form1 = new TForm1;
  Form1->show();
  QApplication::processEvents();
  registerDeeperClicks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete Form1;
  return 0;
}
