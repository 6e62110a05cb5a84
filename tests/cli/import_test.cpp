// --import, and pictures where --solve and --export take a puzzle file.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "cli_fixture.h"
#include "file_test_util.h"
#include "picture_maker.h"

namespace {

class ImportTest : public CliTest {
 protected:
  // A clean picture of the board in the folder, as the export draws it.
  QString putPicture(const QString& name, const TBoard& board, const char* format = "PNG") const {
    TDrawStyle paper;
    paper.paper = true;
    const QString file = path(name);
    EXPECT_TRUE(drawBoard(board, 40, paper, 20).image.save(file, format));
    return file;
  }
};

// A sure reading: the file "save" would write, in play mode, and exit 0.
TEST_F(ImportTest, ASureReadingIsSavedAsPlayed) {
  const TBoard puzzle = madeBoard(8, 6, 21);
  putPicture("page.png", puzzle);
  const TRun r = run({"--import", "page.png", "read"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = r.outLines();
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0], "file: quor_read");
  EXPECT_EQ(lines[1], "size: 8x6");
  EXPECT_EQ(lines[4], "solutions: 1");
  TFileImage image;
  encodeImage(image, puzzle, gmPlay);
  EXPECT_EQ(readFileBytes(path("quor_read")), imageBytes(image));
}

// A reading in doubt is written all the same, with its places in doubt and
// its solutions named, and exit 3.
TEST_F(ImportTest, DoubtIsSaidAndExit3) {
  const TBoard puzzle = madeBoard(8, 6, 7);
  TDrawStyle paper;
  paper.paper = true;
  TDrawn drawn = drawBoard(puzzle, 40, paper, 20);
  std::uint8_t given = 0;
  for (std::uint8_t a = 1; a <= 48 && given == 0; ++a)
    if (puzzle.cells[a].kind == dkGiven) given = a;
  rubOutDigit(drawn, puzzle, given);
  ASSERT_TRUE(drawn.image.save(path("smudged.png"), "PNG"));
  const TRun r = run({"--import", "smudged.png", "quor_out"});
  ASSERT_EQ(r.exitCode, 3) << r.err.toStdString();
  EXPECT_TRUE(
      r.out.contains(QRegularExpression("^doubt: r\\d+c\\d+ (digit|wall)", QRegularExpression::MultilineOption)))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QRegularExpression("^solutions: ", QRegularExpression::MultilineOption)));
  EXPECT_EQ(readFileBytes(path("quor_out")).size(), qsizetype(fileImageSize));
}

// No puzzle read: nothing written, one line on stderr and nothing else,
// exit 1; a wrong command line: exit 2.
TEST_F(ImportTest, NothingReadNothingWritten) {
  ASSERT_TRUE(noPuzzlePicture(0, 4).save(path("text.png"), "PNG"));
  put("notes.txt", "not a picture at all\n");
  // A PNG damaged in its middle, whole at its end: the decoder's own complaint
  // is not printed beside the program's line.
  QByteArray damaged = readFileBytes(putPicture("damaged.png", madeBoard(6, 6, 9)));
  damaged.replace(damaged.size() / 2, 16, QByteArray(16, '\xFF'));
  put("damaged.png", damaged);
  struct Case {
    const char* picture;
    const char* said;
  };
  for (const Case& c :
       {Case{"text.png", "geen puzzel gevonden in het plaatje"}, Case{"notes.txt", "plaatje niet te lezen"},
        Case{"missing.png", "file niet gevonden (looked for %1/missing.png)"},
        Case{"damaged.png", "plaatje niet te lezen"}}) {
    const TRun r = run({"--import", c.picture, "quor_out"});
    EXPECT_EQ(r.exitCode, 1) << c.picture;
    const QString said = QString::fromUtf8(c.said).arg(QDir(dir_.path()).canonicalPath());
    EXPECT_EQ(r.err, QStringLiteral("quorvane-helper: %1: %2\n").arg(c.picture, said)) << c.picture;
    EXPECT_FALSE(QFile::exists(path("quor_out"))) << c.picture;
  }
  EXPECT_EQ(run({"--import", "text.png"}).exitCode, 2);
  EXPECT_EQ(run({"--import", "text.png", "quor_a", "quor_b"}).exitCode, 2);
}

// An OUT that is the picture read, by the same name, with the prefix put in
// front, through a symbolic link or a hard link, is a wrong command line, also
// with --force: nothing is written and the picture stays whole.
TEST_F(ImportTest, NeverOverItsOwnPicture) {
  putPicture("quor_page.png", madeBoard(6, 6, 9));
  const QByteArray picture = readFileBytes(path("quor_page.png"));
  ASSERT_TRUE(QFile::link(QStringLiteral("quor_page.png"), path("quor_link.png")));
  ASSERT_EQ(::link(QFile::encodeName(path("quor_page.png")).constData(),
                   QFile::encodeName(path("quor_hard.png")).constData()),
            0);
  const QStringList before = entries();
  for (const char* out : {"quor_page.png", "page.png", "./quor_page.png", "link.png", "quor_hard.png"}) {
    const TRun r = run({"--import", "quor_page.png", out, "--force"});
    EXPECT_EQ(r.exitCode, 2) << out;
    EXPECT_EQ(r.err, QStringLiteral("quorvane-helper: OUT \"%1\" is the picture to read; give another OUT "
                                    "(see --help)\n")
                         .arg(QString::fromUtf8(out)));
    EXPECT_EQ(readFileBytes(path("quor_page.png")), picture) << out;
    EXPECT_EQ(entries(), before) << out;
  }
  EXPECT_EQ(run({"--import", "quor_page.png", "other", "--force"}).exitCode, 0);
}

// A picture's name on what cannot be read as a picture: --solve says what
// is wrong, the same line as --import, never that the name is wrong.
class PictureNameTest : public ImportTest {
 protected:
  void expectSaid(const char* picture, const char* said) const {
    const QString line = QStringLiteral("quorvane-helper: %1: %2\n").arg(picture, said);
    const TRun solved = run({"--solve", picture});
    EXPECT_EQ(solved.exitCode, 1) << picture;
    EXPECT_EQ(solved.err, line);
    const TRun imported = run({"--import", picture, "quor_out"});
    EXPECT_EQ(imported.exitCode, 1) << picture;
    EXPECT_EQ(imported.err, line);
  }
};

TEST_F(PictureNameTest, SolveSaysWhyAPictureCannotBeRead) {
  put("empty.png", QByteArray());
  put("scan.tif", QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\0'));
  put("photo.webp", QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) + QByteArray(32, '\x11'));
  QDir(dir_.path()).mkdir(QStringLiteral("folder.png"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("device.png")));
  struct Case {
    const char* picture;
    const char* said;
  };
  for (const Case& c : {Case{"empty.png", "plaatje niet te lezen"}, Case{"scan.tif", "plaatje niet te lezen"},
                        Case{"photo.webp", "plaatje niet te lezen"}, Case{"folder.png", "leesfout"},
                        Case{"pipe.png", "leesfout"}, Case{"device.png", "leesfout"}})
    expectSaid(c.picture, c.said);
}

TEST_F(PictureNameTest, SolveSaysAPictureMayNotBeRead) {
  put("locked.png", QByteArray("\x89PNG\r\n\x1A\n", 8));
  ASSERT_EQ(::chmod(QFile::encodeName(path("locked.png")).constData(), 0), 0);
  if (::access(QFile::encodeName(path("locked.png")).constData(), R_OK) == 0)
    GTEST_SKIP() << "this user reads a file without read permission (root)";
  expectSaid("locked.png", "leesfout");
}

// --solve and --export take a picture wherever they take a puzzle file,
// whatever its name.
TEST_F(ImportTest, SolveAndExportTakePictures) {
  const TBoard puzzle = madeBoard(6, 6, 9);
  putPicture("shot.jpg", puzzle, "JPEG");
  const TRun solved = run({"--solve", "shot.jpg"});
  ASSERT_EQ(solved.exitCode, 0) << solved.err.toStdString();
  EXPECT_EQ(solved.outLines().value(0), "size: 6x6");
  EXPECT_EQ(solved.outLines().value(2), "solutions: 1");
  const TRun exported = run({"--export", "again.png", "shot.jpg"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  EXPECT_TRUE(QFile::exists(path("again.png")));
}

}  // namespace
