// The program's own window mid-game, as a screenshot.
#include "window_picture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <string>

#include "Unit1.h"

namespace {

double uniform(TRandom& r, double a, double b) { return a + (b - a) * randomBelow(r, 1'000'000) / 1e6; }

// Asks for hints until some are carried out; on a deep puzzle on until the
// first deeper step shows (a chain's picture when it is one). Bounded by the
// clicks given.
void askHints(int clicks, bool untilChain) {
  for (int i = 0; i < clicks && game().gameMode() == gmPlay; ++i) {
    Form1->hintBtn->click();
    const THintKind pending = game().pendingHint();
    if (untilChain && pending >= hkBoundSubset && pending <= hkGroupForcing) return;
  }
}

void circleSome(TRandom& r) {
  const int n = game().boardCells();
  for (int k = 0; k < 3; ++k) {
    const auto a = std::uint8_t(1 + randomBelow(r, std::uint32_t(n)));
    if (game().cells()[a].digit == 0) markCell(a);
  }
}

}  // namespace

TMadePicture makeWindowPicture(std::uint64_t seed) {
  TRandom r = seedRandom(seed * 6007 + 17);
  TMadePicture made;
  const auto w = std::uint8_t(minWidth + randomBelow(r, maxWidth - minWidth + 1));
  const auto h = std::uint8_t(minHeight + randomBelow(r, maxHeight - minHeight + 1));
  // Deeper help needs the options shown.
  const bool deep = randomBelow(r, 2) == 0, options = deep || randomBelow(r, 3) != 0;
  TPuzzle puzzle{};
  if (!makePuzzle(w, h, deep ? plDeep : plBasic, seed, puzzle)) return made;
  resetWindowState();
  Form1 = new TForm1;
  Form1->show();
  // The board's size set first, as with the size buttons.
  applyMove(TMove::size(w, h));
  showSize();
  fitBoard();
  takePuzzle(puzzle);
  if (options) Form1->CheckBox1->click();
  const int clicks = deep ? 400 : int(uniform(r, 4, 40));
  askHints(clicks, deep);
  if (randomBelow(r, 2) == 0) circleSome(r);
  QCoreApplication::processEvents();
  made.image = Form1->grab().toImage();
  made.board = game().board();
  made.recipe = std::string("own window seed ") + std::to_string(seed) + " " + std::to_string(w) + "x" +
                std::to_string(h) + (deep ? " deep" : " basic") + (options ? " options" : "") + " hint " +
                std::to_string(int(game().pendingHint()));
  delete Form1;
  Form1 = nullptr;
  return made;
}
