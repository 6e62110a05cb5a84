// Warnings: a contradiction on the board is shown in the message line and
// with red circles.
#include "Unit1.h"

bool showWarnings() {
  const std::uint16_t code = checkConsistency();
  if (code == 0) return true;
  const auto low = std::uint8_t(code & 0xFF);
  if (code & ccNoOptions) {
    setMessage(QStringLiteral("geen opties in veld "));
    markCell(low);
    return false;
  }
  const auto missing = std::uint8_t((code & 0x3F00) >> 8);
  setMessage(QStringLiteral("optie ") + QString::number(lowestDigit(missing)) + QStringLiteral(" mist in groep "));
  markGroup(low);
  return false;
}
