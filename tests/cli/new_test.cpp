// --new: the same seed, level and size give the same bytes; the file is what
// "save" writes; a failed write leaves nothing behind.
#include <sys/resource.h>

#include <QFile>
#include <csignal>

#include "cli_fixture.h"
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
  const TRun result = run({"--new", "basic", "--seed", "1", "kept"}, limitFileSize);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, QStringLiteral("quorvane-helper: quor_kept: schrijffout\n"));
  EXPECT_EQ(readAll(path("quor_kept")), QByteArray("the old file"));
  EXPECT_EQ(entries(), QStringList{"quor_kept"});

  const TRun missing = run({"--new", "basic", "--seed", "1", "no/such/folder/x"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, QStringLiteral("quorvane-helper: no/such/folder/quor_x: schrijffout\n"));
  EXPECT_EQ(entries(), QStringList{"quor_kept"});
}

}  // namespace
