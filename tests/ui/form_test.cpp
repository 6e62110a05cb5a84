// The main window: its controls as laid out, the window's own settings, keys,
// the window operations, and the program's start without a display.
#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <set>

#include "keys.h"
#include "ui_fixture.h"

namespace {

TColor windowText() { return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText); }

TEST_F(FormTest, ControlsStandAsLaidOutWithTheirCaptionsFontsAndHints) {
  enum Kind { Push, Speed, Check, Label, Static };
  struct Row {
    const char* name;
    QWidget* control;
    Kind kind;
    QRect bounds;
    QString caption;
    int pixelSize;  // the font's pixel size for its character height
    bool bold;
    TColor colour;
    QString hint;
  };
  TForm1* f = Form1;
  const Row rows[] = {
      {"loadBtn", f->loadBtn, Push, {8, 8, 57, 28}, "open", 17, false, clBlue, "open new game from disc"},
      {"storeBtn", f->storeBtn, Push, {72, 8, 57, 28}, "save", 17, false, clBlue, "save game on disc"},
      {"gridBtn", f->gridBtn, Speed, {160, 8, 73, 28}, "rooster", 17, false, clMaroon, "draw new grid"},
      {"digitBtn", f->digitBtn, Speed, {240, 8, 73, 28}, "cijfers", 17, false, clMaroon, "add new digits"},
      {"playBtn", f->playBtn, Speed, {320, 8, 73, 28}, "zoek..", 17, false, clBlack, "play game"},
      {"helpBtn", f->helpBtn, Push, {480, 8, 73, 28}, "help", 17, false, clFuchsia, "open help file"},
      {"Label1", f->Label1, Label, {8, 56, 60, 15}, "horizontaal", 11, false, windowText(), ""},
      {"StaticText1", f->StaticText1, Static, {8, 72, 73, 25}, "15", 17, true, windowText(), ""},
      {"hplusBtn", f->hplusBtn, Speed, {80, 64, 23, 22}, "+", 24, true, windowText(), ""},
      {"hminBtn", f->hminBtn, Speed, {80, 88, 23, 22}, "-", 24, true, windowText(), ""},
      {"Label2", f->Label2, Label, {160, 56, 45, 15}, "vertikaal", 11, false, windowText(), ""},
      {"StaticText2", f->StaticText2, Static, {160, 72, 73, 25}, "10", 17, true, clBlack, ""},
      {"vplusBtn", f->vplusBtn, Speed, {232, 64, 23, 22}, "+", 24, true, windowText(), ""},
      {"vminBtn", f->vminBtn, Speed, {232, 88, 23, 22}, "-", 24, true, windowText(), ""},
      {"CheckBox1", f->CheckBox1, Check, {320, 64, 81, 17}, "opties", 14, false, windowText(), "show field options"},
      {"warningbox", f->warningbox, Check, {320, 88, 145, 17}, "waarschuwingen", 14, false, clBlack, "show warnings"},
      {"hintBtn", f->hintBtn, Push, {480, 64, 73, 28}, "hint", 17, false, clFuchsia, "process/find hint"},
      {"optresetBtn", f->optresetBtn, Push, {568, 64, 75, 28}, "reset opts.", 11, false, clTeal,
       "reset options in fields"},
      {"clearBtn", f->clearBtn, Push, {656, 64, 65, 28}, "clear", 17, false, clRed, ""},
      {"msglabel", f->msglabel, Label, {8, 624, 721, 25}, "teken lijnen, klik DIGIT", 14, false, windowText(), ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QWidget* w = r.control;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), Form1);
    EXPECT_EQ(w->geometry(), r.bounds);
    EXPECT_EQ(w->toolTip(), r.hint);
    EXPECT_EQ(w->font().pixelSize(), r.pixelSize);
    EXPECT_EQ(w->font().bold(), r.bold);
    EXPECT_EQ(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << "no control takes the focus, none is a tab stop";
    EXPECT_TRUE(w->isEnabled());
    switch (r.kind) {
      case Push: {
        auto* b = static_cast<QPushButton*>(w);
        EXPECT_EQ(b->text(), r.caption);
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), r.colour);
        EXPECT_TRUE(b->icon().isNull());
        EXPECT_FALSE(b->autoDefault());
        break;
      }
      case Speed: {
        auto* b = static_cast<TSpeedButton*>(w);
        EXPECT_EQ(b->text(), r.caption);
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), r.colour);
        break;
      }
      case Check: {
        auto* b = static_cast<QCheckBox*>(w);
        EXPECT_EQ(b->text(), r.caption);
        EXPECT_EQ(b->palette().color(QPalette::WindowText), r.colour);
        EXPECT_FALSE(b->isChecked());
        break;
      }
      case Label:
      case Static: {
        auto* l = static_cast<QLabel*>(w);
        EXPECT_EQ(l->text(), r.caption);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), r.colour);
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        EXPECT_FALSE(l->wordWrap());
        if (r.kind == Static) {
          EXPECT_EQ(l->alignment(), Qt::AlignCenter);
          EXPECT_EQ(l->frameShadow(), QFrame::Sunken);
          EXPECT_NE(l->frameShape(), QFrame::NoFrame);
        }
        break;
      }
    }
  }

  // Groups, tags and pressed states.
  EXPECT_EQ(f->gridBtn->groupIndex(), 1);
  EXPECT_EQ(f->digitBtn->groupIndex(), 1);
  EXPECT_EQ(f->playBtn->groupIndex(), 1);
  EXPECT_TRUE(f->gridBtn->isPressed());
  EXPECT_FALSE(f->digitBtn->isPressed());
  EXPECT_FALSE(f->playBtn->isPressed());
  const TSpeedButton* sizeButtons[] = {f->hplusBtn, f->hminBtn, f->vplusBtn, f->vminBtn};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sizeButtons[i]->Tag, i + 1);
    EXPECT_EQ(sizeButtons[i]->groupIndex(), 0);
    EXPECT_FALSE(sizeButtons[i]->isCheckable());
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
  EXPECT_FALSE(f->Timer1->isActive());
  EXPECT_FALSE(f->Timer1->isSingleShot());
}

TEST_F(FormTest, WindowIsFixedCentredAndDrawnInTheButtonFaceColour) {
  EXPECT_TRUE(Form1->isWindow());
  EXPECT_EQ(Form1->size(), QSize(746, 664));
  EXPECT_EQ(Form1->minimumSize(), QSize(746, 664));
  EXPECT_EQ(Form1->maximumSize(), QSize(746, 664));
  const Qt::WindowFlags flags = Form1->windowFlags();
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper") << "set by the start in grid mode";
  EXPECT_EQ(windowImage().size(), QSize(746, 664));
  EXPECT_EQ(windowPixel(0, 0), clBtnFace());
  EXPECT_EQ(windowPixel(745, 663), clBtnFace());

  Form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  // Centred on the screen; where the screen is too small, held at its top or left edge.
  const QRect area = Form1->screen()->availableGeometry();
  EXPECT_EQ(Form1->x(), area.left() + std::max(0, (area.width() - 746) / 2));
  EXPECT_EQ(Form1->y(), area.top() + std::max(0, (area.height() - 664) / 2));
  const QImage shown = Form1->grab().toImage();
  EXPECT_EQ(shown.pixelColor(740, 110), clBtnFace());
}

TEST(KeyTest, KeysGiveTheirCodesAndCharacters) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::uint16_t code;
    int ch;  // -1: no character
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  const Case cases[] = {
      {Qt::Key_Backspace, none, "\b", 8, 8},
      {Qt::Key_Space, none, " ", 32, ' '},
      {Qt::Key_Left, none, "", 37, -1},
      {Qt::Key_Up, none, "", 38, -1},
      {Qt::Key_Right, none, "", 39, -1},
      {Qt::Key_Down, none, "", 40, -1},
      {Qt::Key_Delete, none, "\x7f", 46, -1},
      {Qt::Key_Left, pad, "", 37, -1},  // keypad arrows without Num Lock
      {Qt::Key_Delete, pad, "", 46, -1},
      {Qt::Key_A, none, "a", 65, 'a'},
      {Qt::Key_A, Qt::ShiftModifier, "A", 65, 'A'},
      {Qt::Key_Z, none, "z", 90, 'z'},
      {Qt::Key_0, none, "0", 48, '0'},
      {Qt::Key_3, none, "3", 51, '3'},
      {Qt::Key_1, pad, "1", 97, '1'},
      {Qt::Key_5, pad, "5", 101, '5'},
      {Qt::Key_9, pad, "9", 105, '9'},
      {Qt::Key_Shift, Qt::ShiftModifier, "", 16, -1},
      {Qt::Key_Control, Qt::ControlModifier, "", 17, -1},
      {Qt::Key_Alt, Qt::AltModifier, "", 18, -1},
      {Qt::Key_Return, none, "\r", 13, '\r'},
      {Qt::Key_Escape, none, "\x1b", 27, 27},
      {Qt::Key_Tab, none, "\t", 9, '\t'},
      {Qt::Key_F1, none, "", 112, -1},
      {Qt::Key_Home, none, "", 36, -1},
      {Qt::Key_Period, none, ".", 190, '.'},  // not Delete, whose code is ASCII '.'
      {Qt::Key_Period, pad, ".", 110, '.'},
      {Qt::Key_Percent, Qt::ShiftModifier, "%", 0, '%'},  // not Left
      {Qt::Key_Eacute, none, QString(QChar(0xE9)), 0, 0xE9},
      {Qt::Key_unknown, none, QStringLiteral("ab"), 0, -1},  // more than one character
  };
  for (const Case& c : cases) {
    const TKeyStroke s = translateKey(c.key, c.modifiers, c.text);
    EXPECT_EQ(s.key, c.code) << std::hex << c.key;
    EXPECT_EQ(s.typesChar, c.ch >= 0) << std::hex << c.key;
    if (c.ch >= 0) {
      EXPECT_EQ(static_cast<unsigned char>(s.ch), c.ch) << std::hex << c.key;
    }
  }

  // Only Backspace, Space, the arrows and Delete give the codes the board acts on.
  const std::set<std::uint16_t> boardCodes = {8, 32, 37, 38, 39, 40, 46};
  const std::set<int> boardKeys = {Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Left, Qt::Key_Up,
                                   Qt::Key_Right,     Qt::Key_Down,  Qt::Key_Delete};
  std::vector<int> keys;
  for (int k = 0x21; k <= 0xff; ++k) keys.push_back(k);
  for (int k = Qt::Key_Escape; k <= Qt::Key_Direction_R; ++k) keys.push_back(k);
  for (const int k : keys) {
    if (boardKeys.count(k)) continue;
    for (const Qt::KeyboardModifiers m : {none, pad, Qt::KeyboardModifiers(Qt::ShiftModifier)})
      EXPECT_EQ(boardCodes.count(translateKey(k, m, QString()).key), 0u) << std::hex << k;
  }
}

TEST_F(FormTest, ClearActiveControlLeavesTheFocusWithTheWindow) {
  Form1->show();
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  Form1->warningbox->setFocusPolicy(Qt::StrongFocus);  // as if a control had taken it
  Form1->warningbox->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->warningbox; }));
  Form1->clearActiveControl();
  EXPECT_NE(QApplication::focusWidget(), Form1->warningbox);
  EXPECT_EQ(Form1->focusWidget(), nullptr);
  EXPECT_EQ(QGuiApplication::focusObject(), Form1) << "keys go to the window";
}

TEST_F(FormTest, MessageLineSizeDisplayAndSizeButtons) {
  setMessage(QStringLiteral("fout: groep > 5"));
  EXPECT_EQ(Form1->msglabel->text(), QStringLiteral("fout: groep > 5"));
  setMessage(QString());
  EXPECT_TRUE(Form1->msglabel->text().isEmpty());

  gridWidth = 7;
  gridHeight = 5;
  showSize();
  EXPECT_EQ(Form1->StaticText1->text(), QStringLiteral("7"));
  EXPECT_EQ(Form1->StaticText2->text(), QStringLiteral("5"));

  enableSizeButtons(false);
  for (QWidget* b : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(Form1->gridBtn->isEnabled());
  enableSizeButtons(true);
  for (QWidget* b : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn}) EXPECT_TRUE(b->isEnabled());
}

TEST(ProgramTest, WithoutADisplayItSaysHowToRunItAndStops) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(QUOR_PROGRAM), QStringList());
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString err = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("xvfb-run -a"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("display"))) << err.toStdString();
  EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

}  // namespace
