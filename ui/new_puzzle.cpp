// New puzzles from the keyboard: in grid mode Ctrl+N makes a basic puzzle of
// the board's size and Ctrl+Shift+N a deep one, and the program takes it the
// way the user would: the walls drawn, the grid checked as on leaving grid
// mode, the givens typed, and on to play mode.
#include <QCoreApplication>
#include <chrono>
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

void newPuzzle(TPuzzleLevel level, std::uint64_t seed) {
  TPuzzle puzzle;
  if (gameMode != gmGrid || !makePuzzle(gridWidth, gridHeight, level, seed, puzzle)) return;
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
