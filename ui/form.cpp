// The main window: its controls as laid out, the wiring of their events to
// the window's handlers, keys, and the window operations of the message line
// and the size display.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "Unit1.h"
#include "keys.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int clientWidth = 746;
constexpr int clientHeight = 664;

const QString arial = QStringLiteral("Arial");

TColor clWindowText() { return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText); }

// Every key that reaches the window itself goes to its key handlers, Tab
// included, before Qt's own key handling of the widget sees it.
class TKeyPreview : public QObject {
 public:
  TKeyPreview(TForm1* form, std::function<void(QKeyEvent*)> dispatch)
      : QObject(form), form_(form), dispatch_(std::move(dispatch)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_ && event->type() == QEvent::KeyPress) {
      dispatch_(static_cast<QKeyEvent*>(event));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TForm1* form_;
  std::function<void(QKeyEvent*)> dispatch_;
};

}  // namespace

struct TForm1::Impl {
  explicit Impl(TForm1* form)
      : image(clientWidth, clientHeight, QImage::Format_RGB32), canvas(&image, [form] { form->update(); }) {
    image.fill(clBtnFace());
  }

  // The handlers of a key: the key's code first, then the character it types.
  static void dispatchKey(TForm1* form, QKeyEvent* event) {
    TKeyStroke stroke = translateKey(event->key(), event->modifiers(), event->text());
    form->FormKeyDown(form, stroke.key);
    if (stroke.typesChar) {
      char ch = stroke.ch;
      form->FormKeyPress(form, ch);
    }
  }

  QImage image;  // the window's own surface, behind the controls
  TCanvas canvas;
  bool placed = false;
};

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      impl_(new Impl(this)) {
  // The one main window is reachable as Form1 from the start of its creation,
  // so that the creation handler and everything it calls can use it.
  Form1 = this;
  setWindowTitle(QString());
  setFixedSize(clientWidth, clientHeight);
  setFocusPolicy(Qt::NoFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, clBtnFace());
  setPalette(palette);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The window's default font; controls without a font of their own use it.
  {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSizeForCellHeight(font.family(), 11));
    setFont(font);
  }

  auto place = [](QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
  };

  // The controls, created in their order of declaration.
  PaintBox1 = new TPaintBox(this);
  PaintBox1->setBounds(8, 128, 721, 481);

  loadBtn = new TButton(QStringLiteral("open"), this);
  place(loadBtn, 8, 8, 57, 28);
  setControlFont(loadBtn, arial, 19, false, clBlue);
  loadBtn->setToolTip(QStringLiteral("open new game from disc"));

  storeBtn = new TButton(QStringLiteral("save"), this);
  place(storeBtn, 72, 8, 57, 28);
  setControlFont(storeBtn, arial, 19, false, clBlue);
  storeBtn->setToolTip(QStringLiteral("save game on disc"));

  gridBtn = new TSpeedButton(QStringLiteral("rooster"), this);
  place(gridBtn, 160, 8, 73, 28);
  setControlFont(gridBtn, arial, 19, false, clMaroon);
  gridBtn->setToolTip(QStringLiteral("draw new grid"));
  gridBtn->setGroupIndex(1);

  playBtn = new TSpeedButton(QStringLiteral("zoek.."), this);
  place(playBtn, 320, 8, 73, 28);
  setControlFont(playBtn, arial, 19, false, clBlack);
  playBtn->setToolTip(QStringLiteral("play game"));
  playBtn->setGroupIndex(1);

  StaticText1 = new TStaticText(QStringLiteral("15"), this);
  place(StaticText1, 8, 72, 73, 25);
  setControlFont(StaticText1, arial, 19, true, clWindowText());

  Label1 = new TLabel(QStringLiteral("horizontaal"), this);
  place(Label1, 8, 56, 60, 15);
  setControlFont(Label1, arial, 12, false, clWindowText());

  StaticText2 = new TStaticText(QStringLiteral("10"), this);
  place(StaticText2, 160, 72, 73, 25);
  setControlFont(StaticText2, arial, 19, true, clBlack);

  Label2 = new TLabel(QStringLiteral("vertikaal"), this);
  place(Label2, 160, 56, 45, 15);
  setControlFont(Label2, arial, 12, false, clWindowText());

  auto sizeButton = [&](const QString& caption, int left, int top, int tag) {
    auto* button = new TSpeedButton(caption, this);
    place(button, left, top, 23, 22);
    setControlFont(button, arial, 27, true, clWindowText());
    button->Tag = tag;
    return button;
  };
  hplusBtn = sizeButton(QStringLiteral("+"), 80, 64, 1);
  hminBtn = sizeButton(QStringLiteral("-"), 80, 88, 2);
  vplusBtn = sizeButton(QStringLiteral("+"), 232, 64, 3);
  vminBtn = sizeButton(QStringLiteral("-"), 232, 88, 4);

  msglabel = new TLabel(QString(), this);
  place(msglabel, 8, 624, 721, 25);
  setControlFont(msglabel, arial, 16, false, clWindowText());

  CheckBox1 = new TCheckBox(QStringLiteral("opties"), this);
  place(CheckBox1, 320, 64, 81, 17);
  setControlFont(CheckBox1, arial, 16, false, clWindowText());
  CheckBox1->setToolTip(QStringLiteral("show field options"));

  clearBtn = new TButton(QStringLiteral("clear"), this);
  place(clearBtn, 656, 64, 65, 28);
  setControlFont(clearBtn, arial, 19, false, clRed);

  hintBtn = new TButton(QStringLiteral("hint"), this);
  place(hintBtn, 480, 64, 73, 28);
  setControlFont(hintBtn, arial, 19, false, clFuchsia);
  hintBtn->setToolTip(QStringLiteral("process/find hint"));

  helpBtn = new TButton(QStringLiteral("help"), this);
  place(helpBtn, 480, 8, 73, 28);
  setControlFont(helpBtn, arial, 19, false, clFuchsia);
  helpBtn->setToolTip(QStringLiteral("open help file"));

  OpenDialog1 = new TFileDialog(TFileDialog::Open, this);
  SaveDialog1 = new TFileDialog(TFileDialog::Save, this);

  warningbox = new TCheckBox(QStringLiteral("waarschuwingen"), this);
  place(warningbox, 320, 88, 145, 17);
  setControlFont(warningbox, arial, 16, false, clBlack);
  warningbox->setToolTip(QStringLiteral("show warnings"));

  digitBtn = new TSpeedButton(QStringLiteral("cijfers"), this);
  place(digitBtn, 240, 8, 73, 28);
  setControlFont(digitBtn, arial, 19, false, clMaroon);
  digitBtn->setToolTip(QStringLiteral("add new digits"));
  digitBtn->setGroupIndex(1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(333);
  Timer1->setSingleShot(false);

  optresetBtn = new TButton(QStringLiteral("reset opts."), this);
  place(optresetBtn, 568, 64, 75, 28);
  setControlFont(optresetBtn, arial, 13, false, clTeal);
  optresetBtn->setToolTip(QStringLiteral("reset options in fields"));

  gridBtn->setPressed(true);

  // Events to handlers.
  PaintBox1->onPaint = [this] { PaintBox1Paint(PaintBox1); };
  PaintBox1->onMouseDown = [this](TMouseButton b, int x, int y) { PaintBox1MouseDown(PaintBox1, b, x, y); };
  PaintBox1->onMouseMove = [this](int x, int y) { PaintBox1MouseMove(PaintBox1, x, y); };
  PaintBox1->onMouseUp = [this](TMouseButton b, int x, int y) { PaintBox1MouseUp(PaintBox1, b, x, y); };
  PaintBox1->onMouseLeave = [this] { PaintBox1MouseLeave(PaintBox1); };

  connect(loadBtn, &QPushButton::clicked, this, [this] { loadBtnClick(loadBtn); });
  connect(storeBtn, &QPushButton::clicked, this, [this] { storeBtnClick(storeBtn); });
  connect(helpBtn, &QPushButton::clicked, this, [this] { helpBtnClick(helpBtn); });
  connect(clearBtn, &QPushButton::clicked, this, [this] { clearBtnClick(clearBtn); });
  connect(hintBtn, &QPushButton::clicked, this, [this] { hintBtnClick(hintBtn); });
  connect(optresetBtn, &QPushButton::clicked, this, [this] { optresetBtnClick(optresetBtn); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(CheckBox1); });
  connect(warningbox, &QCheckBox::clicked, this, [this] { warningboxClick(warningbox); });

  gridBtn->onClick = [this](TSpeedButton* b) { gridBtnClick(b); };
  digitBtn->onClick = [this](TSpeedButton* b) { digitBtnClick(b); };
  playBtn->onClick = [this](TSpeedButton* b) { playBtnClick(b); };
  for (TSpeedButton* button : {hplusBtn, hminBtn, vplusBtn, vminBtn}) {
    button->onMouseDown = [this](TSpeedButton* b, TMouseButton m, int x, int y) { hplusBtnMouseDown(b, m, x, y); };
    button->onMouseUp = [this](TSpeedButton* b, TMouseButton m, int x, int y) { hplusBtnMouseUp(b, m, x, y); };
  }
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

  installEventFilter(new TKeyPreview(this, [this](QKeyEvent* e) { Impl::dispatchKey(this, e); }));

  FormCreate(this);
}

TForm1::~TForm1() {
  Timer1->stop();
  delete OpenDialog1;
  delete SaveDialog1;
  if (Form1 == this) Form1 = nullptr;
  delete impl_;
}

TCanvas* TForm1::Canvas() { return &impl_->canvas; }

void TForm1::clearActiveControl() {
  QWidget* focused = focusWidget();
  if (focused && focused != this) focused->clearFocus();
}

void TForm1::keyPressEvent(QKeyEvent* event) { Impl::dispatchKey(this, event); }

void TForm1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, impl_->image);
}

void TForm1::showEvent(QShowEvent* event) {
  if (!impl_->placed && !event->spontaneous()) {
    impl_->placed = true;
    // Centred on the screen; a screen too small for the window gets its
    // top-left corner at the top left of the usable area instead, so that the
    // title bar stays within reach.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
      const QRect area = s->availableGeometry();
      const int left = area.left() + std::max(0, (area.width() - width()) / 2);
      const int top = area.top() + std::max(0, (area.height() - height()) / 2);
      move(left, top);
    }
  }
  QWidget::showEvent(event);
}

// ---------------------------------------------------------------------------
// Window operations

void setMessage(const QString& text) {
  if (Form1) Form1->msglabel->setText(text);
}

void enableSizeButtons(bool enabled) {
  if (!Form1) return;
  for (TSpeedButton* button : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn})
    button->setEnabled(enabled);
}

void showSize() {
  if (!Form1) return;
  Form1->StaticText1->setText(QString::number(gridWidth));
  Form1->StaticText2->setText(QString::number(gridHeight));
}

// ---------------------------------------------------------------------------
// Keys

TKeyStroke translateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  TKeyStroke stroke;
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);

  if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    stroke.key = static_cast<std::uint16_t>(96 + (qtKey - Qt::Key_0));
  } else if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
    stroke.key = static_cast<std::uint16_t>(qtKey);  // Qt's codes are the ASCII ones here
  } else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    stroke.key = static_cast<std::uint16_t>(112 + (qtKey - Qt::Key_F1));
  } else {
    switch (qtKey) {
      case Qt::Key_Backspace: stroke.key = vkBack; break;
      case Qt::Key_Tab:
      case Qt::Key_Backtab: stroke.key = 9; break;
      case Qt::Key_Clear: stroke.key = 12; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: stroke.key = 13; break;
      case Qt::Key_Shift: stroke.key = 16; break;
      case Qt::Key_Control: stroke.key = 17; break;
      case Qt::Key_Alt:
      case Qt::Key_AltGr: stroke.key = 18; break;
      case Qt::Key_Pause: stroke.key = 19; break;
      case Qt::Key_CapsLock: stroke.key = 20; break;
      case Qt::Key_Escape: stroke.key = 27; break;
      case Qt::Key_Space: stroke.key = vkSpace; break;
      case Qt::Key_PageUp: stroke.key = 33; break;
      case Qt::Key_PageDown: stroke.key = 34; break;
      case Qt::Key_End: stroke.key = 35; break;
      case Qt::Key_Home: stroke.key = 36; break;
      case Qt::Key_Left: stroke.key = vkLeft; break;
      case Qt::Key_Up: stroke.key = vkUp; break;
      case Qt::Key_Right: stroke.key = vkRight; break;
      case Qt::Key_Down: stroke.key = vkDown; break;
      case Qt::Key_Print: stroke.key = 44; break;
      case Qt::Key_Insert: stroke.key = 45; break;
      case Qt::Key_Delete: stroke.key = vkDelete; break;
      case Qt::Key_Meta: stroke.key = 91; break;
      case Qt::Key_Menu: stroke.key = 93; break;
      case Qt::Key_NumLock: stroke.key = 144; break;
      case Qt::Key_ScrollLock: stroke.key = 145; break;
      case Qt::Key_Asterisk: stroke.key = keypad ? 106 : 0; break;
      case Qt::Key_Plus: stroke.key = keypad ? 107 : 0; break;
      case Qt::Key_Minus: stroke.key = keypad ? 109 : 189; break;
      case Qt::Key_Period: stroke.key = keypad ? 110 : 190; break;
      case Qt::Key_Slash: stroke.key = keypad ? 111 : 191; break;
      case Qt::Key_Semicolon: stroke.key = 186; break;
      case Qt::Key_Equal: stroke.key = 187; break;
      case Qt::Key_Comma: stroke.key = keypad ? 110 : 188; break;
      case Qt::Key_QuoteLeft: stroke.key = 192; break;
      case Qt::Key_BracketLeft: stroke.key = 219; break;
      case Qt::Key_Backslash: stroke.key = 220; break;
      case Qt::Key_BracketRight: stroke.key = 221; break;
      case Qt::Key_Apostrophe: stroke.key = 222; break;
      default: stroke.key = 0; break;
    }
  }

  if (text.size() == 1) {
    const char16_t c = text.at(0).unicode();
    if (c < 256 && c != 127) {
      stroke.typesChar = true;
      stroke.ch = static_cast<char>(c);
    }
  }
  return stroke;
}
