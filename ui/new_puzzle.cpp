// New puzzles from the keyboard: in grid mode Ctrl+N makes a basic puzzle of
// the board's size and Ctrl+Shift+N a deep one, and the program takes it the
// way the user would: the walls drawn, the grid checked as on leaving grid
// mode, the givens typed, and on to play mode.
//
// The puzzle is made away from the window, on a thread of Qt's pool: most
// take a few milliseconds, but a deep 15 x 10 one can take some hundreds,
// and the window keeps answering meanwhile. The generator works on boards of
// its own, so it shares nothing with the window while it runs.
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>
#include <chrono>
#include <optional>
#include <utility>

#include "Unit1.h"

std::uint64_t clockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

namespace {

std::function<std::uint64_t()> seedSource = clockSeed;

}  // namespace

void setPuzzleSeedSource(std::function<std::uint64_t()> source) {
  seedSource = source ? std::move(source) : clockSeed;
}

bool newPuzzleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if (qtKey != Qt::Key_N || (held & ~Qt::ShiftModifier) != Qt::ControlModifier) return false;
  if (gameMode == gmGrid) newPuzzle(held.testFlag(Qt::ShiftModifier) ? plDeep : plBasic, seedSource());
  return true;
}

namespace {

using TMade = std::optional<TPuzzle>;

TMade makeOne(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed) {
  TPuzzle puzzle;
  if (!makePuzzle(width, height, level, seed, puzzle)) return std::nullopt;
  return puzzle;
}

// The watcher of the puzzle last asked for, until that puzzle arrives. It
// is a child of the window, so it goes with it; an earlier puzzle still
// being made is no longer waited for.
QPointer<QFutureWatcher<TMade>> awaited;

}  // namespace

bool puzzleBeingMade() { return !awaited.isNull(); }

void newPuzzle(TPuzzleLevel level, std::uint64_t seed) {
  if (gameMode != gmGrid || Form1 == nullptr) return;
  const std::uint8_t width = gridWidth, height = gridHeight;
  auto* watcher = new QFutureWatcher<TMade>(Form1);
  awaited = watcher;
  QObject::connect(watcher, &QFutureWatcher<TMade>::finished, Form1, [=] {
    watcher->deleteLater();
    if (watcher != awaited) return;
    awaited = nullptr;
    // It is taken only while the board is still the grid of the size it was
    // made for.
    const TMade made = watcher->result();
    if (!made || gameMode != gmGrid || gridWidth != width || gridHeight != height) return;
    beginBoardAction();
    takePuzzle(*made);
    endBoardAction();
  });
  watcher->setFuture(QtConcurrent::run(makeOne, width, height, level, seed));
}

void takePuzzle(const TPuzzle& puzzle) {
  const TPuzzleLevel level = puzzle.level;
  setPrintName(QString());
  layPuzzleWalls(gameBoard, puzzle);
  for (std::uint8_t a = 1; a <= boardCells(); ++a) drawWalls(a);
  runCommand(cmDigits);
  if (gameMode != gmDigits) return;
  for (std::uint8_t a = 1; a <= boardCells(); ++a)
    if (puzzle.given[a] != 0) giveDigit(a, puzzle.given[a]);
  runCommand(cmPlay);
  if (gameMode == gmPlay)
    setMessage(level == plBasic ? QCoreApplication::translate("newPuzzle", "nieuwe puzzel: basis")
                                : QCoreApplication::translate("newPuzzle", "nieuwe puzzel: diep"));
}
