// The command lines that are refused: malformed ones (exit 2) and files that
// "open" refuses (exit 1), each with one line that says why; and the limits
// that are still accepted.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "cli_fixture.h"
#include "io_unit.h"

namespace {

// One row makes one test. The name becomes the last part of the test's name, so it must be unique
// in its table and hold letters and digits without spaces.
struct UsageCase {
  const char* name;
  QStringList arguments;
  // Looked for as a substring, so a row can leave out the parts it doesn't care about;
  // SeedTooLarge, for example, omits the number.
  const char* says;  // a part of the one line on stderr
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages,
// where it would otherwise dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const UsageCase& c) { return out << c.name; }

// The size rows lie one step outside a limit: widths 4 and 16 against 5 to 15, heights 4 and 11
// against 5 to 10. They also use both spellings, "--size 4x10" and "--size=15x4". The seed
// 18446744073709551616 is 2^64, one more than 64 unsigned bits hold. No row creates the files it
// names: the expected exit 2, not 1, shows that the line is judged before a puzzle file is looked
// for.
const UsageCase usageCases[] = {
    {"UnknownLevel", {"--new", "hard", "x"}, "unknown level \"hard\": basic, deep or expert"},
    {"NoLevel", {"--new"}, "--new needs a level: basic, deep or expert"},
    {"TooNarrow", {"--new", "basic", "--size", "4x10", "x"}, "size 4x10 is outside 5x5 to 15x10"},
    {"TooWide", {"--new", "basic", "--size", "16x10", "x"}, "size 16x10 is outside 5x5 to 15x10"},
    {"TooLow", {"--new", "deep", "--size=15x4", "x"}, "size 15x4 is outside 5x5 to 15x10"},
    {"TooHigh", {"--new", "deep", "--size", "15x11", "x"}, "size 15x11 is outside 5x5 to 15x10"},
    {"SizeNotWxH", {"--new", "basic", "--size", "15by10", "x"}, "size \"15by10\" is not WIDTHxHEIGHT"},
    {"SizeWithoutValue", {"--new", "basic", "x", "--size"}, "--size needs a value"},
    {"SeedNotANumber", {"--new", "basic", "--seed", "abc", "x"}, "seed \"abc\" is not a whole number"},
    {"NegativeSeed", {"--new", "basic", "--seed", "-1", "x"}, "seed \"-1\" is not a whole number"},
    {"SeedTooLarge", {"--new", "basic", "--seed", "18446744073709551616", "x"}, "is not a whole number"},
    {"NewWithoutPath", {"--new", "basic"}, "--new needs a PATH"},
    {"SolveWithoutPath", {"--solve"}, "--solve needs a PATH"},
    {"SolveTwoPaths", {"--solve", "quor_a", "quor_b"}, "--solve takes one PATH, not 2"},
    {"ExportNothing", {"--export"}, "--export needs OUT and a PATH"},
    {"ExportWithoutPath", {"--export", "out.pdf"}, "--export needs a PATH after OUT"},
    {"ExportUnlisted", {"--export", "out.jpg", "quor_a"}, "--export writes .pdf, .svg or .png, not \"out.jpg\""},
    {"ExportNoExtension", {"--export", "out", "quor_a"}, "--export writes .pdf, .svg or .png"},
    {"PngOfTwo", {"--export", "out.png", "quor_a", "quor_b"}, "a .png picture holds one puzzle"},
    {"SvgOfTwo", {"--export", "out.svg", "quor_a", "quor_b"}, "a .svg picture holds one puzzle"},
    {"StepsWithoutSolve", {"--new", "basic", "--steps", "x"}, "--steps goes with --solve"},
    {"ExplainWithoutSteps", {"--solve", "--explain", "quor_a"}, "--explain goes with --solve --steps"},
    {"SolutionWithoutExport", {"--solve", "--solution", "quor_a"}, "--solution goes with --export"},
    {"SeedWithoutNew", {"--solve", "--seed", "3", "quor_a"}, "--seed goes with --new"},
    {"SizeWithoutNew", {"--export", "a.pdf", "--size", "5x5", "quor_a"}, "--size goes with --new"},
    {"ForceWithoutNew", {"--solve", "--force", "quor_a"}, "--force goes with --new"},
    {"ExportOverItsOnlyPuzzle",
     {"--export", "quor_a.pdf", "quor_a.pdf"},
     "OUT \"quor_a.pdf\" is one of the puzzle files to read; give another OUT"},
    {"TwoCommands", {"--solve", "--new", "basic", "x"}, "give one of --solve, --new, --export and --import"},
    {"UnknownOption", {"--solve", "--fast", "quor_a"}, "unknown option \"--fast\""},
};

class Malformed : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

// Runs each row in a fresh, empty folder. The fixed start, the fixed end with its newline and the
// count of one newline together pin the message to a single line, whatever stands between.
TEST_P(Malformed, OneLineAndExit2AndNothingWritten) {
  const UsageCase& c = GetParam();
  const TRun result = run(c.arguments);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, QString());
  EXPECT_TRUE(result.err.startsWith(QStringLiteral("quorvane-helper: "))) << result.err.toStdString();
  EXPECT_TRUE(result.err.endsWith(QStringLiteral(" (see --help)\n"))) << result.err.toStdString();
  EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.says))) << result.err.toStdString();
  // Nothing was put into the folder, so an entry here could only come from the program, for
  // example a puzzle that --new made before it noticed the mistake.
  EXPECT_EQ(entries(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Lines, Malformed, ::testing::ValuesIn(usageCases),
                         [](const auto& info) { return info.param.name; });

// Files that "open" refuses, with the window's message for each.
struct RefusedCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; they get the
  // folder as an argument instead.
  void (*make)(const CliTest& test, const QString& folder);
  // The argument as typed, relative to the test's folder, which is the program's working
  // directory. The message repeats it in this form.
  const char* file;
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

// The sound file from which the Short, WrongId and Damaged rows are spoiled, so that each differs
// from an accepted file in one respect.
QByteArray goodFile() { return puzzleFile(testPuzzle("basic-6x6-2"), gmPlay); }

// A grid-mode file of a board whose walls a trace refuses: a 5 x 5 board
// with the border only (one group of 25 cells), or 15 x 10 with every wall.
QByteArray gridFile(bool everyWall) {
  TBoard b = emptyBoard();
  // With every wall, each of the 15 x 10 cells is a group of its own, which makes 150 groups.
  // Cells count from 1, and the 8-bit counter in the loop below has room for these 150; a board of
  // 255 cells would keep it from ending.
  setBoardSize(b, everyWall ? 15 : 5, everyWall ? 10 : 5);
  if (everyWall)
    for (std::uint8_t a = 1; a <= boardCells(b); ++a) setSideWall(b, a, 15, true);
  TFileImage image;
  encodeImage(image, b, gmGrid);
  // This constructor copies the bytes, so the result stays valid after the local image is gone.
  return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

// Returns void because ASSERT_TRUE needs that; a failure leaves this function but not its caller.
// The file is flushed and closed when it goes out of scope, before the program reads it.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A missing file's message names it as it was looked for: "@" stands for the
// folder.
const RefusedCase refusedCases[] = {
    {"Missing", [](const CliTest&, const QString&) {}, "quor_missing",
     "file niet gevonden (looked for @/quor_missing)"},
    {"MissingWithoutPrefix", [](const CliTest&, const QString&) {}, "week",
     "file niet gevonden (looked for @/week; puzzle files begin with quor_)"},
    {"MissingBesideThePrefixedName",
     [](const CliTest&, const QString& f) {
       // QFile doesn't create folders, so "sub" has to exist before the file is written into it.
       QDir(f).mkdir("sub");
       write(f + "/sub/quor_week", goodFile());
     },
     "sub/week",
     "file niet gevonden (looked for @/sub/week; puzzle files begin with quor_, and sub/quor_week is there)"},
    {"NameWithoutPrefix", [](const CliTest&, const QString& f) { write(f + "/puzzle", goodFile()); }, "puzzle",
     "foute filename"},
    {"Short", [](const CliTest&, const QString& f) { write(f + "/quor_short", goodFile().left(607)); }, "quor_short",
     "leesfout"},
    {"Folder", [](const CliTest&, const QString& f) { QDir(f).mkdir("quor_dir"); }, "quor_dir", "leesfout"},
    {"Fifo", [](const CliTest&, const QString& f) { ::mkfifo(QFile::encodeName(f + "/quor_fifo").constData(), 0600); },
     "quor_fifo", "leesfout"},
    {"WrongId",
     [](const CliTest&, const QString& f) {
       QByteArray b = goodFile();
       b[0] = 'Q';
       write(f + "/quor_id", b);
     },
     "quor_id", "foute file ID"},
    {"Damaged",
     [](const CliTest&, const QString& f) {
       // Only this one byte changes. The first byte, which the WrongId row spoils, stays as it
       // was, so the answer is about the contents and not the file ID. 16 is one more than the
       // widest size that --size takes.
       QByteArray b = goodFile();
       b[5] = 16;  // width 16
       write(f + "/quor_damaged", b);
     },
     "quor_damaged", "foute inhoud"},
    {"GridGroupTooLarge", [](const CliTest&, const QString& f) { write(f + "/quor_grid", gridFile(false)); },
     "quor_grid", "fout: groep > 5"},
    {"GridTooManyGroups", [](const CliTest&, const QString& f) { write(f + "/quor_grid", gridFile(true)); },
     "quor_grid", "fout: teveel groepen"},
};

class Refused : public CliTest, public ::testing::WithParamInterface<RefusedCase> {};

// Lets the row prepare the folder, then gives the same file to three commands, which must all
// refuse it with the same words and leave the folder as it was.
TEST_P(Refused, WithTheWindowsMessageAndExit1) {
  const RefusedCase& c = GetParam();
  c.make(*this, dir_.path());
  // Taken after make, since most rows put a file or folder there themselves; only what the program
  // adds may count.
  const QStringList before = entries();
  const QString file = QString::fromUtf8(c.file);
  // The message shows the folder with symbolic links resolved, and the temporary folder's own path
  // may lead through one, so the expected text uses the canonical path too.
  const QString message = QString::fromUtf8(c.message).replace(u'@', QDir(dir_.path()).canonicalPath());
  // Both values go into one arg call, which replaces the markers in a single pass; a "%2" inside
  // the file's name would stay as it is.
  const QString said = QStringLiteral("quorvane-helper: %1: %2\n").arg(file, message);
  for (const QStringList& arguments : {QStringList{"--solve", file}, QStringList{"--export", "out.pdf", file},
                                       QStringList{"--export", "out.png", "--solution", file}}) {
    const TRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 1) << arguments.join(u' ').toStdString();
    EXPECT_EQ(result.out, QString());
    EXPECT_EQ(result.err, said);
    EXPECT_EQ(entries(), before) << "nothing written";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Refused, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return info.param.name; });

// The limits of the size, every level and the largest seed are accepted,
// and the file made says so when it is solved.
TEST_F(CliTest, EveryLevelAndSizeLimitMakesAPuzzleOfThatLevelAndSize) {
  // The smallest and the largest board, and each limit of one side paired with the opposite limit
  // of the other.
  const struct {
    const char *level, *size;
  } cases[] = {{"basic", "5x5"}, {"deep", "15x10"}, {"basic", "5x10"}, {"deep", "15x5"}, {"expert", "15x10"}};
  for (const auto& c : cases) {
    // The name already has its quor_ prefix, and --solve finds the file under the same name, so
    // --new must not add the prefix a second time.
    const QString name = QStringLiteral("quor_%1_%2").arg(c.level, c.size);
    // The seed is 2^64 - 1, the largest 64-bit value and one below the seed refused in
    // SeedTooLarge.
    const TRun made = run({"--new", c.level, "--size", c.size, "--seed", "18446744073709551615", name});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const TRun solved = run({"--solve", name});
    ASSERT_EQ(solved.exitCode, 0);
    const QStringList lines = solved.outLines();
    // Guards the indexes below, since reading past the end of the list is not allowed. The list
    // leaves out empty lines, so the indexes count only lines with text.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("size: ") + c.size);
    EXPECT_EQ(lines[2], QStringLiteral("solutions: 1"));
    EXPECT_EQ(lines[3], QStringLiteral("level: ") + c.level);
  }
}

}  // namespace
