// The main window: its controls as laid out, the wiring of their events to
// the window's handlers, keys, and the window operations of the message line
// and the size display.
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "Unit1.h"
#include "hint_order.h"
#include "hint_text.h"
#include "keys.h"
#include "zoom.h"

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

// Which field of the window a control goes to; the field's type is the
// control's kind.
using TControlField = std::variant<TButton * TForm1::*, TSpeedButton * TForm1::*, TCheckBox * TForm1::*,
                                   TLabel * TForm1::*, TStaticText * TForm1::*>;

// One control as laid out: place and size in the client area, caption, font
// (character height in pixels, bold; Arial throughout), caption colour and
// pop-up hint. The words of the captions are marked for translation in the
// context "controls"; the pop-up hints are English in every language.
struct TControlRow {
  TControlField field;
  int left, top, width, height;
  const char* caption;
  int fontHeight;
  bool bold;
  std::optional<TColor> colour;  // none: the window-text colour
  const char* hint;              // "": none
};

// The controls but the board, in their order of declaration (later ones lie
// over earlier ones where they touch).
const std::vector<TControlRow>& controlRows() {
  static const std::vector<TControlRow> rows = {
      {&TForm1::loadBtn, 8, 8, 57, 28, QT_TRANSLATE_NOOP("controls", "open"), 19, false, clBlue,
       "open new game from disc"},
      {&TForm1::storeBtn, 72, 8, 57, 28, QT_TRANSLATE_NOOP("controls", "save"), 19, false, clBlue,
       "save game on disc"},
      {&TForm1::gridBtn, 160, 8, 73, 28, QT_TRANSLATE_NOOP("controls", "rooster"), 19, false, clMaroon,
       "draw new grid"},
      {&TForm1::playBtn, 320, 8, 73, 28, QT_TRANSLATE_NOOP("controls", "zoek.."), 19, false, clBlack, "play game"},
      {&TForm1::StaticText1, 8, 72, 73, 25, "15", 19, true, std::nullopt, ""},
      {&TForm1::Label1, 8, 56, 60, 15, QT_TRANSLATE_NOOP("controls", "horizontaal"), 12, false, std::nullopt, ""},
      {&TForm1::StaticText2, 160, 72, 73, 25, "10", 19, true, clBlack, ""},
      {&TForm1::Label2, 160, 56, 45, 15, QT_TRANSLATE_NOOP("controls", "vertikaal"), 12, false, std::nullopt, ""},
      {&TForm1::hplusBtn, 80, 64, 23, 22, "+", 27, true, std::nullopt, ""},
      {&TForm1::hminBtn, 80, 88, 23, 22, "-", 27, true, std::nullopt, ""},
      {&TForm1::vplusBtn, 232, 64, 23, 22, "+", 27, true, std::nullopt, ""},
      {&TForm1::vminBtn, 232, 88, 23, 22, "-", 27, true, std::nullopt, ""},
      {&TForm1::msglabel, 8, 624, 721, 25, "", 16, false, std::nullopt, ""},
      {&TForm1::CheckBox1, 320, 64, 81, 17, QT_TRANSLATE_NOOP("controls", "opties"), 16, false, std::nullopt,
       "show field options"},
      {&TForm1::clearBtn, 656, 64, 65, 28, QT_TRANSLATE_NOOP("controls", "clear"), 19, false, clRed, ""},
      {&TForm1::hintBtn, 480, 64, 73, 28, QT_TRANSLATE_NOOP("controls", "hint"), 19, false, clFuchsia,
       "process/find hint"},
      {&TForm1::helpBtn, 480, 8, 73, 28, QT_TRANSLATE_NOOP("controls", "help"), 19, false, clFuchsia,
       "open help file"},
      {&TForm1::warningbox, 320, 88, 145, 17, QT_TRANSLATE_NOOP("controls", "waarschuwingen"), 16, false, clBlack,
       "show warnings"},
      {&TForm1::digitBtn, 240, 8, 73, 28, QT_TRANSLATE_NOOP("controls", "cijfers"), 19, false, clMaroon,
       "add new digits"},
      {&TForm1::optresetBtn, 568, 64, 75, 28, QT_TRANSLATE_NOOP("controls", "reset opts."), 13, false, clTeal,
       "reset options in fields"},
  };
  return rows;
}

template <class T>
void createControl(TForm1* form, T* TForm1::*field, const TControlRow& row) {
  T* control = new T(QCoreApplication::translate("controls", row.caption), form);
  control->setGeometry(row.left, row.top, row.width, row.height);
  setControlFont(control, arial, row.fontHeight, row.bold, row.colour.value_or(clWindowText()));
  if (*row.hint != 0) control->setToolTip(QString::fromLatin1(row.hint));
  form->*field = control;
}

// A handler run as one action of the game, of the given rule (game.h): an
// edit unless the wiring below names another rule.
template <class F>
void asBoardAction(const TActionRule& rule, F&& handler) {
  applyMove(TMove::begin(rule));
  handler();
  applyMove(TMove::only(TMoveKind::endAction));
}

template <class F>
void asBoardAction(F&& handler) {
  asBoardAction(arEdit, std::forward<F>(handler));
}

void holdBoardAction() { applyMove(TMove::only(TMoveKind::holdAction)); }
void releaseBoardAction() { applyMove(TMove::only(TMoveKind::releaseAction)); }

using THandler = void (TForm1::*)(QObject*);

// The push buttons, their click handlers and the rules of their actions.
struct TButtonWiring {
  TButton* TForm1::*button;
  THandler handler;
  TActionRule rule;
};

const TButtonWiring buttonWirings[] = {
    {&TForm1::loadBtn, &TForm1::loadBtnClick, arOpen}, {&TForm1::storeBtn, &TForm1::storeBtnClick, arEdit},
    {&TForm1::helpBtn, &TForm1::helpBtnClick, arEdit}, {&TForm1::clearBtn, &TForm1::clearBtnClick, arReset},
    {&TForm1::hintBtn, &TForm1::hintBtnClick, arHint}, {&TForm1::optresetBtn, &TForm1::optresetBtnClick, arReset},
};

// The mode buttons and their handlers, all with the rule of a mode command.
const std::pair<TSpeedButton * TForm1::*, THandler> modeButtons[] = {
    {&TForm1::gridBtn, &TForm1::gridBtnClick},
    {&TForm1::digitBtn, &TForm1::digitBtnClick},
    {&TForm1::playBtn, &TForm1::playBtnClick},
};

void wireBoard(TForm1* f) {
  TPaintBox* box = f->PaintBox1;
  box->onPaint = [f] { f->PaintBox1Paint(f->PaintBox1); };
  box->onMouseDown = [f](TMouseButton b, int x, int y) {
    asBoardAction(arKeyOrPress, [=] {
      f->PaintBox1MouseDown(f->PaintBox1, b, x, y);
      if (formState().wallStroke != 0) holdBoardAction();
    });
  };
  box->onMouseMove = [f](int x, int y) { asBoardAction([=] { f->PaintBox1MouseMove(f->PaintBox1, x, y); }); };
  box->onMouseUp = [f](TMouseButton b, int x, int y) {
    asBoardAction([=] { f->PaintBox1MouseUp(f->PaintBox1, b, x, y); });
    releaseBoardAction();
  };
  box->onMouseLeave = [f] { asBoardAction([f] { f->PaintBox1MouseLeave(f->PaintBox1); }); };
}

void wireSizeButtons(TForm1* f) {
  for (TSpeedButton* button : {f->hplusBtn, f->hminBtn, f->vplusBtn, f->vminBtn}) {
    button->onMouseDown = [f](TSpeedButton* b, TMouseButton m, int x, int y) {
      asBoardAction([=] {
        f->hplusBtnMouseDown(b, m, x, y);
        if (f->Timer1->isActive()) holdBoardAction();
      });
    };
    button->onMouseUp = [f](TSpeedButton* b, TMouseButton m, int x, int y) {
      asBoardAction([=] { f->hplusBtnMouseUp(b, m, x, y); });
      releaseBoardAction();
    };
  }
  QObject::connect(f->Timer1, &QTimer::timeout, f, [f] { asBoardAction([f] { f->Timer1Timer(f->Timer1); }); });
}

// The controls' events to the window's handlers, each event one board action
// of its rule. A wall stroke and a held size button keep their action open
// until the button goes up.
void wireEvents(TForm1* f) {
  wireBoard(f);
  for (const TButtonWiring& wiring : buttonWirings) {
    TButton* button = f->*wiring.button;
    QObject::connect(button, &QPushButton::clicked, f,
                     [f, button, wiring] { asBoardAction(wiring.rule, [=] { (f->*wiring.handler)(button); }); });
  }
  QObject::connect(f->CheckBox1, &QCheckBox::clicked, f,
                   [f] { asBoardAction([f] { f->CheckBox1Click(f->CheckBox1); }); });
  QObject::connect(f->warningbox, &QCheckBox::clicked, f,
                   [f] { asBoardAction([f] { f->warningboxClick(f->warningbox); }); });
  for (const auto& [field, handler] : modeButtons) {
    (f->*field)->onClick = [f, handler = handler](TSpeedButton* b) {
      asBoardAction(arModeCommand, [=] { (f->*handler)(b); });
    };
  }
  wireSizeButtons(f);
}

}  // namespace

struct TForm1::Impl {
  explicit Impl(TForm1* form)
      : image(clientWidth, clientHeight, QImage::Format_RGB32), canvas(&image, [form] { form->update(); }) {
    image.fill(clBtnFace());
  }

  // The handlers of a key, as one board action: the key's code first, then
  // the character it types. Then undo or redo, for their keys.
  static void dispatchKey(TForm1* form, QKeyEvent* event) {
    TKeyStroke stroke = translateKey(event->key(), event->modifiers(), event->text());
    asBoardAction(arKeyOrPress, [&] {
      form->FormKeyDown(form, stroke.key);
      if (newPuzzleKey(stroke.qtKey, stroke.modifiers) || printKey(stroke.qtKey, stroke.modifiers) ||
          pasteKey(stroke.qtKey, stroke.modifiers) || zoomKey(stroke.qtKey, stroke.modifiers))
        return;
      if (stroke.typesChar) {
        char ch = stroke.ch;
        form->FormKeyPress(form, ch);
      }
    });
    switch (undoKeyOf(stroke)) {
      case ukUndo: asBoardAction(arUndo, undoStep); break;
      case ukRedo: asBoardAction(arUndo, redoStep); break;
      default: break;
    }
  }

  QImage image;  // the window's own surface, behind the controls
  TCanvas canvas;
  TGame game;
  TFormState state;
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
  setFocusPolicy(Qt::NoFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, clBtnFace());
  setPalette(palette);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAcceptDrops(true);
  // The window's default font; controls without a font of their own use it.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixelSizeForCellHeight(font.family(), 11));
  setFont(font);

  // The controls, created in their order of declaration.
  PaintBox1 = new TPaintBox(this);
  PaintBox1->setBounds(8, 128, 721, 481);
  for (const TControlRow& row : controlRows())
    std::visit([this, &row](auto field) { createControl(this, field, row); }, row.field);
  for (TSpeedButton* button : {gridBtn, playBtn, digitBtn}) button->setGroupIndex(1);
  int tag = 0;
  for (TSpeedButton* button : {hplusBtn, hminBtn, vplusBtn, vminBtn}) button->Tag = ++tag;
  OpenDialog1 = new TFileDialog(TFileDialog::Open, this);
  SaveDialog1 = new TFileDialog(TFileDialog::Save, this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(333);
  Timer1->setSingleShot(false);
  gridBtn->setPressed(true);
  makeWindowGrow(this);

  wireEvents(this);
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

const TGame& TForm1::game() const { return impl_->game; }

const TGame& game() { return Form1->game(); }

TFormState& TForm1::state() { return impl_->state; }

TFormState& formState() { return Form1->state(); }

TChange applyMove(const TMove& move) { return Form1->apply(move); }

TChange TForm1::apply(const TMove& move) {
  TGame& g = impl_->game;
  TChange change;
  if (!isChainHint(g.pendingHint())) {
    change = g.apply(move);
  } else {
    // The chain's picture goes with its hint, drawn away from the board as
    // the move left it, and so does the message that tells of it.
    const THint hint = g.pending();
    const QString told = shownHintMessage(hint, g.shownPart());
    change = g.apply(move);
    if (g.pendingHint() == hkNone) {
      eraseChain(hint.chain);
      Form1->msglabel->setToolTip(QString());
      if (move.kind != TMoveKind::carryOutHint && Form1->msglabel->text() == told) setMessage(QString());
    }
  }
  // The places in doubt of a picture read are circled until the board
  // changes.
  if (change.board) forgetDoubts();
  return change;
}

void TForm1::clearActiveControl() {
  QWidget* focused = focusWidget();
  if (focused && focused != this) focused->clearFocus();
}

void TForm1::keyPressEvent(QKeyEvent* event) { Impl::dispatchKey(this, event); }

namespace {

// The first local file of a drop, or "" for none.
QString droppedFile(const QMimeData* data) {
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path = droppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  openAtStart(path);
}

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
  Form1->StaticText1->setText(QString::number(game().gridWidth()));
  Form1->StaticText2->setText(QString::number(game().gridHeight()));
}

// ---------------------------------------------------------------------------
// Keys

TKeyStroke translateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  TKeyStroke stroke;
  stroke.qtKey = qtKey;
  stroke.modifiers = modifiers;
  switch (qtKey) {
    case Qt::Key_Backspace: stroke.key = vkBack; break;
    case Qt::Key_Space: stroke.key = vkSpace; break;
    case Qt::Key_Left: stroke.key = vkLeft; break;
    case Qt::Key_Up: stroke.key = vkUp; break;
    case Qt::Key_Right: stroke.key = vkRight; break;
    case Qt::Key_Down: stroke.key = vkDown; break;
    case Qt::Key_Delete: stroke.key = vkDelete; break;
    default: stroke.key = 0; break;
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
