// Names on disk: every byte of a file name kept through the QString that
// holds it, names shown on one line, and whole files replaced.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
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

// ---------------------------------------------------------------------------
// What a save may replace, and what it leaves behind

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The kind of what lies at a path, a last symbolic link not followed: the
// type bits of its mode, 0 when nothing is there.
mode_t kindAt(const QString& path) {
  struct stat info {};
  return ::lstat(encoded(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The permission bits, the special ones included, of the file at a path.
mode_t modeAt(const QString& path) {
  struct stat info {};
  return ::stat(encoded(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Every name in a folder with the kind of what it names.
QStringList folderKinds(const QString& folder) {
  QStringList kinds;
  for (const QString& name : folderEntries(folder))
    kinds << name + u':' + QString::number(kindAt(folder + u'/' + name), 8);
  return kinds;
}

bool makeLink(const QString& target, const QString& link) {
  return ::symlink(encoded(target).constData(), encoded(link).constData()) == 0;
}

bool makeFifo(const QString& path) { return ::mkfifo(encoded(path).constData(), 0644) == 0; }

// A socket's name in the folder, which stays when the socket is closed.
bool makeSocket(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = encoded(path);
  if (std::size_t(name.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return bound;
}

// Sets the time a file was last changed to two minutes ago.
void ageFile(const QString& path) {
  const timespec past = {std::time(nullptr) - 120, 0};
  const timespec times[2] = {past, past};
  ASSERT_EQ(::utimensat(AT_FDCWD, encoded(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0) << path.toStdString();
}

struct NodeCase {
  const char* name;
  // Makes what lies at quor_node in the folder; false when this system
  // lets no one here make it.
  bool (*make)(const QString& folder);
};

std::ostream& operator<<(std::ostream& out, const NodeCase& c) { return out << c.name; }

const NodeCase nodeCases[] = {
    {"Fifo", [](const QString& f) { return makeFifo(f + "/quor_node"); }},
    {"LinkToFifo", [](const QString& f) { return makeFifo(f + "/fifo") && makeLink("fifo", f + "/quor_node"); }},
    {"LinkToLinkToFifo",
     [](const QString& f) {
       return makeFifo(f + "/fifo") && makeLink(f + "/fifo", f + "/middle") && makeLink("middle", f + "/quor_node");
     }},
    {"Socket", [](const QString& f) { return makeSocket(f + "/quor_node"); }},
    // The null device's own numbers: what /dev/null is, made here.
    {"Device",
     [](const QString& f) {
       return ::mknod(encoded(f + "/quor_node").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     }},
    {"LinkToDevice",
     [](const QString& f) {
       return ::mknod(encoded(f + "/null").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
              makeLink("null", f + "/quor_node");
     }},
    {"LinkLoop",
     [](const QString& f) {
       return makeLink("quor_other", f + "/quor_node") && makeLink("quor_node", f + "/quor_other");
     }},
};

class NotARegularFile : public DiskNames, public ::testing::WithParamInterface<NodeCase> {};

// A device, a FIFO or a socket, also behind links, is refused, and nothing in
// the folder changes: no file takes its place and no temporary file stays.
TEST_P(NotARegularFile, IsRefusedAndKeptAsItIs) {
  if (!GetParam().make(dir_.path())) GTEST_SKIP() << "this system does not let the test make it";
  const QStringList before = folderKinds(dir_.path());
  EXPECT_FALSE(replaceFile(dir_.filePath(QStringLiteral("quor_node")), "written"));
  EXPECT_EQ(folderKinds(dir_.path()), before);

  // The window's save and the command line's come here alike.
  const ModelSnapshot puzzle = puzzleState(testPuzzle("basic-6x6-2"), gmDigits);
  FakeChooser dialog(dir_.filePath(QStringLiteral("node")));
  EXPECT_EQ(savePuzzle(dialog, puzzle.board, puzzle.mode), srWriteError);
  EXPECT_EQ(folderKinds(dir_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Nodes, NotARegularFile, ::testing::ValuesIn(nodeCases),
                         [](const auto& info) { return info.param.name; });

struct LinkCase {
  const char* name;
  const char* link;                                        // the name written, in the folder
  std::vector<std::pair<const char*, const char*>> links;  // link, and what it names
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

const LinkCase linkCases[] = {
    {"Relative", "quor_link", {{"quor_link", "real/new"}}},
    {"Absolute", "quor_link", {{"quor_link", "@/real/new"}}},
    {"FromASubfolder", "sub/quor_link", {{"sub/quor_link", "../real/new"}}},
    {"Chain", "quor_link", {{"quor_link", "middle"}, {"middle", "real/new"}}},
};

class LinkToNothingYet : public DiskNames, public ::testing::WithParamInterface<LinkCase> {};

// A link to a file that does not exist yet: the file is written where the
// link leads, and every link stays as it was.
TEST_P(LinkToNothingYet, WritesTheFileItNamesAndKeepsTheLink) {
  const LinkCase& c = GetParam();
  QDir(dir_.path()).mkdir(QStringLiteral("real"));
  QDir(dir_.path()).mkdir(QStringLiteral("sub"));
  for (const auto& [link, target] : c.links) {
    const QString named = QString::fromUtf8(target).replace(u'@', dir_.path());
    ASSERT_TRUE(makeLink(named, dir_.filePath(QString::fromUtf8(link))));
  }
  const QStringList before = folderKinds(dir_.path()) + folderKinds(dir_.filePath(QStringLiteral("sub")));
  ASSERT_TRUE(replaceFile(dir_.filePath(QString::fromUtf8(c.link)), "written"));
  EXPECT_EQ(folderKinds(dir_.path()) + folderKinds(dir_.filePath(QStringLiteral("sub"))), before)
      << "the links are kept";
  EXPECT_EQ(folderEntries(dir_.filePath(QStringLiteral("real"))), QStringList{"new"});
  EXPECT_EQ(readFileBytes(dir_.filePath(QStringLiteral("real/new"))), QByteArray("written"));
  EXPECT_EQ(kindAt(dir_.filePath(QStringLiteral("real/new"))), mode_t(S_IFREG));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkToNothingYet, ::testing::ValuesIn(linkCases),
                         [](const auto& info) { return info.param.name; });

// Users of a save through a link planted in a folder that others may write
// to: the folder's owner, and a stranger.
constexpr uid_t folderOwner = 65533;
constexpr uid_t stranger = 65534;

struct PlantedLinkCase {
  const char* name;
  mode_t folderMode;  // of the folder that holds the link
  uid_t folderUid;    // the folder's owner; 0 for the user who saves
  uid_t linkUid;      // the link's owner; 0 for the user who saves
  bool targetExists;  // the file the link names
  bool viaOwnLink;    // the path saved is a link of the user's own to the planted one
  bool followed;
};

std::ostream& operator<<(std::ostream& out, const PlantedLinkCase& c) { return out << c.name; }

const PlantedLinkCase plantedLinkCases[] = {
    {"StrangersLinkInAStickyFolder", 01777, folderOwner, stranger, true, false, false},
    {"StrangersLinkToNothingYet", 01777, folderOwner, stranger, false, false, false},
    {"StrangersLinkInMyOwnStickyFolder", 01777, 0, stranger, true, false, false},
    {"StrangersLinkReachedThroughMyLink", 01777, folderOwner, stranger, true, true, false},
    {"MyOwnLinkInAStickyFolder", 01777, folderOwner, 0, true, false, true},
    {"TheFolderOwnersLink", 01777, folderOwner, folderOwner, true, false, true},
    {"StrangersLinkWithoutTheStickyBit", 0777, folderOwner, stranger, true, false, true},
    {"StrangersLinkWhereOnlyTheOwnerWrites", 01755, folderOwner, stranger, false, false, true},
};

class PlantedLink : public DiskNames, public ::testing::WithParamInterface<PlantedLinkCase> {};

// In a folder that everyone may write to and that has the sticky bit (such
// as /tmp), a link is followed only when it belongs to the user who saves or
// to the folder's owner; otherwise the save is refused and nothing changes:
// the file it names, the link, the folders. Elsewhere links are followed.
TEST_P(PlantedLink, IsFollowedOnlyWhenItsOwnerMayBeTrusted) {
  const PlantedLinkCase& c = GetParam();
  const QString shared = dir_.filePath(QStringLiteral("shared"));
  const QString target = dir_.filePath(QStringLiteral("quor_mine"));
  const QString planted = shared + QStringLiteral("/quor_a");
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("shared")));
  if (c.targetExists) writeFileBytes(target, "precious");
  ASSERT_TRUE(makeLink(target, planted));
  const uid_t me = ::geteuid();
  if (::lchown(encoded(planted).constData(), c.linkUid == 0 ? me : c.linkUid, gid_t(-1)) != 0 ||
      ::chown(encoded(shared).constData(), c.folderUid == 0 ? me : c.folderUid, gid_t(-1)) != 0)
    GTEST_SKIP() << "only root can give a link or a folder away";
  ASSERT_EQ(::chmod(encoded(shared).constData(), c.folderMode), 0);
  const QString saved = c.viaOwnLink ? dir_.filePath(QStringLiteral("quor_via")) : planted;
  if (c.viaOwnLink) {
    ASSERT_TRUE(makeLink(planted, saved));
  }
  const QStringList before = folderKinds(dir_.path()) + folderKinds(shared);

  EXPECT_EQ(replaceFile(saved, "written"), c.followed);
  QStringList after = folderKinds(dir_.path()) + folderKinds(shared);
  if (c.followed && !c.targetExists) after.removeOne(QStringLiteral("quor_mine:100000"));
  EXPECT_EQ(after, before) << "the links and folders are kept, and no temporary file is left";
  if (c.followed) {
    EXPECT_EQ(readFileBytes(target), QByteArray("written"));
  } else if (c.targetExists) {
    EXPECT_EQ(readFileBytes(target), QByteArray("precious"));
  } else {
    EXPECT_EQ(kindAt(target), mode_t(0)) << "no file is made where the link points";
  }
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLink, ::testing::ValuesIn(plantedLinkCases),
                         [](const auto& info) { return info.param.name; });

// The new file has the old one's permission bits, the special ones left out.
TEST_F(DiskNames, AReplacedFileKeepsItsPermissionBitsWithoutTheSpecialOnes) {
  const struct {
    mode_t old, kept;
  } cases[] = {{0600, 0600}, {04755, 0755}, {02750, 0750}, {01664, 0664}, {06700, 0700}};
  const QString file = dir_.filePath(QStringLiteral("file"));
  for (const auto& c : cases) {
    writeFileBytes(file, "before");
    ASSERT_EQ(::chmod(encoded(file).constData(), c.old), 0);
    ASSERT_TRUE(replaceFile(file, "after"));
    EXPECT_EQ(modeAt(file), c.kept) << std::oct << c.old;
    EXPECT_EQ(readFileBytes(file), QByteArray("after"));
  }
}

// A save killed while it writes: the signal of a write past the limit of a
// file's size ends the process there, as a kill at that moment would.
// Returns the child's wait status.
int killedSave(const QString& path, const QByteArray& bytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    replaceFile(path, bytes);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return status;
}

// The leftover of a killed save was never readable by others, and a later
// save of the same name removes it once no save holds it and it has been
// left alone for a minute.
TEST_F(DiskNames, AKilledSavesLeftoverIsPrivateAndALaterSaveRemovesIt) {
  const QString file = dir_.filePath(QStringLiteral("quor_kept"));
  writeFileBytes(file, "before");
  ASSERT_EQ(::chmod(encoded(file).constData(), 0644), 0);
  const mode_t mask = ::umask(022);
  const int status = killedSave(file, QByteArray(608, 'x'));
  ::umask(mask);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

  EXPECT_EQ(readFileBytes(file), QByteArray("before"));
  const QStringList left =
      folderEntries(dir_.path()).filter(QRegularExpression(QStringLiteral("^\\.quor_kept\\.tmp[0-9a-z]+$")));
  ASSERT_EQ(left.size(), 1) << folderEntries(dir_.path()).join(u' ').toStdString();
  const QString leftover = dir_.filePath(left.front());
  EXPECT_EQ(modeAt(leftover), 0600u) << "made readable by its user alone";
  EXPECT_EQ(folderEntries(dir_.path()).size(), 2);

  // Just left: it may be a running save's.
  ASSERT_TRUE(replaceFile(file, "second"));
  EXPECT_EQ(kindAt(leftover), mode_t(S_IFREG));

  // Old, but held as a running save holds its file.
  ageFile(leftover);
  const int held = ::open(encoded(leftover).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(replaceFile(file, "third"));
  EXPECT_EQ(kindAt(leftover), mode_t(S_IFREG));
  ::close(held);

  ASSERT_TRUE(replaceFile(file, "fourth"));
  EXPECT_EQ(folderEntries(dir_.path()), QStringList{"quor_kept"});
  EXPECT_EQ(readFileBytes(file), QByteArray("fourth"));
  EXPECT_EQ(modeAt(file), 0644u);
}

// Only what is named as a save of the same name names its temporary files,
// and only old regular files, is taken for a leftover.
TEST_F(DiskNames, OnlyLeftoversOfTheSameNameAreRemoved) {
  const QStringList removed = {".quor_a.tmp0", ".quor_a.tmp3w5e11264sgsf"};
  const QStringList kept = {".quor_b.tmp12", ".quor_a.tmp",    ".quor_a.tmpABC",           ".quor_a.tmp12.bak",
                            "quor_a.tmp12",  ".quor_ab.tmp12", ".quor_a.tmp3w5e11264sgsf0"};
  for (const QString& name : removed + kept) {
    writeFileBytes(dir_.filePath(name), "left");
    ageFile(dir_.filePath(name));
  }
  QDir(dir_.path()).mkdir(QStringLiteral(".quor_a.tmpdir"));
  ageFile(dir_.filePath(QStringLiteral(".quor_a.tmpdir")));
  ASSERT_TRUE(makeLink(QStringLiteral("quor_b.tmp12"), dir_.filePath(QStringLiteral(".quor_a.tmplink"))));
  ageFile(dir_.filePath(QStringLiteral(".quor_a.tmplink")));

  ASSERT_TRUE(replaceFile(dir_.filePath(QStringLiteral("quor_a")), "saved"));
  QStringList expected = kept + QStringList{".quor_a.tmpdir", ".quor_a.tmplink", "quor_a"};
  std::sort(expected.begin(), expected.end());
  QStringList entries = folderEntries(dir_.path());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected);
}

// Another user's file is never removed, whatever its name.
TEST_F(DiskNames, AnotherUsersLeftoverIsKept) {
  const QString other = dir_.filePath(QStringLiteral(".quor_a.tmp1"));
  writeFileBytes(other, "theirs");
  const uid_t someoneElse = ::geteuid() == 65534 ? 65533 : 65534;
  if (::chown(encoded(other).constData(), someoneElse, gid_t(-1)) != 0)
    GTEST_SKIP() << "only root can give a file away";
  ageFile(other);
  ASSERT_TRUE(replaceFile(dir_.filePath(QStringLiteral("quor_a")), "saved"));
  EXPECT_EQ(readFileBytes(other), QByteArray("theirs"));
}

}  // namespace
