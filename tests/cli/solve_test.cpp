// --solve: the report of a puzzle file, and its hint steps checked against
// the solution.
#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "cli_fixture.h"
#include "made_puzzles.h"

namespace {

struct SolveCase {
  const char* name;
  TestPuzzle (*puzzle)();
  TGameMode mode;
  const char* solutions;
  const char* stopped;  // the last line of --steps when the hints cannot finish; nullptr when they do
};

std::ostream& operator<<(std::ostream& out, const SolveCase& c) { return out << c.name; }

const SolveCase solveCases[] = {
    {"BasicInDigitsMode", [] { return testPuzzle("basic-6x6-1"); }, gmDigits, "1", nullptr},
    {"DeepHalfPlayed", [] { return testPuzzle("deep-8x8-1"); }, gmPlay, "1", nullptr},
    {"LargeSolved", [] { return testPuzzle("basic-15x10-2"); }, gmSolved, "1", nullptr},
    {"DeepLarge", [] { return testPuzzle("deep-15x10-1"); }, gmDigits, "1", nullptr},
    {"ExpertLarge", [] { return testPuzzle("expert-15x10-1"); }, gmDigits, "1", nullptr},
    {"NeedsSolutionDigits", [] { return asTestPuzzle(stripPuzzle, "strips"); }, gmDigits, "1", nullptr},
    {"TwoSolutions", [] { return asTestPuzzle(twoSolutions, "two"); }, gmDigits, "more than one",
     "puzzel heeft meer dan één oplossing"},
    {"NoSolution", [] { return asTestPuzzle(noSolution, "none"); }, gmDigits, "0",
     "fout: puzzel heeft geen oplossing"},
    {"SearchGivesUp", [] { return asTestPuzzle(undecidedStrips, "undecided"); }, gmDigits, "undetermined",
     "oplossing niet te bepalen"},
    {"GridTracedAsDigitsDoes", [] { return testPuzzle("basic-6x6-1"); }, gmGrid, "more than one",
     "puzzel heeft meer dan één oplossing"},
};

// The level by the model's own run of hints from the givens: the basic
// kinds alone, then deeper help without a solution digit, deep when no chain
// of more than ten steps was shown, else expert; beyond when it does not
// finish.
QString levelOf(const TBoard& loaded) {
  TBoard givens = loaded;
  if (givens.groupCount == 0) {
    buildGroups(givens);
    initOptions(givens);
  }
  removeDigits(givens, {dkPlayed});
  TBoard basic = givens, deeper = givens;
  if (runHints(basic, THintRequest{.deeper = false})) return QStringLiteral("basic");
  THintRequest request;
  request.deeper = true;
  int longest = 0;
  const bool finished = runHints(
      deeper, request, 1000, [&](const THint& hint, bool) { longest = std::max<int>(longest, hint.chain.length); });
  if (!finished) return QStringLiteral("beyond");
  return longest > 10 ? QStringLiteral("expert") : QStringLiteral("deep");
}

int givenCount(const TestPuzzle& p, TGameMode mode) {
  if (mode == gmGrid) return 0;
  int n = 0;
  for (const std::uint8_t g : p.givens) n += g != 0;
  return n;
}

// The cell of "r3c12" as its number on a board of the width.
int cellNumber(const QString& name, int width) {
  static const QRegularExpression form(QStringLiteral("^r([0-9]+)c([0-9]+)$"));
  const QRegularExpressionMatch m = form.match(name);
  return m.hasMatch() ? (m.captured(1).toInt() - 1) * width + m.captured(2).toInt() : 0;
}

// Checks each step line against the solution: a digit placed is the
// solution's, a digit removed is not, the message names the digit placed,
// and the steps place a digit in every cell that has none.
void checkSteps(const QStringList& lines, const TestPuzzle& p, TGameMode mode, int steps) {
  static const QRegularExpression stepForm(QStringLiteral("^step ([0-9]+): (.+) \\[(.+)\\]$"));
  static const QRegularExpression placed(QStringLiteral("^(r[0-9]+c[0-9]+) = ([1-5])$"));
  static const QRegularExpression removed(QStringLiteral("(r[0-9]+c[0-9]+):([1-5]+)"));
  std::set<int> filled;
  for (int i = 0; i < int(p.givens.size()); ++i)
    if (mode != gmGrid && p.givens[std::size_t(i)] != 0) filled.insert(i + 1);
  int number = 0;
  for (const QString& line : lines) {
    const QRegularExpressionMatch step = stepForm.match(line);
    if (!step.hasMatch()) continue;
    ASSERT_EQ(step.captured(1).toInt(), ++number) << line.toStdString();
    const QString cells = step.captured(3);
    if (const QRegularExpressionMatch m = placed.match(cells); m.hasMatch()) {
      const int a = cellNumber(m.captured(1), p.width);
      ASSERT_TRUE(a >= 1 && a <= p.width * p.height) << line.toStdString();
      if (!p.solution.empty()) {
        EXPECT_EQ(m.captured(2).toInt(), p.solution[std::size_t(a - 1)]) << line.toStdString();
      }
      EXPECT_TRUE(step.captured(2).endsWith(u' ' + m.captured(2))) << line.toStdString();
      EXPECT_TRUE(filled.insert(a).second) << "a second digit in " << line.toStdString();
      continue;
    }
    const QString removes = cells.section(QStringLiteral("removes "), 1);
    ASSERT_FALSE(removes.isEmpty()) << line.toStdString();
    for (const QRegularExpressionMatch& m : removed.globalMatch(removes)) {
      const int a = cellNumber(m.captured(1), p.width);
      if (!p.solution.empty()) {
        EXPECT_FALSE(m.captured(2).contains(QString::number(p.solution[std::size_t(a - 1)]))) << line.toStdString();
      }
    }
  }
  EXPECT_EQ(number, steps);
  if (!p.solution.empty()) {
    EXPECT_EQ(int(filled.size()), p.width * p.height) << "the steps leave cells empty";
  }
}

class SolveReport : public CliTest, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(SolveReport, SaysWhatTheModelFinds) {
  const SolveCase& c = GetParam();
  TestPuzzle p = c.puzzle();
  // The data's solution is the file's only where the file has exactly one.
  if (QString::fromUtf8(c.solutions) != QStringLiteral("1")) p.solution.clear();
  put(QStringLiteral("quor_case"), puzzleFile(p, c.mode));
  const TRun result = run({QStringLiteral("--solve"), QStringLiteral("quor_case")});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(result.err, QString());
  const QStringList lines = result.outLines();
  ASSERT_GE(lines.size(), 5) << result.out.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("size: %1x%2").arg(p.width).arg(p.height));
  EXPECT_EQ(lines[1], QStringLiteral("givens: %1").arg(givenCount(p, c.mode)));
  EXPECT_EQ(lines[2], QStringLiteral("solutions: ") + c.solutions);
  EXPECT_EQ(lines[3], QStringLiteral("level: ") + levelOf(puzzleBoard(p, c.mode)));
  ASSERT_TRUE(lines[4].startsWith(QStringLiteral("steps: ")));
  const int steps = lines[4].mid(7).toInt();

  QStringList expected = lines.mid(0, 5);
  if (!p.solution.empty()) {
    expected << QStringLiteral("solution:");
    for (int r = 0; r < p.height; ++r) {
      QString row;
      for (int col = 0; col < p.width; ++col) row += QString::number(p.solution[std::size_t(r * p.width + col)]);
      expected << row;
    }
  }
  EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());

  const TRun detailed = run({QStringLiteral("--solve"), QStringLiteral("--steps"), QStringLiteral("quor_case")});
  ASSERT_EQ(detailed.exitCode, 0);
  const QStringList all = detailed.outLines();
  EXPECT_EQ(all.mid(0, 5).join(u'\n').toStdString(), lines.mid(0, 5).join(u'\n').toStdString());
  checkSteps(all, p, c.mode, steps);
  const QString last = all.size() > 5 + steps ? all[5 + steps] : QString();
  EXPECT_EQ(last.toStdString(), (c.stopped ? QStringLiteral("stopped: ") + QString::fromUtf8(c.stopped)
                                           : (p.solution.empty() ? QString() : QStringLiteral("solution:")))
                                    .toStdString());
}

INSTANTIATE_TEST_SUITE_P(Puzzles, SolveReport, ::testing::ValuesIn(solveCases),
                         [](const auto& info) { return info.param.name; });

// The table holds a puzzle of every level, so that each line of the report
// is seen with every value.
TEST(SolveReportCases, CoverEveryLevel) {
  std::set<QString> levels;
  for (const SolveCase& c : solveCases) levels.insert(levelOf(puzzleBoard(c.puzzle(), c.mode)));
  EXPECT_EQ(levels, (std::set<QString>{"basic", "deep", "expert", "beyond"}));
}

// A chain of more than ten steps is one step of --steps, its message giving
// its length: the expert test puzzle's 56th step is a what-if of sixteen.
TEST_F(CliTest, ALongChainIsOneStepWithItsLength) {
  put(QStringLiteral("quor_expert"), puzzleFile(testPuzzle("expert-15x10-1"), gmDigits));
  const TRun result = run({QStringLiteral("--solve"), QStringLiteral("--steps"), QStringLiteral("quor_expert")});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QStringList lines = result.outLines();
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[3], QStringLiteral("level: expert"));
  static const QRegularExpression longStep(QStringLiteral(
      "^step 56: met ([1-5]) hier loopt het vast na 16 stap\\(pen\\) \\[removes r[0-9]+c[0-9]+:\\1\\]$"));
  EXPECT_EQ(lines.filter(longStep).size(), 1) << result.out.toStdString();
}

}  // namespace
