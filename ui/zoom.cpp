// A window that grows: the board's scale and the message line follow the
// window's size; the zoom keys; the size kept between runs.
#include "zoom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>

#include "Unit1.h"

namespace {

// The top-left corner of the board's area: it stays put, and the area grows
// to the right and downwards from it.
constexpr QPoint boardCorner{8, 120};
// The client area right of and below that corner at cells of 48: the
// board's area of 720 x 480, the message line and the margins.
constexpr QSize grownPart{738, 544};
// The message line at cells of 48, from the board's corner, and the height
// of its font.
constexpr QRect messageLine{0, 504, 721, 25};
constexpr int messageFontHeight = 16;

const QString sizeKey = QStringLiteral("window/size");
const QString maximisedKey = QStringLiteral("window/maximised");

// A length of the 48-pixel board at the given cell size, rounded down, or
// to the nearest pixel.
int scaledDown(int length, int cellPixels) { return length * cellPixels / startCellPixels; }
int scaledNearest(int length, int cellPixels) {
  return (2 * length * cellPixels + startCellPixels) / (2 * startCellPixels);
}

// Watches the window's size and gives the board and the message line theirs.
class TWindowGrowth : public QObject {
 public:
  explicit TWindowGrowth(TForm1* form) : QObject(form), form_(form) { setObjectName(name()); }

  static QString name() { return QStringLiteral("quorWindowGrowth"); }

  int cellPixels() const { return cellPixels_; }

  // The window's own surface, the board and the message line for the
  // window's present size.
  void follow() {
    const QSize client = form_->size();
    QImage* surface = form_->Canvas()->image();
    const bool newSurface = surface->size() != client;
    if (newSurface) {
      *surface = QImage(client, QImage::Format_RGB32);
      surface->fill(clBtnFace());
    }
    const int cells = cellPixelsFor(client);
    if (cells != cellPixels_) scaleTo(cells);
    if (newSurface) drawFrame(clBlack);
    form_->update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_ && event->type() == QEvent::Resize) follow();
    return QObject::eventFilter(watched, event);
  }

 private:
  void scaleTo(int cells) {
    cellPixels_ = cells;
    form_->PaintBox1->setScale(cells, startCellPixels, boardCorner);
    TLabel* line = form_->msglabel;
    line->setGeometry(boardCorner.x() + scaledDown(messageLine.left(), cells),
                      boardCorner.y() + scaledDown(messageLine.top(), cells), scaledDown(messageLine.width(), cells),
                      scaledDown(messageLine.height(), cells));
    QFont font = line->font();
    font.setPixelSize(pixelSizeForCellHeight(font.family(), scaledNearest(messageFontHeight, cells)));
    line->setFont(font);
    // The board drawn anew at its scale, with the hint that it shows; the
    // frame of the option under the mouse goes, to come back with its next move.
    dropHover();
    form_->PaintBox1->repaintNow();
    showPendingHintAgain();
  }

  // The frames or the chain's picture of the hint shown and not yet carried
  // out (the cursor of a digit hint is drawn with the board). The last part
  // of a forcing step that strikes a digit out frames that digit red.
  static void showPendingHintAgain() {
    const TGame& g = game();
    const THint& hint = g.pending();
    switch (g.pendingHint()) {
      case hkExclusion:
      case hkSubset:
      case hkBoundSubset: drawHintMarks(hint.marks); break;
      case hkWhatIf: drawChain(hint.chain, g.shownPart()); break;
      case hkCellForcing:
      case hkGroupForcing:
        drawChain(hint.chain, g.shownPart());
        if (g.shownPart() == chainParts(hint.chain) && !hint.chain.places) {
          TMarkList struck{};
          struck.count = 1;
          struck.entry[1] = TOptionMark{hint.digit.cell, 0, digitBit(hint.digit.digit)};
          drawHintMarks(struck);
        }
        break;
      default: break;
    }
  }

  TForm1* form_;
  int cellPixels_ = startCellPixels;
};

TWindowGrowth* growthOf(const TForm1* form) {
  if (!form) return nullptr;
  return dynamic_cast<TWindowGrowth*>(form->findChild<QObject*>(TWindowGrowth::name(), Qt::FindDirectChildrenOnly));
}

// The room that the screen leaves for the window's client area.
QSize roomFor(const TForm1* form) {
  const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return windowSizeFor(largestCellPixels);
  return screen->availableGeometry().size() - (form->frameGeometry().size() - form->size());
}

// The window, un-maximised, at the size of the given cells.
void showCells(TForm1* form, int cells) {
  form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  form->resize(windowSizeFor(cells));
  // A hidden window hears of its size only when shown.
  if (TWindowGrowth* growth = growthOf(form)) growth->follow();
}

}  // namespace

QSize windowSizeFor(int cellPixels) {
  return {boardCorner.x() + scaledDown(grownPart.width(), cellPixels),
          boardCorner.y() + scaledDown(grownPart.height(), cellPixels)};
}

int cellPixelsFor(QSize clientSize) {
  for (int cells = largestCellPixels; cells > startCellPixels; --cells) {
    const QSize wanted = windowSizeFor(cells);
    if (wanted.width() <= clientSize.width() && wanted.height() <= clientSize.height()) return cells;
  }
  return startCellPixels;
}

int zoomedIn(int cellPixels, QSize room) {
  const int next = std::min((cellPixels / zoomStep + 1) * zoomStep, largestCellPixels);
  return std::max(cellPixels, std::min(next, cellPixelsFor(room)));
}

int zoomedOut(int cellPixels) { return std::max(startCellPixels, (cellPixels - 1) / zoomStep * zoomStep); }

void makeWindowGrow(TForm1* form) {
  const QSize start = windowSizeFor(startCellPixels);
  form->setMinimumSize(start);
  form->resize(start);
  form->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  form->installEventFilter(new TWindowGrowth(form));
}

int shownCellPixels() {
  const TWindowGrowth* growth = growthOf(Form1);
  return growth ? growth->cellPixels() : startCellPixels;
}

bool zoomKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Ctrl, with Shift or not (plus is a shifted key on many keyboards), from
  // the keypad or not; never with Alt or Meta.
  if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::ControlModifier) return false;
  switch (qtKey) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (Form1) showCells(Form1, zoomedIn(shownCellPixels(), roomFor(Form1)));
      return true;
    case Qt::Key_Minus:
      if (Form1) showCells(Form1, zoomedOut(shownCellPixels()));
      return true;
    case Qt::Key_0:
      if (Form1) showCells(Form1, startCellPixels);
      return true;
    default: return false;
  }
}

void restoreWindowSize(TForm1* form, QSettings& settings) {
  const QSize kept = settings.value(sizeKey).toSize();
  if (kept.isValid()) form->resize(kept.boundedTo(roomFor(form)).expandedTo(windowSizeFor(startCellPixels)));
  if (settings.value(maximisedKey).toBool()) form->setWindowState(form->windowState() | Qt::WindowMaximized);
  if (TWindowGrowth* growth = growthOf(form)) growth->follow();
}

void keepWindowSize(const TForm1* form, QSettings& settings) {
  const bool maximised = form->isMaximized();
  const QRect normal = form->normalGeometry();
  settings.setValue(sizeKey, maximised && normal.isValid() ? normal.size() : form->size());
  settings.setValue(maximisedKey, maximised);
}
