// The message line's texts that are not hint steps.
#include "messages.h"

#include <QCoreApplication>

QString modeMessage(TGameMode mode, std::uint8_t hintCount) {
  switch (mode) {
    case gmGrid: return QCoreApplication::translate("modes", "teken lijnen, klik DIGIT");
    case gmDigits: return QCoreApplication::translate("modes", "cijfers toevoegen(?), klik PLAY");
    case gmPlay: return QCoreApplication::translate("modes", "zoek oplossing..");
    case gmSolved:
      // The count of hints stays "hints" in Dutch, also for one.
      if (hintCount == 0) return QCoreApplication::translate("modes", "Puzzel is opgelost. Gefeliciteerd !");
      return QCoreApplication::translate("modes", "Puzzel is opgelost. Gefeliciteerd ! (%n hints)", nullptr,
                                         hintCount);
    default: return QString();
  }
}

QString gridCheckMessage(std::uint8_t code) {
  if (code == bgTooManyGroups) return QCoreApplication::translate("modes", "fout: teveel groepen");
  return QCoreApplication::translate("modes", "fout: groep > 5");
}

// The Dutch warnings end in a blank.
QString contradictionMessage(std::uint16_t code) {
  if (code & ccNoOptions) return QCoreApplication::translate("warnings", "geen opties in veld ");
  const auto missing = std::uint8_t((code & 0x3F00) >> 8);
  return QCoreApplication::translate("warnings", "optie %1 mist in groep ").arg(int(lowestDigit(missing)));
}

QString newPuzzleMessage(TPuzzleLevel level) {
  return level == plBasic ? QCoreApplication::translate("newPuzzle", "nieuwe puzzel: basis")
                          : QCoreApplication::translate("newPuzzle", "nieuwe puzzel: diep");
}

QString noHintMessage(bool options) {
  return options ? QCoreApplication::translate("hints", "geen hints gevonden")
                 : QCoreApplication::translate("hints", "selecteer OPTIES voor meer hulp");
}
