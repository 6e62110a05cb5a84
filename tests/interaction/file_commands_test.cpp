// The "save" and "open" buttons as the user meets them: the messages of every
// outcome, what a failed or cancelled command leaves alone, the caption, the
// mode and the board that a good open brings back, the board refitted and
// redrawn for the loaded size, and the name rule. The dialogs are answered by
// a chooser; no real dialog is ever shown.
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "file_test_util.h"
#include "puzzle_states.h"
#include "window_fixture.h"

namespace {

const char* const sixBySix = "basic-6x6-1";  // a hint is found at every step
const char* const fifteenByTen = "deep-15x10-1";

// The bytes of a file of the puzzle id in mode m, the board as it stands at that
// stage (play mode with some digits played and some options struck out); the
// model the window shows is left as it was.
QByteArray puzzleFile(const char* id, TGameMode m) {
  TFileImage image;
  encodeImage(image, puzzleState(testPuzzle(id), m).board, m);
  return imageBytes(image);
}

// Everything of the window and the program's state that a command can change,
// but the message line.
struct WindowState {
  ModelSnapshot model;
  QString caption, width, height;
  bool gridPressed, digitPressed, playPressed, sizeEnabled, optionsTicked;
  QRect board;
  QImage boardImage, windowImage;
  bool repaintPending;
  std::uint8_t cursor, marks, pending, hints, hover, hoverDigit;

  static WindowState now() {
    WindowState s;
    s.model = takeSnapshot(game());
    s.caption = Form1->windowTitle();
    s.width = Form1->StaticText1->text();
    s.height = Form1->StaticText2->text();
    s.gridPressed = Form1->gridBtn->isPressed();
    s.digitPressed = Form1->digitBtn->isPressed();
    s.playPressed = Form1->playBtn->isPressed();
    s.sizeEnabled = Form1->hplusBtn->isEnabled();
    s.optionsTicked = Form1->CheckBox1->isChecked();
    s.board = Form1->PaintBox1->geometry();
    s.boardImage = Form1->PaintBox1->image().copy();
    s.windowImage = Form1->Canvas()->image()->copy();
    s.repaintPending = Form1->PaintBox1->repaintPending();
    s.cursor = game().cursorCell();
    s.marks = formState().marksShown;
    s.pending = game().pendingHint();
    s.hints = game().hintCount();
    s.hover = formState().hoverCell;
    s.hoverDigit = formState().hoverOption;
    return s;
  }
};

void expectSameWindow(const WindowState& before, const WindowState& after) {
  EXPECT_EQ(snapshotDifference(before.model, after.model), "");
  EXPECT_EQ(after.caption, before.caption);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(after.gridPressed, before.gridPressed);
  EXPECT_EQ(after.digitPressed, before.digitPressed);
  EXPECT_EQ(after.playPressed, before.playPressed);
  EXPECT_EQ(after.sizeEnabled, before.sizeEnabled);
  EXPECT_EQ(after.optionsTicked, before.optionsTicked);
  EXPECT_EQ(after.board, before.board);
  EXPECT_TRUE(after.boardImage == before.boardImage) << "the board was drawn on";
  EXPECT_TRUE(after.windowImage == before.windowImage) << "the window was drawn on";
  EXPECT_EQ(after.repaintPending, before.repaintPending);
  EXPECT_EQ(after.cursor, before.cursor);
  EXPECT_EQ(after.marks, before.marks);
  EXPECT_EQ(after.pending, before.pending);
  EXPECT_EQ(after.hints, before.hints);
  EXPECT_EQ(after.hover, before.hover);
  EXPECT_EQ(after.hoverDigit, before.hoverDigit);
}

// ---------------------------------------------------------------------------
// The picture of the board against the state

// Every board cell shows what the state holds: its walls, its digit in the
// colour of its kind or else its options (when "opties" is ticked outside
// grid mode), the cursor frame on the cursor's cell only, no red circle.
void expectBoardShowsTheState() {
  ASSERT_EQ(Form1->PaintBox1->image().size(), Form1->PaintBox1->size());
  for (int n = 1; n <= game().boardCells(); ++n) ASSERT_EQ(game().cells()[n].mark, 0) << "cell " << n;
  EXPECT_EQ(WindowTest::boardPictureFault(), "");
}

// ---------------------------------------------------------------------------
// The fixture: a folder of its own, and a chooser that answers each dialog
// with the next answer given (a file name in the folder, or a cancel).

class FileCommandTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    TFileDialog::setChooser([this](TFileDialog::Kind kind, QString& fileName) {
      shown.push_back({kind, fileName});
      if (answers.empty()) {
        ADD_FAILURE() << "a dialog that the test did not expect";
        return false;
      }
      const std::optional<QString> answer = answers.front();
      answers.pop_front();
      if (!answer) return false;
      fileName = path(*answer);
      return true;
    });
  }

  void TearDown() override {
    TFileDialog::setChooser(nullptr);
    EXPECT_TRUE(answers.empty()) << "a dialog the test expected was not shown";
    WindowTest::TearDown();
  }

 public:
  QString path(const QString& name) const { return dir_.filePath(name); }
  void put(const QString& name, const QByteArray& bytes) const { writeFileBytes(path(name), bytes); }

  // "save" or "open" clicked, the dialog answered with a name in the folder,
  // or cancelled (no name).
  void save(std::optional<QString> name) {
    answers.push_back(std::move(name));
    click(Form1->storeBtn);
  }
  void open(std::optional<QString> name) {
    answers.push_back(std::move(name));
    click(Form1->loadBtn);
  }

  // Saves the board as "round", puts another one in its place and opens the
  // file again; gives the model as it was saved. The other board is a 15 x 10
  // puzzle, opened and asked for a hint, then emptied by "rooster" and
  // cleared of its inner walls, so that "cijfers" circles every cell: its
  // size, group tables and circles stand when the file is opened, and so
  // does the hint count.
  ModelSnapshot saveAndReopen() {
    const ModelSnapshot saved = takeSnapshot(game());
    save(QString("round"));
    EXPECT_EQ(message(), "puzzle opgeslagen");
    put("quor_other", puzzleFile(fifteenByTen, gmPlay));
    open(QString("quor_other"));
    click(Form1->hintBtn);
    click(Form1->gridBtn);
    // While circles are thought to be shown, the first clear only takes them away.
    click(Form1->clearBtn);
    if (!message().isEmpty()) click(Form1->clearBtn);
    EXPECT_EQ(message(), "");
    click(Form1->digitBtn);
    EXPECT_EQ(game().boardCells(), 150);
    EXPECT_EQ(game().cells()[150].mark, 1);
    EXPECT_GT(game().hintCount(), 0);
    Form1->PaintBox1->repaintNow();
    open(QString("quor_round"));
    EXPECT_EQ(Form1->windowTitle(), "quorvane-helper:quor_round");
    return saved;
  }

  struct Shown {
    TFileDialog::Kind kind;
    QString fileName;  // the dialog's name when it was shown
  };
  std::deque<std::optional<QString>> answers;
  std::vector<Shown> shown;

 private:
  QTemporaryDir dir_;
};

// Every field of every board cell as saved, but mark, which a load sets to 0.
void expectCellsAsSavedButMark(const ModelSnapshot& saved) {
  ASSERT_EQ(game().gridWidth(), saved.board.width);
  ASSERT_EQ(game().gridHeight(), saved.board.height);
  EXPECT_EQ(game().gameMode(), saved.mode);
  for (int n = 1; n <= game().boardCells(); ++n) {
    const TCell& a = game().cells()[n];
    const TCell& e = saved.board.cells[n];
    EXPECT_EQ(a.kind, e.kind) << "cell " << n;
    EXPECT_EQ(a.digit, e.digit) << "cell " << n;
    EXPECT_EQ(a.options, e.options) << "cell " << n;
    EXPECT_EQ(a.group, e.group) << "cell " << n;
    EXPECT_EQ(a.walls, e.walls) << "cell " << n;
    EXPECT_EQ(a.mark, 0) << "cell " << n;
  }
}

// The group tables as the tracing made them before the save.
void expectTablesAsSaved(const ModelSnapshot& saved) {
  EXPECT_EQ(game().groupCount(), saved.board.groupCount);
  const TBoard& b = game().board();
  EXPECT_EQ(std::memcmp(b.groupSize, saved.board.groupSize, sizeof b.groupSize), 0);
  EXPECT_EQ(std::memcmp(b.groupMembers, saved.board.groupMembers, sizeof b.groupMembers), 0);
}

void expectSizeButtons(bool enabled) {
  for (TSpeedButton* b : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn})
    EXPECT_EQ(b->isEnabled(), enabled);
}

// ---------------------------------------------------------------------------
// Commands that fail or are cancelled: only the message line changes.

struct FailCase {
  std::string name;
  std::function<void(FileCommandTest&)> act;
  std::optional<QString> message;  // none: the message line stays as it was
};

std::ostream& operator<<(std::ostream& out, const FailCase& c) { return out << c.name; }

QByteArray goodFile() { return puzzleFile(sixBySix, gmPlay); }

const FailCase failCases[] = {
    {"SaveCancelled", [](FileCommandTest& t) { t.save(std::nullopt); }, "puzzel niet opgeslagen"},
    {"SaveIntoMissingFolder", [](FileCommandTest& t) { t.save(QString("nowhere/test")); }, "schrijffout"},
    {"OpenCancelled", [](FileCommandTest& t) { t.open(std::nullopt); }, std::nullopt},
    {"OpenMissing", [](FileCommandTest& t) { t.open(QString("quor_missing")); }, "file niet gevonden"},
    {"OpenWithoutPrefix",
     [](FileCommandTest& t) {
       t.put("test", goodFile());
       t.open(QString("test"));
     },
     "foute filename"},
    {"OpenShort",
     [](FileCommandTest& t) {
       t.put("quor_short", goodFile().left(607));
       t.open(QString("quor_short"));
     },
     "leesfout"},
    {"OpenWrongId",
     [](FileCommandTest& t) {
       QByteArray b = goodFile();
       b[0] = 'Q';
       t.put("quor_id", b);
       t.open(QString("quor_id"));
     },
     "foute file ID"},
    {"OpenDamaged",
     [](FileCommandTest& t) {
       QByteArray b = goodFile();
       b[5] = 16;  // width 16
       t.put("quor_damaged", b);
       t.open(QString("quor_damaged"));
     },
     "foute inhoud"},
};

class FileCommandFails : public FileCommandTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FileCommandFails, ShowsItsMessageAndChangesNothingElse) {
  // A loaded 15 x 10 puzzle in play mode with options shown and a hint pending.
  put("quor_before", puzzleFile(fifteenByTen, gmPlay));
  open(QString("quor_before"));
  ASSERT_EQ(game().gameMode(), gmPlay);
  tick(Form1->CheckBox1);
  click(Form1->hintBtn);
  ASSERT_NE(game().pendingHint(), hkNone) << message().toStdString();
  Form1->PaintBox1->repaintNow();
  const QString messageBefore = message();
  const WindowState before = WindowState::now();

  GetParam().act(*this);

  EXPECT_EQ(message(), GetParam().message.value_or(messageBefore));
  expectSameWindow(before, WindowState::now());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FileCommandFails, ::testing::ValuesIn(failCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Save and open again, in each mode

TEST_F(FileCommandTest, PlayModeComesBackWithStruckOutOptions) {
  const TestPuzzle& p = testPuzzle(sixBySix);
  enterPuzzle(p);
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  // Some digits played, and options struck out with the right button: in the
  // first four empty cells with three or more, the highest that is not the
  // solution's digit.
  int played = 0;
  for (int n = 1; n <= game().boardCells() && played < 3; ++n) {
    if (game().cells()[n].digit != 0) continue;
    cursorTo(n);
    type(char('0' + p.solution[std::size_t(n - 1)]));
    ASSERT_EQ(game().cells()[n].kind, dkPlayed);
    ++played;
  }
  tick(Form1->CheckBox1);
  int struck = 0;
  for (int n = 1; n <= game().boardCells() && struck < 4; ++n) {
    const TCell& c = game().cells()[n];
    if (c.digit != 0 || countDigits(c.options) < 3) continue;
    int d = 5;
    while (!(c.options & (1 << d)) || d == p.solution[std::size_t(n - 1)]) --d;
    const TRect32& r = optionRect[d];
    const QPoint inside = at(n, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    hover(inside);
    click(inside, Qt::RightButton);
    ASSERT_FALSE(game().cells()[n].options & (1 << d)) << n;
    ++struck;
  }
  ASSERT_EQ(struck, 4);
  click(Form1->hintBtn);
  ASSERT_EQ(game().hintCount(), 1);

  const ModelSnapshot saved = saveAndReopen();
  expectCellsAsSavedButMark(saved);
  EXPECT_EQ(message(), "zoek oplossing..");
  EXPECT_TRUE(Form1->playBtn->isPressed());
  EXPECT_FALSE(Form1->gridBtn->isPressed());
  EXPECT_EQ(game().hintCount(), 0);
  expectSizeButtons(false);
  EXPECT_EQ(Form1->StaticText1->text(), "6");
  EXPECT_EQ(Form1->StaticText2->text(), "6");
  Form1->PaintBox1->repaintNow();
  expectBoardShowsTheState();

  // The group tables are back, and the hints work on the loaded board.
  expectTablesAsSaved(saved);
  click(Form1->hintBtn);
  EXPECT_TRUE(message().startsWith("enkele optie ") || message().startsWith("enige veld voor optie "))
      << message().toStdString();
  EXPECT_EQ(game().hintCount(), 1);
}

TEST_F(FileCommandTest, DigitsModeComesBackWithTheCursorOnCell1) {
  enterPuzzle(testPuzzle(sixBySix));
  tick(Form1->CheckBox1);
  cursorTo(20);
  const ModelSnapshot saved = saveAndReopen();
  expectCellsAsSavedButMark(saved);
  EXPECT_EQ(message(), "cijfers toevoegen(?), klik PLAY");
  EXPECT_TRUE(Form1->digitBtn->isPressed());
  EXPECT_EQ(game().cursorCell(), 1);
  expectSizeButtons(false);
  expectTablesAsSaved(saved);
  Form1->PaintBox1->repaintNow();
  expectBoardShowsTheState();
  click(Form1->playBtn);
  EXPECT_EQ(game().gameMode(), gmPlay);
}

TEST_F(FileCommandTest, GridModeComesBackWithoutCursorOrCircles) {
  // The puzzle's walls, less one side between two groups that together have
  // more than five cells: "cijfers" refuses the grid and circles the group.
  enterPuzzle(testPuzzle(sixBySix));
  int cell = 0;
  bool right = false;
  for (int n = 1; n <= game().boardCells() && cell == 0; ++n) {
    const int g = game().cells()[n].group;
    if (n % game().gridWidth() != 0 && game().cells()[n + 1].group != g &&
        game().board().groupSize[g] + game().board().groupSize[game().cells()[n + 1].group] > 5) {
      cell = n;
      right = true;
    } else if (n + game().gridWidth() <= game().boardCells() && game().cells()[n + game().gridWidth()].group != g &&
               game().board().groupSize[g] + game().board().groupSize[game().cells()[n + game().gridWidth()].group] >
                   5) {
      cell = n;
    }
  }
  ASSERT_NE(cell, 0);
  click(Form1->gridBtn);
  if (right) {
    drag(at(cell, 30, 20), at(cell, 45, 20), Qt::RightButton);
  } else {
    drag(at(cell, 24, 30), at(cell, 24, 45), Qt::RightButton);
  }
  click(Form1->digitBtn);
  ASSERT_EQ(message(), "fout: groep > 5");
  ASSERT_EQ(game().cells()[cell].mark, 1);

  const ModelSnapshot saved = saveAndReopen();
  expectCellsAsSavedButMark(saved);
  EXPECT_EQ(saved.board.cells[cell].walls & (right ? wallRight : wallBottom), 0);
  EXPECT_EQ(message(), "teken lijnen, klik DIGIT");
  EXPECT_TRUE(Form1->gridBtn->isPressed());
  EXPECT_EQ(game().cursorCell(), 0);
  expectSizeButtons(true);
  Form1->PaintBox1->repaintNow();
  expectBoardShowsTheState();
  // The size buttons work on the loaded grid.
  tapSizeButton(Form1->hminBtn);
  EXPECT_EQ(game().gridWidth(), 5);
  EXPECT_EQ(Form1->StaticText1->text(), "5");
}

TEST_F(FileCommandTest, SolvedModeComesBackSolved) {
  const TestPuzzle& p = testPuzzle(sixBySix);
  enterPuzzle(p);
  click(Form1->playBtn);
  typeSolution(p);
  ASSERT_EQ(game().gameMode(), gmSolved);
  const ModelSnapshot saved = saveAndReopen();
  expectCellsAsSavedButMark(saved);
  // The hint count is not the file's: the message counts what was asked for before.
  EXPECT_TRUE(message().startsWith("Puzzel is opgelost. Gefeliciteerd !")) << message().toStdString();
  expectTablesAsSaved(saved);
}

// ---------------------------------------------------------------------------
// The board after a good open

TEST_F(FileCommandTest, SmallerPuzzleShrinksAndCentresTheBoard) {
  put("quor_six", puzzleFile(sixBySix, gmDigits));
  tick(Form1->CheckBox1);
  // The 15 x 10 board of the start, with its frame one pixel outside it.
  const QRect old = Form1->PaintBox1->geometry().adjusted(-1, -1, 1, 1);
  ASSERT_EQ(Form1->Canvas()->image()->pixelColor(old.topLeft()), clBlack);

  open(QString("quor_six"));
  const QRect board = Form1->PaintBox1->geometry();
  EXPECT_EQ(board, QRect(223, 215, 289, 289));
  EXPECT_EQ(Form1->StaticText1->text(), "6");
  EXPECT_EQ(Form1->StaticText2->text(), "6");
  const QImage& window = *Form1->Canvas()->image();
  const QRect ring = board.adjusted(-1, -1, 1, 1);
  auto onRing = [](const QRect& r, int x, int y) {
    return r.contains(x, y) && (x == r.left() || x == r.right() || y == r.top() || y == r.bottom());
  };
  for (int y = old.top(); y <= old.bottom(); ++y)
    for (int x = old.left(); x <= old.right(); ++x) {
      if (onRing(ring, x, y)) {
        ASSERT_EQ(window.pixelColor(x, y), clBlack) << x << "," << y;
      } else if (onRing(old, x, y)) {
        ASSERT_EQ(window.pixelColor(x, y), clBtnFace()) << x << "," << y;
      }
    }

  ASSERT_TRUE(Form1->PaintBox1->repaintPending());
  Form1->PaintBox1->repaintNow();
  EXPECT_EQ(game().cursorCell(), 1);
  expectBoardShowsTheState();
}

// In play and solved mode the cursor stays where it was, unless that cell
// lies beyond the loaded board: then it moves to cell 1.
TEST_F(FileCommandTest, CursorBeyondTheLoadedBoardMovesToCell1) {
  struct Case {
    TGameMode mode;
    int cursorBefore, cursorAfter;
  };
  const Case cases[] = {{gmPlay, 140, 1}, {gmSolved, 37, 1}, {gmPlay, 36, 36}, {gmSolved, 20, 20}};
  put("quor_big", puzzleFile(fifteenByTen, gmPlay));
  put("quor_play", puzzleFile(sixBySix, gmPlay));
  put("quor_solved", puzzleFile(sixBySix, gmSolved));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.cursorBefore));
    open(QString("quor_big"));
    ASSERT_EQ(game().gameMode(), gmPlay);
    click(at(c.cursorBefore, 24, 24));
    ASSERT_EQ(game().cursorCell(), c.cursorBefore);
    open(QString(c.mode == gmPlay ? "quor_play" : "quor_solved"));
    ASSERT_EQ(game().gameMode(), c.mode);
    EXPECT_EQ(game().cursorCell(), c.cursorAfter);
    Form1->PaintBox1->repaintNow();
    expectBoardShowsTheState();
  }
}

TEST_F(FileCommandTest, OpenDropsAPendingHintAndTheFramedOption) {
  put("quor_p", puzzleFile(sixBySix, gmPlay));
  open(QString("quor_p"));
  tick(Form1->CheckBox1);
  click(Form1->hintBtn);
  ASSERT_TRUE(game().pendingHint() == hkSingleOption || game().pendingHint() == hkOnlyCell);
  const TDigitHint shown = game().pendingHint() == hkSingleOption ? game().singleHint() : game().onlyCellHint();
  const QString hintMessage = message();
  // An option of another empty cell framed under the mouse.
  int framed = 0;
  for (int n = 1; n <= game().boardCells() && framed == 0; ++n)
    if (n != shown.cell && game().cells()[n].digit == 0 && (game().cells()[n].options & 2)) framed = n;
  ASSERT_NE(framed, 0);
  hover(at(framed, 9, 12));
  ASSERT_EQ(formState().hoverCell, framed);
  ASSERT_EQ(formState().hoverOption, 1);

  open(QString("quor_p"));
  EXPECT_EQ(game().pendingHint(), hkNone);
  EXPECT_EQ(formState().hoverCell, 0);
  // A press that is neither on an option nor on a centre places nothing.
  click(at(framed, 24, 44));
  EXPECT_EQ(game().cells()[framed].digit, 0);
  // The next click on "hint" shows the hint again instead of carrying it out.
  click(Form1->hintBtn);
  EXPECT_EQ(message(), hintMessage);
  EXPECT_EQ(game().cells()[shown.cell].digit, 0);
  EXPECT_EQ(game().cursorCell(), shown.cell);
  EXPECT_EQ(game().hintCount(), 1);
}

// The caption names the loaded file until grid or digits mode is entered.
TEST_F(FileCommandTest, CaptionNamesTheLoadedFile) {
  put("quor_p", puzzleFile(sixBySix, gmPlay));
  put("quor_g", puzzleFile(sixBySix, gmGrid));
  put("quor_s", puzzleFile(sixBySix, gmSolved));

  open(QString("quor_p"));
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper:quor_p");
  click(Form1->clearBtn);  // back to the start of play mode
  ASSERT_EQ(message(), "zoek oplossing..");
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper:quor_p");
  click(Form1->digitBtn);
  ASSERT_EQ(game().gameMode(), gmDigits);
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper");

  open(QString("quor_p"));
  click(Form1->gridBtn);
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper");

  open(QString("quor_g"));
  ASSERT_EQ(game().gameMode(), gmGrid);
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper:quor_g");
  open(QString("quor_s"));
  ASSERT_EQ(game().gameMode(), gmSolved);
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper:quor_s");
}

// Saving "test" writes quor_test, and both dialogs start from the name they
// had last.
TEST_F(FileCommandTest, NameRuleAndTheDialogsLastNames) {
  save(QString("test"));
  EXPECT_EQ(message(), "puzzle opgeslagen");
  EXPECT_EQ(QFileInfo(path("quor_test")).size(), 608);
  EXPECT_FALSE(QFileInfo::exists(path("test")));
  EXPECT_EQ(Form1->SaveDialog1->FileName, path("quor_test"));
  save(std::nullopt);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].kind, TFileDialog::Save);
  EXPECT_EQ(shown[1].fileName, path("quor_test"));

  open(QString("quor_test"));
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper:quor_test");
  open(std::nullopt);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2].kind, TFileDialog::Open);
  EXPECT_EQ(shown[2].fileName, "") << "the open dialog has a name of its own";
  EXPECT_EQ(shown[3].fileName, path("quor_test"));
}

}  // namespace
