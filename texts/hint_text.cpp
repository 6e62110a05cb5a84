// The texts of the hint steps.
#include "hint_text.h"

#include <QCoreApplication>

// Turns a hint step into one line of text, looked up through Qt's translate, so the result follows
// the translator installed at the moment of the call. shownHintMessage wraps hintMessage, which
// picks the text by the hint's kind and passes a what-if on to whatIfMessage. The kind also
// decides which other field of the hint is read. With zero steps whatIfMessage uses a text without
// a count, so no "na 0 stap(pen)" appears.
QString whatIfMessage(const TWhatIfHint& hint) {
  if (hint.steps == 0) return QCoreApplication::translate("hints", "met %1 hier loopt het vast").arg(int(hint.digit));
  return QCoreApplication::translate("hints", "met %1 hier loopt het vast na %n stap(pen)", nullptr, hint.steps)
      .arg(int(hint.digit));
}

QString hintMessage(const THint& hint) {
  switch (hint.kind) {
    case hkSingleOption: return QCoreApplication::translate("hints", "enkele optie %1").arg(int(hint.digit.digit));
    case hkOnlyCell:
      return QCoreApplication::translate("hints", "enige veld voor optie %1").arg(int(hint.digit.digit));
    case hkExclusion:
    case hkBoundSubset: return QCoreApplication::translate("hints", "klik HINT om rode optie(s) te verwijderen");
    case hkSubset: return QCoreApplication::translate("hints", "klik HINT om overbodige opties te verwijderen");
    case hkWhatIf: return whatIfMessage(hint.whatIf);
    case hkCellForcing:
      return QCoreApplication::translate("hints", "elke optie van dat veld geeft dit na %n stap(pen)", nullptr,
                                         hint.chain.length);
    case hkGroupForcing:
      // The digit comes from branch 0 alone, so that branch must be filled in. The number of steps
      // replaces %n inside translate, before arg fills %1.
      return QCoreApplication::translate("hints", "elke plek voor %1 in die groep geeft dit na %n stap(pen)", nullptr,
                                         hint.chain.length)
          .arg(int(hint.chain.branch[0].assumed.digit));
    case hkSolutionDigit: return QCoreApplication::translate("hints", "oplossing: %1").arg(int(hint.digit.digit));
    case hkWrongCells:
      return QCoreApplication::translate("hints", "fout: %n veld(en) klopt niet met de oplossing", nullptr,
                                         hint.wrong.count);
    case hkNoSolution: return QCoreApplication::translate("hints", "fout: puzzel heeft geen oplossing");
    case hkSeveralSolutions: return QCoreApplication::translate("hints", "puzzel heeft meer dan één oplossing");
    case hkSolutionUnknown: return QCoreApplication::translate("hints", "oplossing niet te bepalen");
    default: return QString();
  }
}

QString shownHintMessage(const THint& hint, int part) {
  const bool chain = isChainHint(hint.kind);
  // The chain is read only for chain hints; other kinds count as one part and keep the plain
  // message.
  const int parts = chain ? chainParts(hint.chain) : 1;
  if (parts <= 1) return hintMessage(hint);
  // arg works on the suffix before it is joined on, so the hint's own text is not searched for
  // markers. Part 1 of 2 appends " (deel 1 van 2)".
  return hintMessage(hint) + QCoreApplication::translate("hints", " (deel %1 van %2)").arg(part).arg(parts);
}
