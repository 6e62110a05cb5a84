// The words of a chain's steps.
#include "chain_text.h"

#include <QCoreApplication>

#include "messages.h"

namespace {

// A cell as row and column, counted from 1: r2c5.
QString cellName(const TBoard& b, std::uint8_t cell) {
  // A board without a width has no rows to count, and the division below would be by zero.
  if (b.width == 0) return QStringLiteral("r?c?");
  // Cells are numbered from 1 along the rows, so 1 is taken off first: on a board 15 wide, cell 20
  // gives 19 / 15 + 1 = 2 and 19 % 15 + 1 = 5, thus r2c5.
  return QStringLiteral("r%1c%2").arg((cell - 1) / b.width + 1).arg((cell - 1) % b.width + 1);
}

// Options as a set, so that no list reads as a number: r2c11:{1,3}.
QString optionSet(const TBoard& b, std::uint8_t cell, std::uint8_t mask) {
  // The mask has one bit for each digit; the digits come out in rising order.
  QStringList digits;
  for (std::uint8_t d = 1; d <= maxGroupSize; ++d)
    if (mask & digitBit(d)) digits << QString::number(d);
  return cellName(b, cell) + QStringLiteral(":{") + digits.join(u',') + u'}';
}

QString removals(const TBoard& b, const TChainStep& step) {
  QStringList sets;
  // Bounded by the array's size as well as by the count, so a count that is too large cannot read
  // past the end. Entries that are no cell of this board are left out.
  for (int r = 0; r < step.removedCount && r < maxStepRemovals; ++r)
    if (isBoardCell(b, step.removed[r].cell)) sets << optionSet(b, step.removed[r].cell, step.removed[r].removeMask);
  // With nothing removed the text is empty, and stepLine can append it without a check.
  if (sets.isEmpty()) return {};
  return QCoreApplication::translate("chains", "; weg: %1").arg(sets.join(QStringLiteral(", ")));
}

QString cellList(const TBoard& b, const TChainStep& step) {
  QStringList cells;
  for (int k = 0; k < step.cellCount && k < maxStepCells; ++k) cells << cellName(b, step.cells[k]);
  return cells.join(QStringLiteral(", "));
}

// An exclusion: every place of a digit in a group touches the cells that
// lose it.
QString exclusionReason(const TBoard& b, const TChainStep& step) {
  QStringList cells;
  std::uint8_t mask = 0;
  for (int r = 0; r < step.removedCount && r < maxStepRemovals; ++r) {
    cells << cellName(b, step.removed[r].cell);
    // The masks of all cells are merged, but the sentence names a single digit, the lowest in the
    // merged mask.
    mask |= step.removed[r].removeMask;
  }
  return QCoreApplication::translate("chains", "elke plek voor %1 in een groep ernaast raakt %2")
      .arg(int(lowestDigit(mask)))
      .arg(cells.join(u' '));
}

// A step after the assumption: what it finds and why.
QString stepReason(const TBoard& b, const TChainStep& step) {
  const QString cell = cellName(b, step.placed.cell);
  const int digit = step.placed.digit;
  // Only the kinds that place a digit use cell and digit; exclusions read the removals and subsets
  // the list of cells.
  switch (step.kind) {
    case hkSingleOption: return QCoreApplication::translate("chains", "%1 = %2 — enige optie").arg(cell).arg(digit);
    case hkOnlyCell:
      return QCoreApplication::translate("chains", "%1 = %2 — enige plek voor %2 in de groep").arg(cell).arg(digit);
    case hkExclusion: return exclusionReason(b, step);
    case hkSubset:
      return QCoreApplication::translate("chains", "%1 houden samen zoveel cijfers als velden").arg(cellList(b, step));
    case hkBoundSubset:
      return QCoreApplication::translate("chains",
                                         "%1 zijn aan elkaar gebonden en houden samen zoveel cijfers als velden")
          .arg(cellList(b, step));
    // The assumption that opens a branch ends up here, as does any kind without a case of its own.
    default: return QCoreApplication::translate("chains", "%1 = %2 — aangenomen").arg(cell).arg(digit);
  }
}

QString stepLine(const TBoard& b, const TChain& chain, int branch, int s) {
  const TChainStep& step = chain.branch[std::size_t(branch)].steps[std::size_t(s)];
  // Step 0 is the assumption and gets a question mark; the steps that follow from it count from 1.
  const QString number = s == 0 ? QStringLiteral("?") : QString::number(s);
  QString line = number + QStringLiteral(". ") + stepReason(b, step) + removals(b, step);
  // The line goes in last, so a percent sign in it cannot be taken for a place marker. A single
  // branch needs no number.
  if (chain.branches > 1) line = QCoreApplication::translate("chains", "tak %1 · %2").arg(branch + 1).arg(line);
  return line;
}

// Where a branch runs aground: the window's warning and the cells it circles.
QString contradictionLine(const TBoard& b, const TChain& chain, int branch) {
  const std::uint16_t code = chain.branch[std::size_t(branch)].contradiction;
  QStringList cells;
  forEachContradictionCell(b, code, [&](std::uint8_t c) { cells << cellName(b, c); });
  QString line =
      QStringLiteral("→ ") + contradictionMessage(code).trimmed() + QStringLiteral(" [") + cells.join(u' ') + u']';
  if (chain.branches > 1) line = QCoreApplication::translate("chains", "tak %1 · %2").arg(branch + 1).arg(line);
  return line;
}

// What the chain shows: a what-if strikes its assumption; every branch of a
// forcing step that does not run aground comes to its conclusion.
QString conclusionLine(const TBoard& b, const TChain& chain) {
  // With one branch the conclusion field is not read: the assumed digit itself is struck, so
  // assuming 3 in r2c5 ends in r2c5:{3}.
  if (chain.branches <= 1) {
    const TDigitHint& a = chain.branch[0].assumed;
    return QCoreApplication::translate("chains", "dus weg: %1").arg(optionSet(b, a.cell, digitBit(a.digit)));
  }
  const TDigitHint& c = chain.conclusion;
  // The branches may agree on a digit that goes into the cell or on one that leaves it; places
  // tells which.
  if (chain.places)
    return QCoreApplication::translate("chains", "dus in elke tak: %1 = %2")
        .arg(cellName(b, c.cell))
        .arg(int(c.digit));
  return QCoreApplication::translate("chains", "dus in elke tak weg: %1").arg(optionSet(b, c.cell, digitBit(c.digit)));
}

}  // namespace

QStringList chainLines(const TBoard& b, const TChain& chain, int part) {
  QStringList lines;
  // Part 0 shows the whole chain, any other number only the lines that chainPartOf or chainParts
  // assigns to it.
  const auto shows = [&](int at) { return part == 0 || at == part; };
  const int branches = std::min<int>(chain.branches, maxChainBranches);
  for (int k = 0; k < branches; ++k) {
    const TChainBranch& branch = chain.branch[std::size_t(k)];
    // The limit is inclusive because index 0 holds the assumption, with up to longestChain steps
    // after it.
    for (int s = 0; s < int(branch.steps.size()) && s <= longestChain; ++s)
      if (shows(chainPartOf(chain, k, s))) lines << stepLine(b, chain, k, s);
    // A code of 0 means that the branch does not run aground. Otherwise its contradiction takes
    // the place right after its last step.
    if (branch.contradiction != 0 && shows(chainPartOf(chain, k, stepsAfter(branch))))
      lines << contradictionLine(b, chain, k);
  }
  // The conclusion belongs to the last part, so it closes the list.
  if (shows(chainParts(chain))) lines << conclusionLine(b, chain);
  return lines;
}
