// New puzzles from the keyboard: in grid mode Ctrl+N makes a basic puzzle of
// the board's size and Ctrl+Shift+N a deep one, and the program takes it the
// way the user would: the walls drawn, the grid checked as on leaving grid
// mode, the givens typed, and on to play mode.
//
// The puzzle is made away from the window, on a thread of Qt's pool: most
// take a few milliseconds, but a deep 15 x 10 one can take some hundreds,
// and the window keeps answering meanwhile. The generator works on boards of
// its own, so it shares nothing with the window while it runs.
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>
#include <optional>
#include <utility>

#include "Unit1.h"
#include "messages.h"

namespace {

std::function<std::uint64_t()> seedSource = clockSeed;

}  // namespace

void setPuzzleSeedSource(std::function<std::uint64_t()> source) {
  seedSource = source ? std::move(source) : clockSeed;
}

bool newPuzzleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if (qtKey != Qt::Key_N || (held & ~Qt::ShiftModifier) != Qt::ControlModifier) return false;
  if (game().gameMode() == gmGrid) newPuzzle(held.testFlag(Qt::ShiftModifier) ? plDeep : plBasic, seedSource());
  return true;
}

namespace {

using TMade = std::optional<TPuzzle>;

TMade makeOne(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed) {
  TPuzzle puzzle;
  if (!makePuzzle(width, height, level, seed, puzzle)) return std::nullopt;
  return puzzle;
}

}  // namespace

// The window keeps the watcher of the puzzle last asked for, until that
// puzzle arrives. It is a child of the window, so it goes with it; an
// earlier puzzle still being made is no longer waited for.
bool puzzleBeingMade() { return Form1 != nullptr && !formState().puzzleWatcher.isNull(); }

void newPuzzle(TPuzzleLevel level, std::uint64_t seed) {
  if (Form1 == nullptr || game().gameMode() != gmGrid) return;
  const std::uint8_t width = game().gridWidth(), height = game().gridHeight();
  // Whatever the user does to the game meanwhile wins: a puzzle that arrives
  // after any change of the board or the mode is dropped.
  const unsigned revision = game().revision();
  auto* watcher = new QFutureWatcher<TMade>(Form1);
  formState().puzzleWatcher = watcher;
  QObject::connect(watcher, &QFutureWatcher<TMade>::finished, Form1, [=] {
    watcher->deleteLater();
    if (watcher != formState().puzzleWatcher.data()) return;
    formState().puzzleWatcher = nullptr;
    const TMade made = watcher->result();
    if (!made || game().revision() != revision) return;
    applyMove(TMove::begin());
    takePuzzle(*made);
    applyMove(TMove::only(TMoveKind::endAction));
  });
  watcher->setFuture(QtConcurrent::run(makeOne, width, height, level, seed));
}

void takePuzzle(const TPuzzle& puzzle) {
  setPrintName(QString());
  // The walls as if drawn: the size, which leaves the border, then every
  // side between two groups.
  applyMove(TMove::size(puzzle.width, puzzle.height));
  const std::uint8_t n = game().boardCells();
  for (std::uint8_t a = 1; a <= n; ++a) {
    const std::uint8_t walls = puzzleWalls(puzzle, a);
    for (const std::uint8_t side : {wallRight, wallBottom})
      if (walls & side) applyMove(TMove::wall(a, side, true));
  }
  for (std::uint8_t a = 1; a <= n; ++a) drawWalls(a);
  runCommand(cmDigits);
  if (game().gameMode() != gmDigits) return;
  for (std::uint8_t a = 1; a <= n; ++a)
    if (puzzle.given[a] != 0) giveDigit(a, puzzle.given[a]);
  runCommand(cmPlay);
  if (game().gameMode() == gmPlay) setMessage(newPuzzleMessage(puzzle.level));
}
