// --new: the same seed, level and size give the same bytes; the file is what
// "save" writes; a failed write leaves nothing behind.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>

#include "cli_fixture.h"
#include "generator.h"
#include "io_unit.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// In the child: files may grow to 100 bytes, and a write past that fails
// instead of ending the program.
void limitFileSize() {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(CliTest, TheSameSeedGivesTheSameFileAndAnotherSeedAnother) {
  const QStringList common = {"--new", "deep", "--size", "9x7", "--seed", "20"};
  const TRun first = run(common + QStringList{"one"});
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_EQ(first.outLines(), (QStringList{"file: quor_one", "seed: 20"}));
  ASSERT_EQ(run(common + QStringList{"quor_two"}).exitCode, 0);
  const QByteArray one = readAll(path("quor_one"));
  EXPECT_EQ(one.size(), 608);
  EXPECT_EQ(one, readAll(path("quor_two")));
  EXPECT_EQ(entries(), (QStringList{"quor_one", "quor_two"})) << "the prefix is put in front once";

  ASSERT_EQ(run({"--new", "deep", "--size", "9x7", "--seed", "21", "three"}).exitCode, 0);
  EXPECT_NE(one, readAll(path("quor_three")));
}

// The file holds the puzzle in play mode as the window has it after Ctrl+N:
// the model's puzzle of that seed put on a board as the program plays it.
TEST_F(CliTest, TheFileIsThePuzzleOfItsSeedInPlayMode) {
  ASSERT_EQ(run({"--new", "basic", "--size", "6x8", "--seed", "5", "quor_x"}).exitCode, 0);
  TPuzzle puzzle;
  ASSERT_TRUE(makePuzzle(6, 8, plBasic, 5, puzzle));
  TBoard b = emptyBoard();
  placePuzzle(b, puzzle);
  TFileImage image;
  encodeImage(image, b, gmPlay);
  EXPECT_EQ(readAll(path("quor_x")), QByteArray(reinterpret_cast<const char*>(image.data()), 608));
}

TEST_F(CliTest, ASeedFromTheClockIsPrintedAndMakesTheSameFileAgain) {
  const TRun first = run({"--new", "basic", "--size", "7x7", "clock"});
  ASSERT_EQ(first.exitCode, 0);
  const QStringList lines = first.outLines();
  ASSERT_EQ(lines.size(), 2);
  ASSERT_TRUE(lines[1].startsWith(QStringLiteral("seed: ")));
  ASSERT_EQ(run({"--new", "basic", "--size", "7x7", "--seed", lines[1].mid(6), "again"}).exitCode, 0);
  EXPECT_EQ(readAll(path("quor_clock")), readAll(path("quor_again")));
}

TEST_F(CliTest, AFailedWriteKeepsTheOldFileAndLeavesNoOther) {
  put(QStringLiteral("quor_kept"), "the old file");
  const TRun result = run({"--new", "basic", "--seed", "1", "--force", "kept"}, limitFileSize);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, QStringLiteral("quorvane-helper: quor_kept: schrijffout\n"));
  EXPECT_EQ(readAll(path("quor_kept")), QByteArray("the old file"));
  EXPECT_EQ(entries(), QStringList{"quor_kept"});

  const TRun missing = run({"--new", "basic", "--seed", "1", "no/such/folder/x"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, QStringLiteral("quorvane-helper: no/such/folder/quor_x: schrijffout\n"));
  EXPECT_EQ(entries(), QStringList{"quor_kept"});
}

// A file of the name is kept, with a line that says so, unless --force is
// given; the name is looked for as "save" makes it, with the prefix.
TEST_F(CliTest, AnExistingFileIsReplacedOnlyWithForce) {
  put(QStringLiteral("quor_week"), "the old puzzle");
  for (const char* name : {"week", "quor_week"}) {
    const TRun refused = run({"--new", "basic", "--seed", "1", name});
    EXPECT_EQ(refused.exitCode, 1) << name;
    EXPECT_EQ(refused.out, QString()) << name;
    EXPECT_EQ(refused.err, QStringLiteral("quorvane-helper: quor_week: already exists; --force replaces it\n"));
    EXPECT_EQ(readAll(path("quor_week")), QByteArray("the old puzzle"));
  }
  const TRun forced = run({"--new", "basic", "--seed", "1", "--force", "week"});
  EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
  EXPECT_EQ(readAll(path("quor_week")).size(), 608);
  EXPECT_EQ(entries(), QStringList{"quor_week"});
}

// What --new writes, --solve finds by the name it was given only with the
// prefix, and says so.
TEST_F(CliTest, TheNameGivenToNewIsNotFoundWithoutThePrefixAndTheErrorSaysWhy) {
  ASSERT_EQ(run({"--new", "basic", "--size", "6x6", "--seed", "4", "week"}).exitCode, 0);
  const TRun result = run({"--solve", "week"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, QStringLiteral("quorvane-helper: week: file niet gevonden (looked for ") +
                            QDir(dir_.path()).canonicalPath() +
                            QStringLiteral("/week; puzzle files begin with quor_, and quor_week is there)\n"));
  EXPECT_EQ(run({"--solve", "quor_week"}).exitCode, 0);
}

// The file is made, but its name and its seed cannot be written out: exit 1,
// and the seed is on standard error, so that a seed from the clock is not
// lost; it makes the same file again.
TEST_F(CliTest, AnOutputThatCannotBeWrittenFailsAndTheSeedIsKept) {
  static const QRegularExpression said(
      QStringLiteral("^quorvane-helper: standard output cannot be written \\(.+\\); quor_(.+) is made from seed "
                     "([0-9]+)\n$"));
  for (const auto& [name, child] : outputFaults()) {
    const QString file = QString::fromStdString(name).replace(u' ', u'_');
    const TRun result = run({"--new", "basic", "--size", "7x6", file}, child);
    EXPECT_EQ(result.exitCode, 1) << name;
    const QRegularExpressionMatch match = said.match(result.err);
    ASSERT_TRUE(match.hasMatch()) << name << ": " << result.err.toStdString();
    EXPECT_EQ(match.captured(1), file);
    ASSERT_EQ(run({"--new", "basic", "--size", "7x6", "--seed", match.captured(2), "again"}).exitCode, 0);
    EXPECT_EQ(readAll(path("quor_" + file)), readAll(path(QStringLiteral("quor_again")))) << name;
    QFile::remove(path(QStringLiteral("quor_again")));
  }
}

}  // namespace
