// Warnings: a contradiction on the board is shown in the message line and
// with red circles.
#include "Unit1.h"
#include "messages.h"

void markContradiction(std::uint16_t code) { forEachContradictionCell(game().board(), code, markCell); }

bool showWarnings() {
  const std::uint16_t code = checkConsistency(game().board());
  if (code == 0) return true;
  setMessage(contradictionMessage(code));
  markContradiction(code);
  return false;
}
