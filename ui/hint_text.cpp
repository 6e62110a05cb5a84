// The texts of the hint steps.
#include "hint_text.h"

// Digit 3 with 4 steps gives "met 3 hier loopt het vast na 4 stap(pen)"; with a step count of 0 or
// less the tail is left out.
QString whatIfMessage(const TWhatIfHint& hint) {
  QString text = QStringLiteral("met ") + QString::number(hint.digit) + QStringLiteral(" hier loopt het vast");
  if (hint.steps > 0) text += QStringLiteral(" na ") + QString::number(hint.steps) + QStringLiteral(" stap(pen)");
  return text;
}

// The kind decides which part of the hint is read (digit, whatIf or wrong), so that part must be
// filled in before the call.
QString hintMessage(const THint& hint) {
  switch (hint.kind) {
    case hkSingleOption: return QStringLiteral("enkele optie ") + QString::number(hint.digit.digit);
    case hkOnlyCell: return QStringLiteral("enige veld voor optie ") + QString::number(hint.digit.digit);
    case hkExclusion:
    case hkBoundSubset: return QStringLiteral("klik HINT om rode optie(s) te verwijderen");
    case hkSubset: return QStringLiteral("klik HINT om overbodige opties te verwijderen");
    case hkWhatIf: return whatIfMessage(hint.whatIf);
    case hkSolutionDigit: return QStringLiteral("oplossing: ") + QString::number(hint.digit.digit);
    // showSolutionReport marks cells 1 to wrong.count for this kind, so the number in the text
    // matches the marks on the board.
    case hkWrongCells:
      return QStringLiteral("fout: ") + QString::number(hint.wrong.count) +
             QStringLiteral(" veld(en) klopt niet met de oplossing");
    case hkNoSolution: return QStringLiteral("fout: puzzel heeft geen oplossing");
    case hkSeveralSolutions: return QStringLiteral("puzzel heeft meer dan één oplossing");
    case hkSolutionUnknown: return QStringLiteral("oplossing niet te bepalen");
    // hkNone and the forcing kinds end here with an empty text, which would blank the message
    // line; showSolutionReport therefore skips setMessage for hkNone.
    default: return QString();
  }
}
