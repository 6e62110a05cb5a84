// Saving and loading through the dialogs: the name rule, the result codes,
// the round trip of every mode, and saves that fail.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "board.h"
#include "file_test_util.h"
#include "game.h"
#include "io_unit.h"
#include "puzzle_data.h"
#include "puzzle_states.h"

namespace {

const char* const smallPuzzle = "basic-6x6-2";
const char* const largePuzzle = "basic-15x10-2";

// The small puzzle in play mode, and the bytes of its file.
ModelSnapshot goodState() { return puzzleState(testPuzzle(smallPuzzle), gmPlay); }

QByteArray goodBytes() {
  const ModelSnapshot s = goodState();
  TFileImage image;
  encodeImage(image, s.board, s.mode);
  return imageBytes(image);
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString folder() const { return dir_.path(); }

  // A large puzzle in play mode with its groups indexed and a red circle:
  // what the game shows when a load is tried.
  void boardBeforeLoad() {
    ModelSnapshot s = puzzleState(testPuzzle(largePuzzle), gmPlay);
    indexGroups(s.board);
    s.board.cells[7].mark = 1;
    restoreSnapshot(game, s);
  }

  QTemporaryDir dir_;
  TGame game;  // the window's game
};

// ---------------------------------------------------------------------------
// The name rule when saving

struct SaveNameCase {
  const char* chosen;  // relative to the folder
  const char* written;
};

std::ostream& operator<<(std::ostream& out, const SaveNameCase& c) { return out << c.chosen; }

class SaveName : public FileTest, public ::testing::WithParamInterface<SaveNameCase> {};

TEST_P(SaveName, PutsThePrefixInFrontWhereItLacks) {
  const SaveNameCase& c = GetParam();
  QDir(folder()).mkdir("quor_folder");
  const ModelSnapshot s = puzzleState(testPuzzle(smallPuzzle), gmDigits);
  FakeChooser dialog(path(c.chosen));
  ASSERT_EQ(savePuzzle(dialog, s.board, s.mode), srSaved);
  EXPECT_EQ(dialog.FileName, path(c.written));
  EXPECT_EQ(QFileInfo(path(c.written)).size(), 608);
  // The prefixed file is the only one written: beside it lies the subfolder.
  const QStringList entries = folderEntries(folder()) + folderEntries(path("quor_folder"));
  EXPECT_EQ(entries.size(), 2) << entries.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, SaveName,
                         ::testing::Values(SaveNameCase{"test", "quor_test"}, SaveNameCase{"quor_x", "quor_x"},
                                           SaveNameCase{"Quor_test", "quor_Quor_test"},
                                           SaveNameCase{"QUOR_x", "quor_QUOR_x"}, SaveNameCase{"quo", "quor_quo"},
                                           SaveNameCase{"quor", "quor_quor"}, SaveNameCase{"quor_", "quor_"},
                                           SaveNameCase{"quor_folder/test", "quor_folder/quor_test"}));

// ---------------------------------------------------------------------------
// Loads that fail, in the order of the checks: existence, name, reading, id,
// contents. None of them changes the board, the mode or the caption.

struct LoadFailCase {
  std::string name;
  std::function<void(const QString& folder)> files;  // what lies in the folder
  const char* chosen;
  TLoadResult result;
};

std::ostream& operator<<(std::ostream& out, const LoadFailCase& c) { return out << c.name; }

void put(const QString& folder, const char* name, const QByteArray& bytes) {
  writeFileBytes(folder + "/" + name, bytes);
}

QByteArray withId(const char* id, qsizetype size) {
  QByteArray b(size, '\0');
  b.replace(0, qsizetype(std::strlen(id)), id);
  return b.left(size);
}

void makeFifo(const QString& path) {
  if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
}

QByteArray damagedBytes() {
  QByteArray b = goodBytes();
  b[5] = 16;  // width 16
  return b;
}

const LoadFailCase loadFailCases[] = {
    {"missingWithPrefix", [](const QString&) {}, "quor_missing", lrNotFound},
    {"missingWithoutPrefix", [](const QString&) {}, "missing", lrNotFound},
    {"noPrefix", [](const QString& f) { put(f, "test", goodBytes()); }, "test", lrBadName},
    {"prefixInOtherCase", [](const QString& f) { put(f, "Quor_test", goodBytes()); }, "Quor_test", lrBadName},
    {"shortName", [](const QString& f) { put(f, "quo", goodBytes()); }, "quo", lrBadName},
    {"prefixWithoutUnderscore", [](const QString& f) { put(f, "quor", goodBytes()); }, "quor", lrBadName},
    {"prefixOnlyInFolder",
     [](const QString& f) {
       QDir(f).mkdir("quor_folder");
       put(f, "quor_folder/test", goodBytes());
     },
     "quor_folder/test", lrBadName},
    {"badNameBeforeShortFile", [](const QString& f) { put(f, "short", "quor"); }, "short", lrBadName},
    {"empty", [](const QString& f) { put(f, "quor_empty", QByteArray()); }, "quor_empty", lrReadError},
    {"oneByteShort", [](const QString& f) { put(f, "quor_607", goodBytes().left(607)); }, "quor_607", lrReadError},
    {"shortWithBadId", [](const QString& f) { put(f, "quor_100", withId("xxxx", 100)); }, "quor_100", lrReadError},
    {"folderOfThatName", [](const QString& f) { QDir(f).mkdir("quor_dir"); }, "quor_dir", lrReadError},
    // Not regular files: refused at once, where reading would wait for a
    // writer (a FIFO) or read what is not a puzzle file (a device).
    {"fifo", [](const QString& f) { makeFifo(f + "/quor_fifo"); }, "quor_fifo", lrReadError},
    {"linkToFifo",
     [](const QString& f) {
       makeFifo(f + "/fifo");
       QFile::link(f + "/fifo", f + "/quor_link");
     },
     "quor_link", lrReadError},
    {"linkToDevice", [](const QString& f) { QFile::link("/dev/zero", f + "/quor_zero"); }, "quor_zero", lrReadError},
    {"idInOtherCase", [](const QString& f) { put(f, "quor_id", withId("Quor", 608)); }, "quor_id", lrBadId},
    {"allZero", [](const QString& f) { put(f, "quor_zero", QByteArray(608, '\0')); }, "quor_zero", lrBadId},
    {"goodFileWithBadId",
     [](const QString& f) {
       QByteArray b = goodBytes();
       b[3] = 'R';
       put(f, "quor_badid", b);
     },
     "quor_badid", lrBadId},
    {"damaged", [](const QString& f) { put(f, "quor_damaged", damagedBytes()); }, "quor_damaged", lrDamaged},
};

class LoadFails : public FileTest, public ::testing::WithParamInterface<LoadFailCase> {};

TEST_P(LoadFails, WithItsCodeAndChangesNothing) {
  const LoadFailCase& c = GetParam();
  c.files(folder());
  boardBeforeLoad();
  const ModelSnapshot before = takeSnapshot(game);

  WindowRecorder window(game);
  FakeChooser dialog(path(c.chosen));
  EXPECT_EQ(window.load(dialog), std::optional<TLoadResult>(c.result));
  EXPECT_EQ(snapshotDifference(before, takeSnapshot(game)), "");
  EXPECT_FALSE(window.puzzleTouched);
  EXPECT_TRUE(window.modes.empty());
  EXPECT_TRUE(window.captions.empty());
  EXPECT_FALSE(loadMessage(c.result).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Codes, LoadFails, ::testing::ValuesIn(loadFailCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Save and load back, in every mode, every test puzzle

std::string modeName(TGameMode m) {
  switch (m) {
    case gmGrid: return "Grid";
    case gmDigits: return "Digits";
    case gmPlay: return "Play";
    default: return "Solved";
  }
}

class RoundTrip : public FileTest, public ::testing::WithParamInterface<TGameMode> {};

TEST_P(RoundTrip, GivesBackEveryFieldButMark) {
  const TGameMode mode = GetParam();
  int struckOut = 0;
  for (const TestPuzzle& p : testPuzzles()) {
    SCOPED_TRACE(p.id);
    ModelSnapshot saved = puzzleState(p, mode);
    TBoard& b = saved.board;
    for (int n = 1; n <= int(boardCells(b)); n += 4) b.cells[n].mark = 1;
    for (int n = 1; n <= int(boardCells(b)); ++n)
      if (b.cells[n].digit == 0 && b.cells[n].options != groupFullMask(b, b.cells[n].group)) ++struckOut;

    FakeChooser saveDialog(path("round"));
    ASSERT_EQ(savePuzzle(saveDialog, saved.board, saved.mode), srSaved);
    ASSERT_EQ(QFileInfo(path("quor_round")).size(), 608);

    // The board before the load is another one: a 15 x 10 puzzle, whose
    // cells past the loaded board must stay as they are.
    // It shows red circles on every cell, which the loaded cells lose.
    ModelSnapshot other = puzzleState(testPuzzle(p.width == 15 ? smallPuzzle : largePuzzle), gmSolved);
    indexGroups(other.board);
    for (int i = 1; i <= maxCells; ++i) other.board.cells[i].mark = 1;
    restoreSnapshot(game, other);
    const ModelSnapshot before = takeSnapshot(game);

    WindowRecorder window(game);
    FakeChooser loadDialog(path("quor_round"));
    ASSERT_EQ(window.load(loadDialog), std::optional<TLoadResult>(lrLoaded));

    EXPECT_EQ(game.gridWidth(), p.width);
    EXPECT_EQ(game.gridHeight(), p.height);
    ASSERT_EQ(window.modes, std::vector<TGameMode>{mode});
    EXPECT_EQ(window.captions, std::vector<QString>{"quorvane-helper:quor_round"});

    const int n = p.width * p.height;
    for (int i = 1; i <= maxCells; ++i) {
      const TCell& expected = i <= n ? saved.board.cells[i] : before.board.cells[i];
      const TCell& actual = game.cells()[i];
      EXPECT_EQ(actual.kind, expected.kind) << "cell " << i;
      EXPECT_EQ(actual.digit, expected.digit) << "cell " << i;
      EXPECT_EQ(actual.options, expected.options) << "cell " << i;
      EXPECT_EQ(actual.group, expected.group) << "cell " << i;
      EXPECT_EQ(actual.walls, expected.walls) << "cell " << i;
      EXPECT_EQ(actual.mark, i <= n ? 0 : expected.mark) << "cell " << i;
    }

    // Outside grid mode the group tables come back as the tracing made them;
    // in grid mode they stay as they were.
    const ModelSnapshot loaded = takeSnapshot(game);
    const ModelSnapshot& tables = mode == gmGrid ? before : saved;
    EXPECT_EQ(loaded.board.groupCount, tables.board.groupCount);
    EXPECT_EQ(std::memcmp(loaded.board.groupSize, tables.board.groupSize, sizeof loaded.board.groupSize), 0);
    EXPECT_EQ(std::memcmp(loaded.board.groupMembers, tables.board.groupMembers, sizeof loaded.board.groupMembers), 0);
  }
  if (mode == gmPlay) {
    EXPECT_GT(struckOut, 0) << "play mode must carry struck-out options";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RoundTrip, ::testing::Values(gmGrid, gmDigits, gmPlay, gmSolved),
                         [](const auto& info) { return modeName(info.param); });

TEST_F(FileTest, LongerFileLoadsFromItsFirst608Bytes) {
  const QByteArray good = goodBytes();
  const ModelSnapshot saved = goodState();
  QByteArray longer = good + QByteArray(400, '\xFF');
  longer[700] = 'q';
  writeFileBytes(path("quor_long"), longer);

  boardBeforeLoad();
  WindowRecorder window(game);
  FakeChooser dialog(path("quor_long"));
  ASSERT_EQ(window.load(dialog), std::optional<TLoadResult>(lrLoaded));
  for (int i = 1; i <= 36; ++i) {
    EXPECT_EQ(game.cells()[i].options, saved.board.cells[i].options) << "cell " << i;
    EXPECT_EQ(game.cells()[i].digit, saved.board.cells[i].digit) << "cell " << i;
  }
  EXPECT_EQ(game.gameMode(), gmPlay);
}

TEST_F(FileTest, SavingOverALongerFileLeavesExactly608Bytes) {
  writeFileBytes(path("quor_old"), QByteArray(2000, 'x'));
  const QByteArray good = goodBytes();
  const ModelSnapshot s = goodState();
  FakeChooser dialog(path("quor_old"));
  ASSERT_EQ(savePuzzle(dialog, s.board, s.mode), srSaved);
  EXPECT_EQ(readFileBytes(path("quor_old")), good);
  EXPECT_EQ(folderEntries(folder()), QStringList{"quor_old"});
}

// ---------------------------------------------------------------------------
// Saves that fail: code 2, no partial file, and the file that was there
// before is kept whole. The failures are ones that root cannot get past.

TEST_F(FileTest, SaveIntoAMissingFolderFails) {
  const ModelSnapshot s = goodState();
  FakeChooser dialog(path("nowhere/test"));
  EXPECT_EQ(savePuzzle(dialog, s.board, s.mode), srWriteError);
  EXPECT_EQ(dialog.FileName, path("nowhere/quor_test"));
  EXPECT_TRUE(folderEntries(folder()).isEmpty());
}

TEST_F(FileTest, SaveOverAFolderFailsAndKeepsIt) {
  QDir(folder()).mkdir("quor_taken");
  writeFileBytes(path("quor_taken/inside"), "kept");
  const ModelSnapshot s = goodState();
  FakeChooser dialog(path("quor_taken"));
  EXPECT_EQ(savePuzzle(dialog, s.board, s.mode), srWriteError);
  EXPECT_TRUE(QFileInfo(path("quor_taken")).isDir());
  EXPECT_EQ(readFileBytes(path("quor_taken/inside")), QByteArray("kept"));
  EXPECT_EQ(folderEntries(folder()), QStringList{"quor_taken"});
}

// Lowers the largest size a file of this process may grow to, and turns the
// signal that a write past it would raise into a plain write error. Root too
// is held to the limit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

TEST_F(FileTest, WriteErrorHalfwayKeepsTheEarlierFile) {
  const ModelSnapshot large = puzzleState(testPuzzle(largePuzzle), gmSolved);
  FakeChooser first(path("quor_keep"));
  ASSERT_EQ(savePuzzle(first, large.board, large.mode), srSaved);
  const QByteArray earlier = readFileBytes(path("quor_keep"));

  const QByteArray good = goodBytes();
  const ModelSnapshot s = goodState();
  ASSERT_NE(good, earlier);
  FakeChooser dialog(path("quor_keep"));
  {
    FileSizeLimit limit(100);  // the write stops after 100 of the 608 bytes
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(savePuzzle(dialog, s.board, s.mode), srWriteError);
  }
  EXPECT_EQ(readFileBytes(path("quor_keep")), earlier);
  EXPECT_EQ(folderEntries(folder()), QStringList{"quor_keep"});

  // Once the limit is gone the same save goes through.
  EXPECT_EQ(savePuzzle(dialog, s.board, s.mode), srSaved);
  EXPECT_EQ(readFileBytes(path("quor_keep")), good);
}

// ---------------------------------------------------------------------------
// Cancelled dialogs

TEST_F(FileTest, CancelledSaveWritesNothingAndKeepsTheDialogName) {
  restoreSnapshot(game, goodState());
  const ModelSnapshot before = takeSnapshot(game);
  FakeChooser dialog;
  dialog.FileName = path("earlier");
  EXPECT_EQ(savePuzzle(dialog, game.board(), game.gameMode()), srCancelled);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(dialog.FileName, path("earlier"));
  EXPECT_TRUE(folderEntries(folder()).isEmpty());
  EXPECT_EQ(snapshotDifference(before, takeSnapshot(game)), "");
}

TEST_F(FileTest, CancelledLoadGivesNoResultAndChangesNothing) {
  writeFileBytes(path("quor_there"), goodBytes());
  boardBeforeLoad();
  const ModelSnapshot before = takeSnapshot(game);
  WindowRecorder window(game);
  FakeChooser dialog;
  dialog.FileName = path("quor_there");
  EXPECT_EQ(window.load(dialog), std::nullopt);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(snapshotDifference(before, takeSnapshot(game)), "");
  EXPECT_FALSE(window.puzzleTouched);
  EXPECT_TRUE(window.modes.empty());
  EXPECT_TRUE(window.captions.empty());
}

// A save of the game's board changes nothing of the game.
TEST_F(FileTest, SaveLeavesTheModelAlone) {
  ModelSnapshot s = puzzleState(testPuzzle(smallPuzzle), gmPlay);
  indexGroups(s.board);
  s.board.cells[3].mark = 1;
  restoreSnapshot(game, s);
  const ModelSnapshot before = takeSnapshot(game);
  FakeChooser dialog(path("quor_same"));
  ASSERT_EQ(savePuzzle(dialog, game.board(), game.gameMode()), srSaved);
  EXPECT_EQ(snapshotDifference(before, takeSnapshot(game)), "");
}

// ---------------------------------------------------------------------------
// Messages

TEST(FileMessages, OnePerCode) {
  EXPECT_EQ(saveMessage(srSaved), "puzzle opgeslagen");
  EXPECT_EQ(saveMessage(srCancelled), "puzzel niet opgeslagen");
  EXPECT_EQ(saveMessage(srWriteError), "schrijffout");
  EXPECT_EQ(loadMessage(lrLoaded), "");
  EXPECT_EQ(loadMessage(lrNotFound), "file niet gevonden");
  EXPECT_EQ(loadMessage(lrBadName), "foute filename");
  EXPECT_EQ(loadMessage(lrReadError), "leesfout");
  EXPECT_EQ(loadMessage(lrBadId), "foute file ID");
  EXPECT_EQ(loadMessage(lrDamaged), "foute inhoud");
}

// ---------------------------------------------------------------------------
// The fuzzer's seed files are good puzzle files of all four modes.

TEST(FuzzCorpus, EveryFileLoads) {
  const QDir corpus(QStringLiteral(QUOR_FUZZ_CORPUS_DIR));
  const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_FALSE(names.isEmpty());
  std::set<TGameMode> modes;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = readFileBytes(corpus.filePath(name));
    EXPECT_EQ(bytes.size(), 608);
    TFilePuzzle puzzle = {emptyBoard(), TGameMode(0xFF)};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    EXPECT_EQ(openImage({data, std::size_t(bytes.size())}, puzzle), lrLoaded);
    modes.insert(puzzle.mode);
  }
  EXPECT_EQ(modes, (std::set<TGameMode>{gmGrid, gmDigits, gmPlay, gmSolved}));
}

}  // namespace
