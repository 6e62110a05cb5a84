// Warnings: a contradiction on the board is shown in the message line and
// with red circles.
#include "Unit1.h"

void markContradiction(std::uint16_t code) {
  if (code == 0) return;
  const auto low = std::uint8_t(code & 0xFF);
  if (code & ccNoOptions) {
    markCell(low);
  } else {
    markGroup(low);
  }
}

QString contradictionMessage(std::uint16_t code) {
  if (code & ccNoOptions) return QStringLiteral("geen opties in veld ");
  const auto missing = std::uint8_t((code & 0x3F00) >> 8);
  return QStringLiteral("optie ") + QString::number(lowestDigit(missing)) + QStringLiteral(" mist in groep ");
}

bool showWarnings() {
  const std::uint16_t code = checkConsistency();
  if (code == 0) return true;
  setMessage(contradictionMessage(code));
  markContradiction(code);
  return false;
}
