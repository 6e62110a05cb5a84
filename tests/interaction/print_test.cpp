// Ctrl+P: the print dialog in every mode, the board printed to a PDF file as
// it stands, as a printed puzzle looks, and nothing else changed; a
// cancelled dialog changes nothing.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "file_test_util.h"
#include "model_snapshot.h"
#include "paper_look.h"
#include "puzzle_states.h"
#include "window_fixture.h"

namespace {

QString runTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " failed";
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    setPrintChooser([this](QPrinter& printer) {
      ++shown_;
      docName_ = printer.docName();
      if (!accept_) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf());
      if (dialogMargin_ >= 0)
        printer.setPageMargins(QMarginsF(dialogMargin_, dialogMargin_, dialogMargin_, dialogMargin_),
                               QPageLayout::Millimeter);
      return true;
    });
  }
  void TearDown() override {
    setPrintChooser(nullptr);
    WindowTest::TearDown();
  }

  QString pdf() const { return dir_.filePath(QStringLiteral("printed.pdf")); }
  static void ctrlP(Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(Form1, Qt::Key_P, modifiers);
  }
  // The printed page as pixels, and its text.
  QImage page() const {
    const QString prefix = dir_.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", pdf(), prefix});
    return QImage(prefix + QStringLiteral(".png"));
  }
  QString text() const { return runTool(QStringLiteral("pdftotext"), {pdf(), "-"}); }

  QTemporaryDir dir_;
  bool accept_ = true;
  double dialogMargin_ = -1;  // the margins in mm that the dialog sets; none when negative
  int shown_ = 0;
  QString docName_;
};

// What the window shows and keeps, all of which printing leaves alone.
struct TShown {
  ModelSnapshot model;
  QImage window;
  QString message, caption;
  std::uint8_t cursor;

  static TShown now() {
    Form1->PaintBox1->repaintNow();
    return {takeSnapshot(game()), Form1->grab().toImage(), Form1->msglabel->text(), Form1->windowTitle(),
            game().cursorCell()};
  }
  bool operator==(const TShown& o) const {
    return model == o.model && window == o.window && message == o.message && caption == o.caption &&
           cursor == o.cursor;
  }
};

// In each mode, with the option digits, the cursor, a hint's frames or red
// circles on the window: the page shows the board as printed, and the window
// is as it was.
TEST_F(PrintTest, EveryModePrintsTheBoardAsItStands) {
  const struct {
    TGameMode mode;
    const char* name;
  } modes[] = {{gmGrid, "grid"}, {gmDigits, "digits"}, {gmPlay, "play"}, {gmSolved, "solved"}};
  tick(Form1->CheckBox1);
  for (const auto& m : modes) {
    SCOPED_TRACE(m.name);
    click(Form1->gridBtn);
    enterPuzzle(testPuzzle("basic-6x6-3"));
    if (m.mode == gmGrid) click(Form1->gridBtn);
    if (m.mode >= gmPlay) click(Form1->playBtn);
    if (m.mode == gmPlay) {
      click(Form1->hintBtn);  // a hint shown: cursor moved, perhaps frames
      click(Form1->hintBtn);
    }
    if (m.mode == gmSolved) typeSolution(testPuzzle("basic-6x6-3"));
    ASSERT_EQ(game().gameMode(), m.mode);
    key(Qt::Key_Right);  // any key drops a pending hint; Ctrl+P is a key like any other
    const TShown before = TShown::now();
    QFile::remove(pdf());

    ctrlP();
    EXPECT_TRUE(TShown::now() == before) << "printing changed the window";
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {pdf()}).contains(QRegularExpression("Pages: +1\n")));
    EXPECT_EQ(paperLookFault(page(), game().board()), "");
    EXPECT_TRUE(text().contains(QStringLiteral("6x6")));
  }
  EXPECT_EQ(shown_, 4);
}

// Printing to a PDF file proposes the folder and name of the puzzle file
// just saved: the desktop's dialog holds it in its file field when it opens.
TEST_F(PrintTest, PrintingToPdfProposesThePuzzlesFolderAndName) {
  answerDialogsWith(dir_.filePath(QStringLiteral("quor_proposed")));
  click(Form1->storeBtn);
  ASSERT_EQ(message(), QStringLiteral("puzzle opgeslagen"));
  EXPECT_EQ(pdfProposal(), dir_.filePath(QStringLiteral("quor_proposed.pdf")));
  setPrintChooser(nullptr);
  QString proposed = QStringLiteral("no dialog");
  int looks = 0;
  std::function<void()> look = [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (++looks < 500) QTimer::singleShot(10, look);
      return;
    }
    const auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    proposed = field ? field->text() : QStringLiteral("no file field");
    dialog->reject();
  };
  QTimer::singleShot(0, look);
  ctrlP();
  EXPECT_EQ(proposed, dir_.filePath(QStringLiteral("quor_proposed.pdf")));
}

TEST_F(PrintTest, CancellingTheDialogChangesNothing) {
  enterPuzzle(testPuzzle("basic-6x6-1"));
  accept_ = false;
  const TShown before = TShown::now();
  ctrlP();
  EXPECT_EQ(shown_, 1);
  EXPECT_TRUE(TShown::now() == before);
  EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(PrintTest, OnlyCtrlPPrints) {
  for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::ShiftModifier | Qt::ControlModifier,
                                        Qt::AltModifier | Qt::ControlModifier}) {
    ctrlP(m);
  }
  EXPECT_EQ(shown_, 0);
  ctrlP(Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(shown_, 1);
}

// The caption names the file the board was last opened from or saved to,
// and the size for a board without one, also after a new puzzle.
TEST_F(PrintTest, TheCaptionNamesTheFileOrTheSize) {
  const QString opened = dir_.filePath(QStringLiteral("quor_opened"));
  TFileImage image;
  encodeImage(image, puzzleState(testPuzzle("basic-8x8-1"), gmDigits).board, gmDigits);
  writeFileBytes(opened, imageBytes(image));

  QString expected = QStringLiteral("15x10");
  const auto printedCaption = [&] {
    QFile::remove(pdf());
    ctrlP();
    EXPECT_EQ(docName_, expected);
    return text().contains(expected);
  };
  EXPECT_TRUE(printedCaption());
  TFileDialog::setChooser([&](TFileDialog::Kind kind, QString& fileName) {
    fileName = kind == TFileDialog::Open ? opened : dir_.filePath(QStringLiteral("saved"));
    return true;
  });
  click(Form1->loadBtn);
  expected = QStringLiteral("quor_opened");
  EXPECT_TRUE(printedCaption());
  click(Form1->storeBtn);
  TFileDialog::setChooser({});
  expected = QStringLiteral("quor_saved");
  EXPECT_TRUE(printedCaption());
  click(Form1->gridBtn);
  setPuzzleSeedSource([] { return 3; });
  newPuzzleKeys(false);
  setPuzzleSeedSource(nullptr);
  ASSERT_EQ(game().gameMode(), gmPlay);
  expected = QStringLiteral("8x8");
  EXPECT_TRUE(printedCaption());
  EXPECT_EQ(paperLookFault(page(), game().board()), "");
}

// The board stays inside the paper's margins: at least the 15 mm that the
// command line's PDF keeps, as the dialog leaves them or when it asks for
// none, and wider ones where the dialog asks for them; a board of the full
// width fills the width between them.
TEST_F(PrintTest, TheBoardKeepsTheMarginsOfTheExportOrTheDialogsWiderOnes) {
  enterPuzzle(testPuzzle("basic-15x10-1"));
  const struct {
    double asked, kept;  // in mm
  } cases[] = {{-1, 15}, {0, 15}, {5, 15}, {30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    dialogMargin_ = c.asked;
    QFile::remove(pdf());
    ctrlP();
    const QImage printed = page();
    ASSERT_FALSE(printed.isNull());
    TPaperRead read;
    ASSERT_TRUE(readPaperBoard(printed, read));
    // Pixels at 100 dots an inch, give or take the half border the board is
    // measured from and a pixel of rounding.
    const double kept = c.kept / 25.4 * 100, slack = read.border / 2 + 1.5;
    EXPECT_NEAR(read.board.left(), kept, slack);
    EXPECT_NEAR(printed.width() - read.board.right(), kept, slack);
    EXPECT_GE(read.board.top(), kept - slack);
    EXPECT_EQ(paperLookFault(printed, game().board()), "");
  }
}

}  // namespace
