// The main window: its controls as laid out, the window's own settings, keys,
// the window operations, and the program's start without a display.
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "keys.h"
#include "ui_fixture.h"

namespace {

// Checks the main window as it stands after its start, the translation of keys, and the program
// started without a display. FormTest gives each form test a new Form1 on reset state, and most of
// these tests read properties without showing the window; those on position and focus show it
// first and wait. The key tests need no window: they pass Qt keys through translateKey and on to
// undoKeyOf. The program test starts a separate process and judges it by its exit and its output.
TColor windowText() { return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText); }

// Every control of the window but the board, in declaration order.
std::vector<QWidget*> controlsOf(TForm1* f) {
  // The order matters to the overlap test, which looks up pairs in list order: StaticText1 and
  // StaticText2 must stay ahead of the plus and minus buttons, or the allowed pairs would not be
  // found.
  return {f->loadBtn,  f->storeBtn, f->gridBtn, f->playBtn,    f->StaticText1, f->Label1,     f->StaticText2,
          f->Label2,   f->hplusBtn, f->hminBtn, f->vplusBtn,   f->vminBtn,     f->msglabel,   f->CheckBox1,
          f->clearBtn, f->hintBtn,  f->helpBtn, f->warningbox, f->digitBtn,    f->optresetBtn};
}

// What no single row of the layout says: the controls lie inside the client
// area, apart from one another, and none takes the focus.
TEST_F(FormTest, ControlsLieInsideTheWindowApartAndTakeNoFocus) {
  TForm1* f = Form1;
  std::vector<QWidget*> all = controlsOf(f);
  all.push_back(f->PaintBox1);
  // The board fits with room to spare: from 8 and 128 with 721 x 481 pixels it ends at x 728 and y
  // 608.
  const QRect client(0, 0, 746, 664);
  for (QWidget* w : all) {
    ASSERT_NE(w, nullptr);
    // Names the control in the message of a failed check, as the loop alone would not tell which
    // one it was.
    SCOPED_TRACE(w->metaObject()->className() + std::string(" at ") + std::to_string(w->x()) + "," +
                 std::to_string(w->y()));
    EXPECT_EQ(w->parentWidget(), Form1);
    EXPECT_TRUE(client.contains(w->geometry())) << "inside the client area";
    EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << "no control takes the focus, none is a tab stop";
    EXPECT_TRUE(w->isEnabled());
  }
  // The size displays touch their plus and minus buttons with one pixel
  // column: the displays are 73 wide from 8 and 160, the buttons stand at 80
  // and 232. Nothing else overlaps.
  const std::set<std::pair<QWidget*, QWidget*>> touching = {{f->StaticText1, f->hplusBtn},
                                                            {f->StaticText1, f->hminBtn},
                                                            {f->StaticText2, f->vplusBtn},
                                                            {f->StaticText2, f->vminBtn}};
  // Each pair is visited once, with i before j. The board was added last, so it stands at index 20
  // in the messages.
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      // The operator & gives the common rectangle, which is empty when the two controls do not
      // meet.
      const QRect overlap = all[i]->geometry() & all[j]->geometry();
      if (touching.count({all[i], all[j]})) {
        EXPECT_EQ(overlap.width(), 1) << i << " and " << j;
        EXPECT_GT(overlap.height(), 0) << i << " and " << j;
      } else {
        EXPECT_TRUE(overlap.isEmpty()) << "controls " << i << " and " << j << " overlap";
      }
    }
  }
}

// A few controls of each kind, checked against the layout; the fonts asked
// for are Arial of the pixel size that gives the layout's character height.
TEST_F(FormTest, SpotChecksOfTheLayout) {
  TForm1* f = Form1;
  EXPECT_EQ(f->loadBtn->geometry(), QRect(8, 8, 57, 28));
  EXPECT_EQ(f->loadBtn->text(), "open");
  EXPECT_EQ(f->loadBtn->toolTip(), "open new game from disc");
  EXPECT_EQ(f->loadBtn->palette().color(QPalette::ButtonText), clBlue);
  EXPECT_EQ(f->loadBtn->font().family(), "Arial");
  EXPECT_EQ(f->loadBtn->font().pixelSize(), pixelSizeForCellHeight("Arial", 19));
  EXPECT_EQ(f->optresetBtn->geometry(), QRect(568, 64, 75, 28));
  EXPECT_EQ(f->optresetBtn->text(), "reset opts.");
  EXPECT_EQ(f->optresetBtn->palette().color(QPalette::ButtonText), clTeal);
  EXPECT_EQ(f->optresetBtn->font().pixelSize(), pixelSizeForCellHeight("Arial", 13));
  EXPECT_EQ(f->clearBtn->toolTip(), "") << "no pop-up hint";
  EXPECT_EQ(f->clearBtn->palette().color(QPalette::ButtonText), clRed);
  EXPECT_EQ(f->digitBtn->geometry(), QRect(240, 8, 73, 28));
  EXPECT_EQ(f->digitBtn->text(), "cijfers");
  EXPECT_EQ(f->digitBtn->toolTip(), "add new digits");
  EXPECT_EQ(f->playBtn->palette().color(QPalette::ButtonText), clBlack);
  EXPECT_EQ(f->vminBtn->geometry(), QRect(232, 88, 23, 22));
  EXPECT_EQ(f->vminBtn->text(), "-");
  EXPECT_TRUE(f->vminBtn->font().bold());
  EXPECT_EQ(f->vminBtn->font().pixelSize(), pixelSizeForCellHeight("Arial", 27, true));
  // This button has no colour of its own, so it must follow the palette's window text, unlike
  // playBtn, which is black by its own setting.
  EXPECT_EQ(f->vminBtn->palette().color(QPalette::ButtonText), windowText());
  EXPECT_EQ(f->StaticText1->geometry(), QRect(8, 72, 73, 25));
  EXPECT_EQ(f->StaticText1->text(), "15");
  EXPECT_TRUE(f->StaticText1->font().bold());
  EXPECT_EQ(f->StaticText2->text(), "10");
  EXPECT_EQ(f->StaticText2->palette().color(QPalette::WindowText), clBlack);
  EXPECT_EQ(f->Label2->geometry(), QRect(160, 56, 45, 15));
  EXPECT_EQ(f->Label2->text(), "vertikaal");
  EXPECT_FALSE(f->Label2->font().bold());
  EXPECT_EQ(f->warningbox->geometry(), QRect(320, 88, 145, 17));
  EXPECT_EQ(f->warningbox->text(), "waarschuwingen");
  EXPECT_EQ(f->warningbox->toolTip(), "show warnings");
  EXPECT_EQ(f->CheckBox1->palette().color(QPalette::WindowText), windowText());
  EXPECT_EQ(f->msglabel->geometry(), QRect(8, 624, 721, 25));
  EXPECT_EQ(f->msglabel->text(), "teken lijnen, klik DIGIT") << "set by the start in grid mode";

  // What each kind of control is like, for every control of the kind.
  for (QWidget* w : controlsOf(f)) {
    SCOPED_TRACE(w->metaObject()->className());
    EXPECT_EQ(w->font().family(), "Arial");
    // The casts sort the controls by kind; one that is none of these kinds gets only the font
    // check above.
    if (auto* b = qobject_cast<TButton*>(w)) {
      EXPECT_TRUE(b->icon().isNull());
      EXPECT_FALSE(b->autoDefault());
    } else if (auto* c = qobject_cast<TCheckBox*>(w)) {
      EXPECT_FALSE(c->isChecked());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(l->textFormat(), Qt::PlainText);
      EXPECT_FALSE(l->wordWrap());
      // Nested here because a static text must pass the label checks as well as these for its
      // sunken frame and centred text.
      if (qobject_cast<TStaticText*>(w)) {
        EXPECT_EQ(l->alignment(), Qt::AlignCenter);
        EXPECT_EQ(l->frameShadow(), QFrame::Sunken);
        EXPECT_NE(l->frameShape(), QFrame::NoFrame);
      }
    }
  }
}

TEST_F(FormTest, GroupsTagsWiringBoardDialogsAndTimer) {
  TForm1* f = Form1;
  // Groups, tags and pressed states.
  EXPECT_EQ(f->gridBtn->groupIndex(), 1);
  EXPECT_EQ(f->digitBtn->groupIndex(), 1);
  EXPECT_EQ(f->playBtn->groupIndex(), 1);
  EXPECT_TRUE(f->gridBtn->isPressed());
  EXPECT_FALSE(f->digitBtn->isPressed());
  EXPECT_FALSE(f->playBtn->isPressed());
  // The order of this array fixes the expected tags: hplusBtn 1, hminBtn 2, vplusBtn 3, vminBtn 4.
  const TSpeedButton* sizeButtons[] = {f->hplusBtn, f->hminBtn, f->vplusBtn, f->vminBtn};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sizeButtons[i]->Tag, i + 1);
    EXPECT_EQ(sizeButtons[i]->groupIndex(), 0);
    // Group 0 means no group, so these buttons spring back after a press instead of staying down
    // like the three mode buttons.
    EXPECT_FALSE(sizeButtons[i]->isCheckable());
    // A callback that is not set converts to false. This proves only that something is connected;
    // what the handlers do is not tested here.
    EXPECT_TRUE(sizeButtons[i]->onMouseDown && sizeButtons[i]->onMouseUp) << "size button " << i + 1 << " wired";
  }
  for (const TSpeedButton* b : {f->gridBtn, f->digitBtn, f->playBtn}) EXPECT_TRUE(b->onClick);
  EXPECT_TRUE(f->PaintBox1->onPaint && f->PaintBox1->onMouseDown && f->PaintBox1->onMouseMove &&
              f->PaintBox1->onMouseUp && f->PaintBox1->onMouseLeave);

  // The board at its layout place, the size of a 15 x 10 board.
  EXPECT_EQ(f->PaintBox1->geometry(), QRect(8, 128, 721, 481));
  EXPECT_EQ(f->PaintBox1->image().size(), QSize(721, 481));
  // The default font of the window, which the board keeps.
  EXPECT_EQ(Form1->font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(Form1->font().pixelSize(), pixelSizeForCellHeight(QStringLiteral("MS Sans Serif"), 11));

  // Dialogs and timer.
  EXPECT_EQ(f->OpenDialog1->kind(), TFileDialog::Open);
  EXPECT_EQ(f->SaveDialog1->kind(), TFileDialog::Save);
  EXPECT_TRUE(f->OpenDialog1->FileName.isEmpty());
  EXPECT_EQ(f->Timer1->interval(), 333);
  // The timer is set to repeat every 333 ms but must not run until something starts it.
  EXPECT_FALSE(f->Timer1->isActive());
  EXPECT_FALSE(f->Timer1->isSingleShot());
}

TEST_F(FormTest, WindowStartsAtItsSizeGrowsFromThereAndIsCentredInTheButtonFaceColour) {
  EXPECT_TRUE(Form1->isWindow());
  EXPECT_EQ(Form1->size(), QSize(746, 664));
  // The size at the start is also the lower limit, so the layout checked above can never be cut
  // off by making the window smaller.
  EXPECT_EQ(Form1->minimumSize(), QSize(746, 664)) << "never smaller than at the start";
  EXPECT_GT(Form1->maximumWidth(), 746) << "it can be made wider";
  EXPECT_GT(Form1->maximumHeight(), 664) << "and higher";
  const Qt::WindowFlags flags = Form1->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper") << "set by the start in grid mode";
  // This is the window's own canvas image, which is complete before the window is ever shown;
  // (0,0) and (745,663) are its opposite corners.
  EXPECT_EQ(windowImage().size(), QSize(746, 664));
  EXPECT_EQ(windowPixel(0, 0), clBtnFace());
  EXPECT_EQ(windowPixel(745, 663), clBtnFace());

  Form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  // Centred on the screen; where the screen is too small, held at its top or left edge.
  const QRect area = Form1->screen()->availableGeometry();
  // On an area 800 wide the window stands (800 - 746) / 2 = 27 from the left. On one 640 wide the
  // half difference is -53, and max holds it at 0.
  EXPECT_EQ(Form1->x(), area.left() + std::max(0, (area.width() - 746) / 2));
  EXPECT_EQ(Form1->y(), area.top() + std::max(0, (area.height() - 664) / 2));
  const QImage shown = Form1->grab().toImage();
  // The grabbed picture includes the child controls; x 740 lies to the right of the board, so the
  // plain background must show there.
  EXPECT_EQ(shown.pixelColor(740, 110), clBtnFace());
}

TEST(KeyTest, BoardKeysGiveTheirCodesEveryKeyItsCharacterAndCombination) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // 0 stands for a key that is not one of the board's keys. Code and character are independent:
    // Backspace gives both, an arrow only a code, a digit only a character.
    std::uint16_t code;
    int ch;  // -1: no character
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  // The code must come from Qt's key and not from the text: Delete brings the text \x7f and yet
  // types nothing, while Period and Percent share their numbers with codes and must still give 0.
  const Case cases[] = {
      {Qt::Key_Backspace, none, "\b", vkBack, 8},
      {Qt::Key_Space, none, " ", vkSpace, ' '},
      {Qt::Key_Left, none, "", vkLeft, -1},
      {Qt::Key_Up, none, "", vkUp, -1},
      {Qt::Key_Right, none, "", vkRight, -1},
      {Qt::Key_Down, none, "", vkDown, -1},
      {Qt::Key_Delete, none, "\x7f", vkDelete, -1},
      {Qt::Key_Left, pad, "", vkLeft, -1},  // keypad arrows without Num Lock
      {Qt::Key_Delete, pad, "", vkDelete, -1},
      {Qt::Key_A, Qt::ShiftModifier, "A", 0, 'A'},
      {Qt::Key_3, none, "3", 0, '3'},
      {Qt::Key_5, pad, "5", 0, '5'},
      {Qt::Key_Control, ctrl, "", 0, -1},
      {Qt::Key_Return, none, "\r", 0, '\r'},
      {Qt::Key_F1, none, "", 0, -1},
      {Qt::Key_Period, none, ".", 0, '.'},                // not Delete, whose code is ASCII '.'
      {Qt::Key_Percent, Qt::ShiftModifier, "%", 0, '%'},  // not Left
      {Qt::Key_Eacute, none, QString(QChar(0xE9)), 0, 0xE9},
      {Qt::Key_Z, ctrl, "\x1a", 0, 0x1a},
      {Qt::Key_unknown, none, QStringLiteral("ab"), 0, -1},  // more than one character
  };
  for (const Case& c : cases) {
    const TKeyStroke s = translateKey(c.key, c.modifiers, c.text);
    EXPECT_EQ(s.key, c.code) << std::hex << c.key;
    // Checked for each row, so a key that should type nothing fails when it does, even though s.ch
    // is not looked at then.
    EXPECT_EQ(s.typesChar, c.ch >= 0) << std::hex << c.key;
    if (c.ch >= 0) {
      // Where char is signed, 0xE9 would read as -23 and never equal 233; the cast brings it back
      // to 0 to 255.
      EXPECT_EQ(static_cast<unsigned char>(s.ch), c.ch) << std::hex << c.key;
    }
  }

  // Combinations such as Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and Ctrl+N reach the
  // handlers whole: Qt's key with its modifiers.
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Z, ctrl},
                                       {Qt::Key_Y, ctrl},
                                       {Qt::Key_Z, ctrl | Qt::ShiftModifier},
                                       {Qt::Key_N, ctrl},
                                       {Qt::Key_N, ctrl | Qt::ShiftModifier}}) {
    // With no text passed in, what comes out can stem only from the key and its modifiers.
    const TKeyStroke s = translateKey(key, modifiers, QString());
    EXPECT_EQ(s.qtKey, key);
    EXPECT_EQ(s.modifiers, modifiers);
    EXPECT_EQ(s.key, 0);
  }

  // Only Backspace, Space, the arrows and Delete give a code; every other key 0.
  const std::set<int> boardKeys = {Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Left,  Qt::Key_Up,
                                   Qt::Key_Right,     Qt::Key_Down,  Qt::Key_Delete};
  std::vector<int> keys;
  // Qt numbers the keys of printable Latin-1 characters by the character itself. The range starts
  // above Space, 0x20, which is a board key.
  for (int k = 0x21; k <= 0xff; ++k) keys.push_back(k);
  // The special keys lie far above, from Key_Escape on; the board's own keys among them are
  // skipped below.
  for (int k = Qt::Key_Escape; k <= Qt::Key_Direction_R; ++k) keys.push_back(k);
  for (const int k : keys) {
    if (boardKeys.count(k)) continue;
    // The list needs a single element type, so the bare enumerator for Shift is wrapped to match
    // none and pad.
    for (const Qt::KeyboardModifiers m : {none, pad, Qt::KeyboardModifiers(Qt::ShiftModifier)})
      EXPECT_EQ(translateKey(k, m, QString()).key, 0) << std::hex << k;
  }
}

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, also with the keypad's
// modifier; the letters alone or with another modifier do neither.
TEST(KeyTest, UndoAndRedoKeys) {
  // Shift turns Ctrl+Z from undo into redo, but it has no such part with Y: Ctrl+Shift+Y must give
  // ukNone. Alt or Meta added to Ctrl cancels the meaning, while the keypad modifier is ignored.
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    TUndoKey expected;
  } cases[] = {
      {Qt::Key_Z, ctrl, ukUndo},
      {Qt::Key_Z, ctrl | Qt::KeypadModifier, ukUndo},
      {Qt::Key_Y, ctrl, ukRedo},
      {Qt::Key_Z, ctrl | shift, ukRedo},
      {Qt::Key_Z, Qt::NoModifier, ukNone},
      {Qt::Key_Z, shift, ukNone},
      {Qt::Key_Y, Qt::NoModifier, ukNone},
      {Qt::Key_Y, ctrl | shift, ukNone},
      {Qt::Key_Z, ctrl | Qt::AltModifier, ukNone},
      {Qt::Key_Z, ctrl | Qt::MetaModifier, ukNone},
      {Qt::Key_X, ctrl, ukNone},
  };
  // Each key goes through translateKey first, so the test covers the two functions as a pair; a
  // modifier lost in translation would show here.
  for (const auto& c : cases)
    EXPECT_EQ(undoKeyOf(translateKey(c.key, c.modifiers, QString())), c.expected)
        << std::hex << c.key << " " << c.modifiers.toInt();
}

TEST_F(FormTest, ClearActiveControlLeavesTheFocusWithTheWindow) {
  Form1->show();
  Form1->activateWindow();
  // The application has a focus widget only while one of its windows is active, so the checks
  // below mean nothing before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  Form1->warningbox->setFocusPolicy(Qt::StrongFocus);  // as if a control had taken it
  Form1->warningbox->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->warningbox; }));
  Form1->clearActiveControl();
  EXPECT_NE(QApplication::focusWidget(), Form1->warningbox);
  // A window remembers which child last had the focus and gives it back when activated again; null
  // shows that this memory is cleared as well.
  EXPECT_EQ(Form1->focusWidget(), nullptr);
  EXPECT_EQ(QGuiApplication::focusObject(), Form1) << "keys go to the window";
}

TEST_F(FormTest, MessageLineSizeDisplayAndSizeButtons) {
  setMessage(QStringLiteral("fout: groep > 5"));
  EXPECT_EQ(Form1->msglabel->text(), QStringLiteral("fout: groep > 5"));
  setMessage(QString());
  EXPECT_TRUE(Form1->msglabel->text().isEmpty());

  // Width and height differ, so a display that mixed up the two would be noticed.
  editBoard([&](TBoard& b) {
    b.width = 7;
    b.height = 5;
  });
  // Writes the width of the current board to StaticText1 and its height to StaticText2.
  showSize();
  EXPECT_EQ(Form1->StaticText1->text(), QStringLiteral("7"));
  EXPECT_EQ(Form1->StaticText2->text(), QStringLiteral("5"));

  enableSizeButtons(false);
  for (QWidget* b : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn}) EXPECT_FALSE(b->isEnabled());
  // A button outside the four must stay usable while the size buttons are off.
  EXPECT_TRUE(Form1->gridBtn->isEnabled());
  enableSizeButtons(true);
  for (QWidget* b : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn}) EXPECT_TRUE(b->isEnabled());
}

TEST(ProgramTest, WithoutADisplayItSaysHowToRunItAndStops) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The main of these tests sets QT_QPA_PLATFORM to offscreen in its own environment, which the
  // child would inherit; with it the program would start normally and never reach the message. The
  // other two are removed so that a desktop session offers no display either.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(QUOR_PROGRAM), QStringList());
  // Waits up to 30 seconds; a program that did open a window would keep running and fail here.
  ASSERT_TRUE(program.waitForFinished(30000));
  // Separates an orderly end from an abort, which QProcess reports as a crash; the exit code means
  // something only after a normal exit.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString err = QString::fromLocal8Bit(program.readAllStandardError());
  // One newline means one line in all, so no further messages may go to standard error beside the
  // program's own.
  EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
  // The suggestion names the program by the path it was started with, which
  // works from a source checkout too, and the package that has xvfb-run.
  EXPECT_TRUE(err.contains(QStringLiteral("xvfb-run -a " QUOR_PROGRAM " (xvfb-run comes with Debian's package xvfb)")))
      << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("display"))) << err.toStdString();
  EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

}  // namespace
