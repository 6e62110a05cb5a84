// The message line's text for a hint step, as the hint button shows it.
#include "Unit1.h"
#include "command_line.h"

// The kind decides which part of the hint is read: digit for the three kinds that name one, whatIf
// for the what-if text. With digit 3 a single option gives "enkele optie 3".
QString hintStepMessage(const THint& hint) {
  switch (hint.kind) {
    case hkSingleOption: return QStringLiteral("enkele optie ") + QString::number(hint.digit.digit);
    case hkOnlyCell: return QStringLiteral("enige veld voor optie ") + QString::number(hint.digit.digit);
    // Both kinds share one text, since both tell the user to remove the red options.
    case hkExclusion:
    case hkBoundSubset: return QStringLiteral("klik HINT om rode optie(s) te verwijderen");
    case hkSubset: return QStringLiteral("klik HINT om overbodige opties te verwijderen");
    case hkWhatIf: return whatIfMessage(hint.whatIf);
    case hkSolutionDigit: return QStringLiteral("oplossing: ") + QString::number(hint.digit.digit);
    case hkNoSolution: return QStringLiteral("fout: puzzel heeft geen oplossing");
    case hkSeveralSolutions: return QStringLiteral("puzzel heeft meer dan één oplossing");
    case hkSolutionUnknown: return QStringLiteral("oplossing niet te bepalen");
    // A kind without its own case gives an empty text.
    default: return QString();
  }
}
