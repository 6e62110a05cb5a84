// --import, and pictures where --solve and --export take a puzzle file.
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

// No puzzle read: nothing written, one line on stderr, exit 1; a wrong
// command line: exit 2.
TEST_F(ImportTest, NothingReadNothingWritten) {
  ASSERT_TRUE(noPuzzlePicture(0, 4).save(path("text.png"), "PNG"));
  put("notes.txt", "not a picture at all\n");
  struct Case {
    const char* picture;
    const char* said;
  };
  for (const Case& c :
       {Case{"text.png", "geen puzzel gevonden in het plaatje"}, Case{"notes.txt", "plaatje niet te lezen"},
        Case{"missing.png", "file niet gevonden (looked for %1/missing.png)"}}) {
    const TRun r = run({"--import", c.picture, "quor_out"});
    EXPECT_EQ(r.exitCode, 1) << c.picture;
    const QString said = QString::fromUtf8(c.said).arg(QDir(dir_.path()).canonicalPath());
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("quorvane-helper: %1: %2").arg(c.picture, said)) << c.picture;
    EXPECT_FALSE(QFile::exists(path("quor_out"))) << c.picture;
  }
  EXPECT_EQ(run({"--import", "text.png"}).exitCode, 2);
  EXPECT_EQ(run({"--import", "text.png", "quor_a", "quor_b"}).exitCode, 2);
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
