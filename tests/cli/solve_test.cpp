// --solve: the report of a puzzle file, and its hint steps checked against
// the solution.
#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "cli_fixture.h"
#include "io_unit.h"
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
  static const QRegularExpression removed(QStringLiteral("(r[0-9]+c[0-9]+):\\{([1-5](,[1-5])*)\\}"));
  // An option list without its braces, which reads as a number: r2c11:13.
  static const QRegularExpression bare(QStringLiteral("c[0-9]+:[0-9]"));
  std::set<int> filled;
  for (int i = 0; i < int(p.givens.size()); ++i)
    if (mode != gmGrid && p.givens[std::size_t(i)] != 0) filled.insert(i + 1);
  int number = 0;
  for (const QString& line : lines) {
    const QRegularExpressionMatch step = stepForm.match(line);
    if (!step.hasMatch()) continue;
    ASSERT_EQ(step.captured(1).toInt(), ++number) << line.toStdString();
    const QString cells = step.captured(3);
    EXPECT_FALSE(cells.contains(bare)) << line.toStdString();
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
    ASSERT_TRUE(removed.match(removes).hasMatch()) << line.toStdString();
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
      "^step 56: met ([1-5]) hier loopt het vast na 16 stap\\(pen\\) \\[removes r[0-9]+c[0-9]+:\\{\\1\\}\\]$"));
  EXPECT_EQ(lines.filter(longStep).size(), 1) << result.out.toStdString();
}

// With --explain the steps of a chain follow its step, one a line, as the
// picture numbers them: the assumption "?", steps 1 to 16 in order, the
// contradiction and what it strikes; in the desktop's language.
TEST_F(CliTest, ExplainTellsEveryStepOfAChain) {
  put(QStringLiteral("quor_expert"), puzzleFile(testPuzzle("expert-15x10-1"), gmDigits));
  const struct {
    QStringList environment;
    const char *assumed, *conclusion;
  } languages[] = {{{}, " — aangenomen", "dus weg: "}, {{"LANG=en_US.UTF-8"}, " — assumed", "so struck: "}};
  for (const auto& language : languages) {
    const TRun result = run({"--solve", "--steps", "--explain", "quor_expert"}, {}, language.environment);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.outLines();
    const auto step =
        std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("step 56: "); });
    ASSERT_NE(step, lines.end()) << result.out.toStdString();
    static const QRegularExpression removes(QStringLiteral("\\[removes (r[0-9]+c[0-9]+):\\{([1-5])\\}\\]$"));
    const QRegularExpressionMatch struck = removes.match(*step);
    ASSERT_TRUE(struck.hasMatch()) << step->toStdString();
    const QString cell = struck.captured(1), digit = struck.captured(2);
    const auto said = [&](int k) { return step + k < lines.end() ? *(step + k) : QString(); };
    EXPECT_TRUE(said(1).startsWith("  ?. " + cell + " = " + digit + language.assumed)) << said(1).toStdString();
    for (int k = 1; k <= 16; ++k)
      EXPECT_TRUE(said(1 + k).startsWith(QString("  %1. ").arg(k))) << said(1 + k).toStdString();
    EXPECT_TRUE(said(18).startsWith(QStringLiteral("  → "))) << said(18).toStdString();
    EXPECT_EQ(said(19), "  " + QString(language.conclusion) + cell + ":{" + digit + "}");
    EXPECT_TRUE(said(20).startsWith(QStringLiteral("step 57: "))) << said(20).toStdString();
  }
}

// Givens that contradict each other, which a file can hold though the window
// would never have let them be typed: two equal givens in touching cells of
// two groups, or in one group. --solve gives the window's warning with the
// cell it circles, the first of the two, and no steps, with or without
// --steps.
struct ClashCase {
  const char* name;
  bool sameGroup;
};

std::ostream& operator<<(std::ostream& out, const ClashCase& c) { return out << c.name; }

class GivensClash : public CliTest, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(GivensClash, GivesTheWarningAndNoSteps) {
  const bool sameGroup = GetParam().sameGroup;
  // The first test puzzle with a given and an empty cell as the case needs,
  // whose group can hold the given's digit.
  TBoard b{};
  std::uint8_t first = 0;
  for (const TestPuzzle& p : testPuzzles()) {
    b = puzzleBoard(p, gmDigits);
    for (std::uint8_t a = 1; a <= boardCells(b) && first == 0; ++a)
      for (std::uint8_t c = 1; c <= boardCells(b) && first == 0; ++c) {
        const TCell &given = b.cells[a], &empty = b.cells[c];
        if (given.kind != dkGiven || empty.digit != 0 || given.digit > b.groupSize[empty.group]) continue;
        if ((given.group == empty.group) != sameGroup || isNeighbour(b, a, c) == sameGroup) continue;
        b.cells[c] = TCell{dkGiven, given.digit, digitBit(given.digit), empty.group, empty.walls, 0};
        first = std::min(a, c);
      }
    if (first != 0) break;
  }
  ASSERT_NE(first, 0) << "no test puzzle has such cells";
  TFileImage image;
  encodeImage(image, b, gmDigits);
  put(QStringLiteral("quor_clash"), QByteArray(reinterpret_cast<const char*>(image.data()), 608));

  const QString circled = QStringLiteral("r%1c%2").arg((first - 1) / b.width + 1).arg((first - 1) % b.width + 1);
  for (const QStringList& arguments :
       {QStringList{"--solve", "quor_clash"}, QStringList{"--solve", "--steps", "quor_clash"}}) {
    const TRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.outLines();
    ASSERT_EQ(lines.size(), 6) << result.out.toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("solutions: 0"));
    EXPECT_EQ(lines[3], QStringLiteral("level: beyond"));
    EXPECT_EQ(lines[4], QStringLiteral("steps: 0"));
    EXPECT_EQ(lines[5], QStringLiteral("stopped: geen opties in veld [") + circled + u']');
  }
}

INSTANTIATE_TEST_SUITE_P(Givens, GivensClash,
                         ::testing::Values(ClashCase{"TouchingInTwoGroups", false}, ClashCase{"InOneGroup", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard output that cannot take the report: exit 1 and a line on
// standard error, whether the disk is full or the stream closed.
TEST_F(CliTest, AReportThatCannotBeWrittenFails) {
  put(QStringLiteral("quor_p"), puzzleFile(testPuzzle("basic-6x6-1"), gmDigits));
  for (const auto& [name, child] : outputFaults()) {
    const TRun result = run({"--solve", "--steps", "quor_p"}, child);
    EXPECT_EQ(result.exitCode, 1) << name;
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("quorvane-helper: standard output cannot be written (")))
        << name << ": " << result.err.toStdString();
    EXPECT_EQ(result.err.count(u'\n'), 1) << name;
  }
}

// The command line speaks the desktop's language as the window does: the
// window's messages in the steps, in what stopped them and in the errors are
// English on an English desktop; the labels stay as they are, and in the C
// locale and on a Dutch desktop everything is as it always was.
TEST_F(CliTest, TheWindowsMessagesFollowTheDesktopsLanguage) {
  put(QStringLiteral("quor_two"), puzzleFile(asTestPuzzle(twoSolutions, "two"), gmDigits));
  const QStringList arguments = {"--solve", "--steps", "quor_two"};
  const TRun dutch = run(arguments);
  ASSERT_EQ(dutch.exitCode, 0);
  const QStringList lines = dutch.outLines();
  ASSERT_TRUE(lines.filter(QStringLiteral("step 1: ")).size() == 1) << dutch.out.toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("stopped: puzzel heeft meer dan één oplossing"));
  const QString missing = QStringLiteral("quorvane-helper: quor_none: %1 (looked for ") +
                          QDir(dir_.path()).canonicalPath() + QStringLiteral("/quor_none)\n");

  const struct {
    QStringList environment;
    bool english;
  } desktops[] = {{{"LANG=nl_NL.UTF-8"}, false},
                  {{"LANGUAGE=nl:en", "LANG=en_US.UTF-8"}, false},
                  {{"LANG=en_US.UTF-8"}, true},
                  {{"LANGUAGE=en"}, true},
                  {{"LC_ALL=en_GB.UTF-8"}, true}};
  for (const auto& desktop : desktops) {
    const std::string where = desktop.environment.join(u' ').toStdString();
    const TRun steps = run(arguments, {}, desktop.environment);
    const TRun error = run({"--solve", "quor_none"}, {}, desktop.environment);
    if (!desktop.english) {
      EXPECT_EQ(steps.out, dutch.out) << where;
      EXPECT_EQ(error.err, missing.arg(QStringLiteral("file niet gevonden"))) << where;
      continue;
    }
    const QStringList english = steps.outLines();
    ASSERT_EQ(english.size(), lines.size()) << where;
    for (int i = 0; i < lines.size(); ++i) {
      if (!lines[i].startsWith(QStringLiteral("step "))) continue;
      // The same label and cells, the message in other words.
      const QString label = lines[i].section(u':', 0, 0), cells = lines[i].section(u'[', 1);
      EXPECT_TRUE(english[i].startsWith(label + u':') && english[i].endsWith(u'[' + cells)) << where;
      EXPECT_NE(english[i], lines[i]) << where;
    }
    EXPECT_EQ(english.mid(0, 5), lines.mid(0, 5)) << where;
    EXPECT_EQ(english.last(), QStringLiteral("stopped: the puzzle has more than one solution")) << where;
    EXPECT_EQ(error.err, missing.arg(QStringLiteral("file not found"))) << where;
  }
}

}  // namespace
