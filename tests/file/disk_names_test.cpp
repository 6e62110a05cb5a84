// Names on disk: every byte of a file name kept through the QString that
// holds it, names shown on one line, and whole files replaced.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <random>

#include "file_test_util.h"
#include "io_unit.h"
#include "puzzle_states.h"

namespace {

// Writes bytes under a name given as bytes, past Qt's own file names.
void writeRaw(const QByteArray& path, const QByteArray& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path.toHex().constData();
  ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
  ::close(fd);
}

QByteArray readRaw(const QByteArray& path) {
  QByteArray bytes;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[1024];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

// The names in a folder as bytes: Qt's own listing cannot name every file.
QByteArrayList rawEntries(const QByteArray& folder) {
  QByteArrayList names;
  if (DIR* d = ::opendir(folder.constData())) {
    while (const dirent* e = ::readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names << QByteArray(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

QByteArray puzzleBytes() {
  const ModelSnapshot s = puzzleState(testPuzzle("basic-6x6-1"), gmPlay);
  TFileImage image;
  encodeImage(image, s.board, s.mode);
  return imageBytes(image);
}

struct NameCase {
  const char* name;
  QByteArray bytes;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

// Byte strings that UTF-8 does not allow, mixed with text that it does.
const NameCase nameCases[] = {
    {"ByteFF", QByteArray("quor_\xFF")},
    {"LoneContinuation", QByteArray("quor_\x80x")},
    {"Overlong", QByteArray("quor_\xC0\xAF")},
    {"EncodedSurrogate", QByteArray("quor_\xED\xA0\x80")},
    {"AboveUnicode", QByteArray("quor_\xF4\x90\x80\x80")},
    {"CutShort", QByteArray("quor_\xE2\x82")},
    {"ValidThenInvalid", QByteArray("quor_\xC3\xA9\xFE\xF0\x9F\x98\x80\xC3")},
    {"TextOnly", QByteArray("quor_caf\xC3\xA9 \xF0\x9F\x98\x80")},
};

class FileNameBytes : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameBytes, ComeBackWhole) {
  const QByteArray& bytes = GetParam().bytes;
  const QString name = decodeFileName(bytes);
  EXPECT_EQ(encodeFileName(name), bytes);
  EXPECT_TRUE(name.startsWith(QStringLiteral("quor_")));
  EXPECT_TRUE(hasFilePrefix(fileNamePart(QStringLiteral("/tmp/") + name)));
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameBytes, ::testing::ValuesIn(nameCases),
                         [](const auto& info) { return info.param.name; });

TEST(FileNameBytesAll, EveryByteAndRandomStringsComeBackWhole) {
  for (int b = 1; b < 256; ++b) {
    const QByteArray bytes = QByteArray("a") + char(b) + "z";
    EXPECT_EQ(encodeFileName(decodeFileName(bytes)), bytes) << b;
  }
  std::mt19937 random(20);
  for (int k = 0; k < 2000; ++k) {
    QByteArray bytes;
    for (int i = 0, n = int(random() % 12); i < n; ++i) bytes += char(1 + random() % 255);
    ASSERT_EQ(encodeFileName(decodeFileName(bytes)), bytes) << bytes.toHex().constData();
  }
}

// Text comes out as Qt makes it, so that the names of Qt's dialogs mean the
// same files; a string that Qt made from bytes goes back to those bytes.
TEST(FileNameBytesAll, TextIsTakenAsQtTakesIt) {
  for (const char* text : {"quor_a", "quor_caf\xC3\xA9", "/tmp/x y/quor_\xF0\x9F\x98\x80", ""}) {
    EXPECT_EQ(decodeFileName(text), QString::fromUtf8(text)) << text;
    EXPECT_EQ(encodeFileName(QString::fromUtf8(text)), QFile::encodeName(QString::fromUtf8(text))) << text;
  }
}

TEST(VisibleFileName, EscapesWhatCannotStandOnOneLine) {
  const struct {
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"quor_a\nb", QStringLiteral("quor_a\\nb")},
      {"quor_\tx\r", QStringLiteral("quor_\\tx\\r")},
      {"quor_\x01\x1B\x7F", QStringLiteral("quor_\\x01\\x1B\\x7F")},
      {"quor_\xFF", QStringLiteral("quor_\\xFF")},
      {"quor_\xC2\x85", QStringLiteral("quor_\\u0085")},
      {"quor_\xE2\x80\xA8", QStringLiteral("quor_\\u2028")},
      {"quor_caf\xC3\xA9 \\ x", QStringLiteral("quor_caf\u00E9 \\ x")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(visibleFileName(decodeFileName(c.bytes)), c.shown) << c.bytes.toHex().constData();
}

class DiskNames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Files whose names Qt cannot spell are removed here, or the folder stays.
  void TearDown() override {
    for (const QByteArray& name : rawEntries(folder())) ::unlink((folder() + '/' + name).constData());
  }
  QByteArray folder() const { return QFile::encodeName(dir_.path()); }
  QTemporaryDir dir_;
  TGame game;  // the window's game, 15 x 10 at start
};

// A valid puzzle file whose name holds a byte that is no UTF-8: it is found,
// read and loaded, and the caption shows the byte escaped.
TEST_F(DiskNames, APuzzleFileWithAByteThatIsNoTextLoads) {
  const QByteArray path = folder() + "/quor_\xFF";
  writeRaw(path, puzzleBytes());
  FakeChooser dialog(decodeFileName(path));
  WindowRecorder window(game);
  EXPECT_EQ(window.load(dialog), std::optional<TLoadResult>(lrLoaded));
  EXPECT_EQ(window.captions, std::vector<QString>{QStringLiteral("quorvane-helper:quor_\\xFF")});
  EXPECT_EQ(game.gridWidth(), 6);
  EXPECT_TRUE(fileExists(decodeFileName(path)));
  EXPECT_FALSE(fileExists(QFile::decodeName(path))) << "Qt's own string names another file";
}

TEST_F(DiskNames, ANewlineInTheNameStaysOutOfTheCaption) {
  writeRaw(folder() + "/quor_a\nb", puzzleBytes());
  FakeChooser dialog(decodeFileName(folder() + "/quor_a\nb"));
  WindowRecorder window(game);
  EXPECT_EQ(window.load(dialog), std::optional<TLoadResult>(lrLoaded));
  EXPECT_EQ(window.captions, std::vector<QString>{QStringLiteral("quorvane-helper:quor_a\\nb")});
}

TEST_F(DiskNames, ASaveWritesUnderTheNamesBytes) {
  const ModelSnapshot s = puzzleState(testPuzzle("basic-6x6-2"), gmDigits);
  TFileImage image;
  encodeImage(image, s.board, s.mode);
  FakeChooser dialog(decodeFileName(folder() + "/\xFE\xFF"));
  ASSERT_EQ(savePuzzle(dialog, s.board, s.mode), srSaved);
  EXPECT_EQ(encodeFileName(dialog.FileName), folder() + "/quor_\xFE\xFF");
  EXPECT_EQ(readRaw(folder() + "/quor_\xFE\xFF"), imageBytes(image));
  EXPECT_EQ(rawEntries(folder()), QByteArrayList{"quor_\xFE\xFF"});
}

TEST_F(DiskNames, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
  const QString old = dir_.filePath(QStringLiteral("old"));
  writeFileBytes(old, "before");
  ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0640), 0);
  ASSERT_TRUE(replaceFile(old, "after"));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(old).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(readFileBytes(old), QByteArray("after"));

  const mode_t mask = ::umask(027);
  const bool made = replaceFile(dir_.filePath(QStringLiteral("new")), "new");
  ::umask(mask);
  ASSERT_TRUE(made);
  ASSERT_EQ(::stat(QFile::encodeName(dir_.filePath(QStringLiteral("new"))).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(folderEntries(dir_.path()), (QStringList{"new", "old"}));
}

TEST_F(DiskNames, AFileBehindASymbolicLinkIsReplacedAndTheLinkKept) {
  QDir(dir_.path()).mkdir(QStringLiteral("real"));
  const QString target = dir_.filePath(QStringLiteral("real/file"));
  writeFileBytes(target, "before");
  const QString link = dir_.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(replaceFile(link, "after"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readFileBytes(target), QByteArray("after"));
  EXPECT_EQ(folderEntries(dir_.filePath(QStringLiteral("real"))), QStringList{"file"});
}

TEST_F(DiskNames, RelativePathsCountFromTheCurrentFolderWithEveryByte) {
  const QString current = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  const QString absolute = absoluteFileName(decodeFileName("sub/../quor_\xFF"));
  QDir::setCurrent(current);
  EXPECT_EQ(encodeFileName(absolute), QFile::encodeName(QDir(dir_.path()).canonicalPath()) + "/quor_\xFF");
  EXPECT_EQ(encodeFileName(absoluteFileName(decodeFileName("/a/./b/../quor_\xFF"))), QByteArray("/a/quor_\xFF"));
}

}  // namespace
