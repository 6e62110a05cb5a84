// The message line's texts that are not hint steps.
#include "messages.h"

#include <QCoreApplication>

// Maps modes, check codes and picture readings to the text of the message line, looked up through
// Qt's translate at each call and without changing any state. Each function tests its code in a
// fixed order and lets the last text catch whatever remains, so callers should pass only codes
// that have something to report. A picture reading takes the longest path: its status comes first,
// then whether it is sure, and otherwise its fault.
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
  // Every other code, also one that reports no error, gets the text about a group above 5.
  if (code == bgTooManyGroups) return QCoreApplication::translate("modes", "fout: teveel groepen");
  return QCoreApplication::translate("modes", "fout: groep > 5");
}

// The Dutch warnings end in a blank.
QString contradictionMessage(std::uint16_t code) {
  // A cell without options goes first: when this bit is set, the digit bits are not looked at.
  if (code & ccNoOptions) return QCoreApplication::translate("warnings", "geen opties in veld ");
  // Bits 8 to 13 hold the missing digits as a set. For example, 0x0C00 becomes 0x0C, with two bits
  // set, and the message names only the lowest of those digits.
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

namespace {

int givenCount(const TBoard& b) {
  int n = 0;
  // Cells count from 1. Each comparison adds 1 for a given and 0 for anything else, so played
  // digits are left out.
  for (int a = 1; a <= boardCells(b); ++a) n += b.cells[a].kind == dkGiven;
  return n;
}

QString doubtMessage(const TPictureReading& reading) {
  const int places = int(reading.doubts.size());
  // The number of solutions is used only when the reading has decided it, so this test must
  // precede the switch.
  if (!reading.decided)
    return QCoreApplication::translate("picture", "plaatje gelezen, %n plek(ken) onzeker; aantal oplossingen onbekend",
                                       nullptr, places);
  switch (reading.solutions) {
    case 0:
      return QCoreApplication::translate("picture", "plaatje gelezen, %n plek(ken) onzeker; geen oplossing", nullptr,
                                         places);
    case 1:
      return QCoreApplication::translate("picture", "plaatje gelezen, %n plek(ken) onzeker; één oplossing", nullptr,
                                         places);
    // Any count other than 0 or 1 reads as more than one solution.
    default:
      return QCoreApplication::translate("picture", "plaatje gelezen, %n plek(ken) onzeker; meer dan één oplossing",
                                         nullptr, places);
  }
}

}  // namespace

QString pictureMessage(const TPictureReading& reading) {
  switch (reading.status) {
    case psRead:
      if (!reading.sure) return doubtMessage(reading);
      // The arg calls fill %1 to %4 in turn, so their order must match the text: width, height,
      // groups, givens.
      return QCoreApplication::translate("picture", "plaatje gelezen: %1 × %2, %3 groepen, %4 cijfers")
          .arg(reading.board.width)
          .arg(reading.board.height)
          .arg(reading.board.groupCount)
          .arg(givenCount(reading.board));
    case psNoPuzzle: return QCoreApplication::translate("picture", "geen puzzel gevonden in het plaatje");
    // Any other status falls through to the fault, which then chooses the text.
    default: break;
  }
  switch (reading.fault) {
    case pfTooLarge: return QCoreApplication::translate("picture", "plaatje te groot");
    // This text is looked up in the "file" context, so its translation must stand there and not
    // under "picture".
    case pfNotRegularFile: return QCoreApplication::translate("file", "leesfout");
    default: return QCoreApplication::translate("picture", "plaatje niet te lezen");
  }
}

QString noClipboardPictureMessage() { return QCoreApplication::translate("picture", "geen plaatje op het klembord"); }
