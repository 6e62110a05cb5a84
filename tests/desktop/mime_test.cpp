// The MIME type of puzzle files as a desktop sees it: the definition that the
// package installs is built into a MIME database of its own with
// update-mime-database, which Qt's MIME database then reads, as a file
// manager reads the system's. Puzzle files are recognised by the name pattern
// quor_* and by their first bytes: "quor", then a height and a width below 16.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString puzzleType = QStringLiteral("application/x-quorvane-puzzle");

// The first bytes of a 15 x 10 puzzle saved in grid mode, padded to 608.
QByteArray puzzleBytes() {
  QByteArray bytes("quor\x0a\x0f\x00\x00", 8);
  bytes.append(600, '\0');
  return bytes;
}

struct FileCase {
  const char* name;
  QByteArray content;
  bool isPuzzle;
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.name; }

const FileCase fileCases[] = {
    {"quor_game", puzzleBytes(), true},                                   // name and content
    {"quor_empty", QByteArray(), true},                                   // the name alone
    {"puzzle", puzzleBytes(), true},                                      // the content alone
    {"notes", QByteArray("quorum of the club: seven members\n"), false},  // a text that begins with "quor"
    {"Quor_game", QByteArray("\x01\x02\x03\x04", 4), false},              // other letter case, other bytes
};

class PuzzleMime : public ::testing::TestWithParam<FileCase> {};

TEST_P(PuzzleMime, IsRecognisedByNameOrFirstBytes) {
  const FileCase& c = GetParam();
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  QFile file(files.filePath(QString::fromUtf8(c.name)));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(c.content);
  file.close();

  const QMimeType type = QMimeDatabase().mimeTypeForFile(file.fileName());
  EXPECT_EQ(type.name() == puzzleType, c.isPuzzle) << type.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, PuzzleMime, ::testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleMimeType, HasItsDescriptionAndTheProgramsIcon) {
  const QMimeType type = QMimeDatabase().mimeTypeForName(puzzleType);
  ASSERT_TRUE(type.isValid());
  EXPECT_EQ(type.iconName(), QStringLiteral("quorvane-helper"));
  EXPECT_EQ(type.globPatterns(), QStringList{QStringLiteral("quor_*")});
  EXPECT_EQ(QMimeDatabase().mimeTypeForData(puzzleBytes()).name(), puzzleType);
}

}  // namespace

// Builds the database from the installed definition before Qt reads any, and
// points Qt at it alone.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir root;
  if (!root.isValid()) return 1;
  const QString mime = root.filePath(QStringLiteral("mime"));
  QDir().mkpath(mime + QStringLiteral("/packages"));
  if (!QFile::copy(QStringLiteral(QUOR_MIME_DEFINITION), mime + QStringLiteral("/packages/quorvane-helper.xml")))
    return 1;
  QProcess update;
  update.start(QStringLiteral("update-mime-database"), {mime});
  if (!update.waitForFinished(60000) || update.exitStatus() != QProcess::NormalExit || update.exitCode() != 0) {
    std::fprintf(stderr, "update-mime-database failed: %s\n", update.readAllStandardError().constData());
    return 1;
  }
  qputenv("XDG_DATA_DIRS", QFile::encodeName(root.path()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
