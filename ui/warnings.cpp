// Warnings: a contradiction on the board is shown in the message line and
// with red circles.
#include <QCoreApplication>

#include "Unit1.h"

void markContradiction(std::uint16_t code) { forEachContradictionCell(gameBoard, code, markCell); }

// The Dutch warnings end in a blank.
QString contradictionMessage(std::uint16_t code) {
  if (code & ccNoOptions) return QCoreApplication::translate("warnings", "geen opties in veld ");
  const auto missing = std::uint8_t((code & 0x3F00) >> 8);
  return QCoreApplication::translate("warnings", "optie %1 mist in groep ").arg(int(lowestDigit(missing)));
}

bool showWarnings() {
  const std::uint16_t code = checkConsistency();
  if (code == 0) return true;
  setMessage(contradictionMessage(code));
  markContradiction(code);
  return false;
}
