// --export: the pictures checked by their own tools (pdfinfo, pdfimages,
// pdffonts, pdftotext, pdftoppm, xmllint, file, ImageMagick's identify) and
// read back from their pixels.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <csignal>
#include <vector>

#include "cli_fixture.h"
#include "file_test_util.h"
#include "made_puzzles.h"
#include "paper_look.h"

namespace {

// A PDF page as pixels, 100 dots an inch.
QImage pdfPage(const QString& pdf, int page, const QString& folder) {
  // With -singlefile the tool writes exactly prefix.png, with no page number added, so the name is
  // known beforehand.
  const QString prefix = folder + QStringLiteral("/page");
  runTool(QStringLiteral("pdftoppm"),
          {"-r", "100", "-png", "-f", QString::number(page), "-l", QString::number(page), "-singlefile", pdf, prefix});
  // The pixels are in memory before the file is removed. Removing it keeps a later call from
  // reading an old page if the tool fails; the image is then null.
  QImage image(prefix + QStringLiteral(".png"));
  QFile::remove(prefix + QStringLiteral(".png"));
  return image;
}

// The givens of a puzzle with the solution's digits as played digits.
TBoard solvedBoard(const TestPuzzle& p) {
  TBoard b = puzzleBoard(p, gmDigits);
  for (int a = 1; a <= boardCells(b); ++a) {
    // Givens keep their digit and kind; only empty cells are filled. Cells count from 1 and the
    // solution from 0, so cell 1 takes solution[0].
    if (b.cells[a].digit != 0) continue;
    b.cells[a].digit = p.solution[std::size_t(a - 1)];
    b.cells[a].kind = dkPlayed;
  }
  return b;
}

// The tools write into a second folder, so that their files don't appear in entries(), which lists
// only the folder the program works in.
class Export : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(scratch_.isValid());
  }
  QTemporaryDir scratch_;  // the tools' own files
};

TEST_F(Export, OnePuzzleFillsAnA4PageOfVectorsAndText) {
  const TestPuzzle& p = testPuzzle("basic-15x10-1");
  put(QStringLiteral("quor_week1"), puzzleFile(p, gmPlay));
  const TRun result = run({"--export", "week.pdf", "quor_week1"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  // A successful export says nothing on either stream.
  EXPECT_EQ(result.out + result.err, QString());

  const QString pdf = path(QStringLiteral("week.pdf"));
  const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
  // The newline in the pattern ends the number, so 10 or 12 pages would not pass as 1.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  // The list starts with two header lines even when the PDF holds no image, so exactly two lines
  // means none. pdffonts below has two header lines as well, and a third line is the first font.
  const QStringList images = runTool(QStringLiteral("pdfimages"), {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(images.size(), 2) << "no picture in it, only its header lines: " << images.join(u'\n').toStdString();
  EXPECT_GE(runTool(QStringLiteral("pdffonts"), {pdf}).count(u'\n'), 3) << "the digits are text in a font";
  EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {pdf, "-"}).contains(QStringLiteral("quor_week1")));

  const QImage page = pdfPage(pdf, 1, scratch_.path());
  ASSERT_FALSE(page.isNull());
  // An empty string means that the pixels match the board; otherwise the text names the fault.
  EXPECT_EQ(paperLookFault(page, puzzleBoard(p, gmPlay)), "");
  TPaperRead read;
  ASSERT_TRUE(readPaperBoard(page, read));
  EXPECT_GT(read.board.width(), 0.8 * page.width()) << "the board fills the printable width";
}

TEST_F(Export, SeveralPuzzlesGoSixToAPageEachWithItsCaption) {
  std::vector<TBoard> boards;
  QStringList arguments = {"--export", "sheet.pdf"};
  // Seven puzzles are one more than a page holds, which forces a second page. The modulo starts
  // again from the first test puzzle if there are fewer than seven.
  for (int k = 0; k < 7; ++k) {
    const TestPuzzle& p = testPuzzles()[std::size_t(k) % testPuzzles().size()];
    const QString name = QStringLiteral("quor_%1").arg(k + 1);
    put(name, puzzleFile(p, gmDigits));
    boards.push_back(puzzleBoard(p, gmDigits));
    arguments << name;
  }
  ASSERT_EQ(run(arguments).exitCode, 0);
  const QString pdf = path(QStringLiteral("sheet.pdf"));
  EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages: +2\n"))));
  const QString text = runTool(QStringLiteral("pdftotext"), {pdf, "-"});
  for (int k = 1; k <= 7; ++k) EXPECT_TRUE(text.contains(QStringLiteral("quor_%1").arg(k))) << k;

  // Page 1: two columns and three rows, in reading order.
  const QImage page = pdfPage(pdf, 1, scratch_.path());
  ASSERT_FALSE(page.isNull());
  // The page is cut into six equal parts. For puzzle k the column is k % 2 and the row k / 2, so k
  // = 3 lies in the right column of the second row.
  const int w = page.width() / 2, h = page.height() / 3;
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(paperLookFault(page, boards[std::size_t(k)], QRect((k % 2) * w, (k / 2) * h, w, h)), "") << k;
  const QImage last = pdfPage(pdf, 2, scratch_.path());
  // The seventh puzzle, boards[6], must start the second page at its top left, in a part of the
  // same size as on the full page.
  EXPECT_EQ(paperLookFault(last, boards[6], QRect(0, 0, w, h)), "");
}

TEST_F(Export, SvgIsValidXmlAndShowsThePuzzle) {
  const TestPuzzle& p = testPuzzle("deep-8x8-2");
  put(QStringLiteral("quor_svg"), puzzleFile(p, gmDigits));
  ASSERT_EQ(run({"--export", "puzzle.svg", "quor_svg"}).exitCode, 0);
  const QString svg = path(QStringLiteral("puzzle.svg"));
  // The result isn't needed: runTool itself fails the test when xmllint finds the XML malformed
  // and exits with an error.
  runTool(QStringLiteral("xmllint"), {"--noout", svg});
  EXPECT_TRUE(runTool(QStringLiteral("file"), {"-b", svg}).startsWith(QStringLiteral("SVG Scalable Vector Graphics")));
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  const QImage image = renderedSvg(renderer);
  EXPECT_EQ(paperLookFault(image, puzzleBoard(p, gmDigits)), "");
}

TEST_F(Export, PngIsSharpEnoughToPrintAndShowsTheSolution) {
  const TestPuzzle& p = testPuzzle("basic-15x10-2");
  put(QStringLiteral("quor_png"), puzzleFile(p, gmPlay));
  // The capital letters in .PNG are deliberate input: the ending picks the format whatever its
  // case.
  ASSERT_EQ(run({"--export", "--solution", "solved.PNG", "quor_png"}).exitCode, 0);
  const QString png = path(QStringLiteral("solved.PNG"));
  const QString kind = runTool(QStringLiteral("file"), {"-b", png});
  EXPECT_TRUE(kind.startsWith(QStringLiteral("PNG image data"))) << kind.toStdString();
  const QStringList size = runTool(QStringLiteral("identify"), {"-format", "%w %h", png}).split(u' ');
  ASSERT_EQ(size.size(), 2);
  // The board is 15 cells wide, so 1500 pixels come to roughly 100 for each cell.
  EXPECT_GE(size[0].toInt(), 1500);
  const QImage image(png);
  EXPECT_EQ(image.width(), size[0].toInt());
  // The file was saved in play mode without the solution, so digits matching solvedBoard must come
  // from --solution.
  EXPECT_EQ(paperLookFault(image, solvedBoard(p)), "");
}

TEST_F(Export, APuzzleWithoutOneSolutionHasNoSolutionToShow) {
  const struct {
    TMadePuzzle puzzle;
    const char* why;
  } cases[] = {{twoSolutions, "it has more than one solution"},
               {noSolution, "it has no solution"},
               {undecidedStrips, "its solution cannot be worked out"}};
  for (const auto& c : cases) {
    // Each round writes over the same quor_p, so the folder holds one puzzle at a time.
    put(QStringLiteral("quor_p"), puzzleFile(asTestPuzzle(c.puzzle, "p"), gmDigits));
    const TRun result = run({"--export", "p.pdf", "quor_p", "--solution"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, QStringLiteral("quorvane-helper: quor_p: no solution to show: ") + c.why + u'\n');
    // The refusal must come before OUT is created, so the puzzle file is still alone in the
    // folder.
    EXPECT_EQ(entries(), QStringList{"quor_p"});
    EXPECT_EQ(run({"--export", "p.pdf", "quor_p"}).exitCode, 0) << "without --solution it is drawn";
    // Without this the next round would find p.pdf already there, which breaks its check of the
    // entries and makes an export without --force fail.
    QFile::remove(path(QStringLiteral("p.pdf")));
  }
}

TEST_F(Export, AFailedWriteLeavesNoPartOfThePicture) {
  put(QStringLiteral("quor_a"), puzzleFile(testPuzzle("basic-6x6-3"), gmDigits));
  put(QStringLiteral("out.pdf"), "the old picture");
  // Runs in the child before the program starts. A write past the size limit raises SIGXFSZ, which
  // by default ends the process; ignored, and that setting survives the start of the program, the
  // write returns an error that the program can report. The limit is 100 bytes, less than the
  // picture needs.
  const auto limit = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small{100, 100};
    setrlimit(RLIMIT_FSIZE, &small);
  };
  // --force is needed to get as far as writing, because an OUT that exists is otherwise refused
  // first.
  const TRun result = run({"--export", "out.pdf", "quor_a", "--force"}, limit);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, QStringLiteral("quorvane-helper: out.pdf: cannot be written\n"));
  QFile old(path(QStringLiteral("out.pdf")));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("the old picture"));
  // Besides the old picture being whole, no temporary or half-written file may stay behind.
  EXPECT_EQ(entries(), (QStringList{"out.pdf", "quor_a"}));

  // This time no limit is set; the write fails because the folder "none" doesn't exist, and the
  // program must not create it.
  const TRun missing = run({"--export", "none/out.png", "quor_a"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, QStringLiteral("quorvane-helper: none/out.png: cannot be written\n"));
  EXPECT_EQ(entries(), (QStringList{"out.pdf", "quor_a"}));
}

// An OUT that is there is kept, as --new and --import keep theirs, unless
// --force is given: then the picture takes its place.
TEST_F(Export, AnOutThatIsThereIsKeptWithoutForce) {
  put(QStringLiteral("quor_a"), puzzleFile(testPuzzle("basic-6x6-3"), gmDigits));
  // One name for each format, as the rule must hold whichever way the picture is written.
  for (const char* out : {"old.pdf", "old.svg", "old.png"}) {
    put(QString::fromUtf8(out), "the old picture");
    const TRun kept = run({"--export", out, "quor_a"});
    EXPECT_EQ(kept.exitCode, 1) << out;
    EXPECT_EQ(kept.err, QStringLiteral("quorvane-helper: %1: already exists; --force replaces it\n").arg(out));
    EXPECT_EQ(readFileBytes(path(QString::fromUtf8(out))), QByteArray("the old picture")) << out;
    const TRun replaced = run({"--export", out, "quor_a", "--force"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    // It is enough that the bytes changed; what a picture shows is checked by the tests above.
    EXPECT_NE(readFileBytes(path(QString::fromUtf8(out))), QByteArray("the old picture")) << out;
  }
}

// An OUT that is one of the puzzle files read, by the same name, another
// name, a symbolic link or a hard link, is a wrong command line: nothing is
// written and the puzzle file stays whole.
TEST_F(Export, NeverOverAPuzzleFileItReads) {
  const QByteArray puzzle = puzzleFile(testPuzzle("basic-6x6-3"), gmDigits);
  put(QStringLiteral("quor_a.pdf"), puzzle);
  put(QStringLiteral("quor_b"), puzzle);
  // The folder must exist for "sub/../quor_a.pdf" to lead anywhere, since the system looks up
  // "sub" before it goes back.
  QDir(dir_.path()).mkdir(QStringLiteral("sub"));
  ASSERT_TRUE(QFile::link(QStringLiteral("quor_a.pdf"), path(QStringLiteral("link.pdf"))));
  // A hard link is a second name for the same file with no path leading back to the first, so
  // comparing resolved paths can't reveal it; the files themselves have to be compared.
  ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("quor_a.pdf"))).constData(),
                   QFile::encodeName(path(QStringLiteral("hard.pdf"))).constData()),
            0);
  const QStringList before = entries();
  for (const char* out : {"quor_a.pdf", "./quor_a.pdf", "sub/../quor_a.pdf", "link.pdf", "hard.pdf"}) {
    // The puzzle that OUT would overwrite comes second, so a check of the first PATH alone would
    // miss it.
    const TRun result = run({"--export", out, "quor_b", "quor_a.pdf"});
    EXPECT_EQ(result.exitCode, 2) << out;
    EXPECT_EQ(result.err, QStringLiteral("quorvane-helper: OUT \"%1\" is one of the puzzle files to read; give "
                                         "another OUT (see --help)\n")
                              .arg(QString::fromUtf8(out)));
    QFile file(path(QStringLiteral("quor_a.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), puzzle) << out;
    EXPECT_EQ(entries(), before) << out;
  }
  // The same puzzles with a different OUT are accepted, which shows that the refusals came from
  // OUT and not from the files.
  EXPECT_EQ(run({"--export", "other.pdf", "quor_b", "quor_a.pdf"}).exitCode, 0);
}

// A FIFO as OUT, also through a link, is not written over: the picture
// "cannot be written", and the FIFO stays; --new, even with --force, alike.
TEST_F(Export, AFifoIsNotWrittenOver) {
  put(QStringLiteral("quor_a"), puzzleFile(testPuzzle("basic-6x6-3"), gmDigits));
  // Nothing reads from this FIFO, so a program that simply opened it for writing would block until
  // runProgram's timeout.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.pdf"))).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("pipe.pdf"), path(QStringLiteral("quor_link.pdf"))));
  const QStringList before = entries();
  for (const char* out : {"pipe.pdf", "quor_link.pdf"}) {
    // With --force the refusal can't be the one for an OUT that already exists; it has to come
    // from the kind of file.
    const TRun result = run({"--export", out, "quor_a", "--force"});
    EXPECT_EQ(result.exitCode, 1) << out;
    EXPECT_EQ(result.err, QStringLiteral("quorvane-helper: %1: cannot be written\n").arg(QString::fromUtf8(out)));
  }
  // --new puts quor_ in front of "link.pdf", which makes it the link to the FIFO created above.
  const TRun made = run({"--new", "basic", "--seed", "1", "--force", "link.pdf"});
  EXPECT_EQ(made.exitCode, 1);
  EXPECT_EQ(made.err, QStringLiteral("quorvane-helper: quor_link.pdf: schrijffout\n"));
  EXPECT_EQ(entries(), before);
  struct stat info {};
  // lstat looks at pipe.pdf itself without following a link, so a FIFO replaced by a link to
  // something else would be noticed.
  ASSERT_EQ(::lstat(QFile::encodeName(path(QStringLiteral("pipe.pdf"))).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
