// The window's controls.
#include "controls.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <utility>

// The cell height is turned into a pixel size for this face and weight, so a bold caption must
// pass bold here and not set it later. The palette starts as a copy of the control's own, which
// keeps the roles not named below.
void setControlFont(QWidget* control, const QString& face, int cellHeight, bool bold, const TColor& colour) {
  QFont font(face);
  font.setPixelSize(pixelSizeForCellHeight(face, cellHeight, bold));
  font.setBold(bold);
  control->setFont(font);
  // Captions are drawn in one of these roles depending on the kind of control.
  QPalette palette = control->palette();
  // The Disabled group is left out, so a disabled control keeps the caption colour its palette
  // already has for that state.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::ButtonText, colour);
    palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(group, QPalette::Text, colour);
  }
  control->setPalette(palette);
}

namespace {

// On false, out is left unset, so a caller must return before reading it.
bool toMouseButton(Qt::MouseButton button, TMouseButton& out) {
  switch (button) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
  }
}

// Rounds down, so a point stays in the pixel it lies in: 10.7 gives 10. A plain cast would turn
// -0.5 into 0, inside the widget; floor gives -1.
QPoint eventPoint(const QMouseEvent* event) {
  const QPointF p = event->position();
  return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

}  // namespace

// ---------------------------------------------------------------------------
// TPaintBox

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent),
      canvas_(&image_,
              [this] {
                if (!painting_) update();
              }),
      bounds_(geometry()) {
  // Without tracking, Qt reports moves only while a button is held, and onMouseMove would miss
  // plain hovering.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  // Qt no longer clears the background before a paint, so paintEvent must cover the whole widget;
  // an image of the widget's size does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  matchImageToSize();
}

void TPaintBox::matchImageToSize() {
  // A size of 0 would make a null image that cannot be painted on, so 0 x 30 becomes 1 x 30.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (image_.size() == wanted) return;
  image_ = QImage(wanted, QImage::Format_RGB32);
  image_.fill(Qt::white);
  dirty_ = true;
}

// bounds_ stays in unscaled pixels, so each change of scale starts from the original numbers and
// rounding does not add up.
void TPaintBox::setBounds(int left, int top, int width, int height) {
  bounds_ = QRect(left, top, width, height);
  placeScaled();
}

// The canvas must have its new scale before placeScaled, which computes with it. The invalidate is
// needed even if the size comes out the same, since the picture was drawn at the old scale.
void TPaintBox::setScale(int numerator, int denominator, QPoint anchor) {
  canvas_.setScale(numerator, denominator);
  anchor_ = anchor;
  placeScaled();
  invalidate();
}

void TPaintBox::placeScaled() {
  // Only the distance from the anchor is scaled. With the anchor at x 100 and a scale of 3/2, a
  // left of 160 goes to 100 + 90 = 190, while a left of 100 stays put.
  const int left = anchor_.x() + canvas_.toImage(bounds_.left() - anchor_.x());
  const int top = anchor_.y() + canvas_.toImage(bounds_.top() - anchor_.y());
  setGeometry(left, top, canvas_.toImage(bounds_.width()), canvas_.toImage(bounds_.height()));
  // A hidden widget hears of its new size only when it is shown; the image
  // follows the size at once, so that drawing never lands in a stale one.
  matchImageToSize();
}

QPoint TPaintBox::toBoard(const QMouseEvent* event) const {
  const QPoint p = eventPoint(event);
  return {canvas_.fromImage(p.x()), canvas_.fromImage(p.y())};
}

void TPaintBox::invalidate() {
  dirty_ = true;
  update();
}

void TPaintBox::repaintNow() {
  matchImageToSize();
  if (!dirty_) return;
  // Cleared before onPaint runs, so that an invalidate made while drawing stays pending for the
  // next repaint.
  dirty_ = false;
  painting_ = true;
  if (onPaint) onPaint();
  painting_ = false;
  update();
}

void TPaintBox::paintEvent(QPaintEvent*) {
  matchImageToSize();
  if (dirty_) {
    dirty_ = false;
    // Drawing during the paint needs no further update of its own.
    painting_ = true;
    if (onPaint) onPaint();
    painting_ = false;
  }
  // Opened after onPaint has finished, so the image shown is complete. It is copied one to one, as
  // the canvas has already applied the scale.
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  matchImageToSize();
  // Set even if placeScaled has already fitted the image to this size, so a resize leads to a
  // fresh onPaint.
  dirty_ = true;
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!toMouseButton(event->button(), button)) return;
  event->accept();
  const QPoint p = toBoard(event);
  if (onMouseDown) onMouseDown(button, p.x(), p.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPoint p = toBoard(event);
  if (onMouseMove) onMouseMove(p.x(), p.y());
}

// Qt keeps sending the mouse to the widget where a button went down, so a release, like a move
// while dragging, can report a point outside the box, even a negative one.
void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!toMouseButton(event->button(), button)) return;
  event->accept();
  const QPoint p = toBoard(event);
  if (onMouseUp) onMouseUp(button, p.x(), p.y());
}

void TPaintBox::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (onMouseLeave) onMouseLeave();
}

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoDefault(false);
  setDefault(false);
}

// ---------------------------------------------------------------------------
// TSpeedButton

namespace {

// The exclusive group of the given number among the buttons of one parent.
QButtonGroup* speedGroup(QWidget* owner, int group) {
  // The number is kept as a property of the group, and only direct children of the owner are
  // searched, so equal numbers under different parents are separate groups. The owner deletes its
  // groups.
  const char* property = "quorSpeedGroup";
  for (QButtonGroup* g : owner->findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly))
    if (g->property(property).toInt() == group) return g;
  auto* g = new QButtonGroup(owner);
  g->setProperty(property, group);
  g->setExclusive(true);
  return g;
}

}  // namespace

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
  setText(caption);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setFocusPolicy(Qt::NoFocus);
  // A grouped button is already checked when clicked is emitted, also when it
  // was pressed before (an exclusive group keeps it pressed and still reports
  // the click).
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onClick) onClick(this);
  });
}

void TSpeedButton::setGroupIndex(int group) {
  if (group == groupIndex_) return;
  // Leaving the old group comes first: an exclusive group would refuse to let go of its checked
  // button in the setChecked(false) below.
  if (QButtonGroup* old = QAbstractButton::group()) old->removeButton(this);
  groupIndex_ = group;
  if (group > 0) {
    setCheckable(true);
    QWidget* owner = parentWidget() ? parentWidget() : this;
    speedGroup(owner, group)->addButton(this);
  } else {
    setChecked(false);
    setCheckable(false);
  }
}

void TSpeedButton::setPressed(bool pressed) {
  // In an exclusive group the pressed button cannot be released directly;
  // pressing another one of the group releases it.
  if (groupIndex_ > 0) setChecked(pressed);
}

// Without a group there is no lasting state: the button counts as pressed only while it is held
// down.
bool TSpeedButton::isPressed() const { return groupIndex_ > 0 ? isChecked() : isDown(); }

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  TMouseButton button;
  if (!toMouseButton(event->button(), button)) return;
  // Only the left button reaches Qt's own handling, which presses the button and makes clicks; the
  // others are just reported.
  if (button == mbLeft)
    QToolButton::mousePressEvent(event);
  else
    event->accept();
  const QPoint p = eventPoint(event);
  if (onMouseDown) onMouseDown(this, button, p.x(), p.y());
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  TMouseButton button;
  if (!toMouseButton(event->button(), button)) return;
  // Qt emits clicked from inside this call, so for a left click onClick runs before onMouseUp.
  if (button == mbLeft)
    QToolButton::mouseReleaseEvent(event);
  else
    event->accept();
  const QPoint p = eventPoint(event);
  if (onMouseUp) onMouseUp(this, button, p.x(), p.y());
}

// ---------------------------------------------------------------------------
// TCheckBox, TLabel, TStaticText

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  setFocusPolicy(Qt::NoFocus);
}

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
  // Characters such as < in a caption are shown as they are and not read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  setText(caption);
}

TStaticText::TStaticText(const QString& caption, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setFocusPolicy(Qt::NoFocus);
  setText(caption);
}

// ---------------------------------------------------------------------------
// TFileDialog

namespace {
TFileDialog::Chooser& installedChooser() {
  // One chooser serves every dialog, of both kinds, until it is replaced. An empty one tests as
  // false, and Execute then shows the real dialog.
  static TFileDialog::Chooser chooser;
  return chooser;
}
}  // namespace

TFileDialog::TFileDialog(Kind kind, QWidget* owner) : kind_(kind), owner_(owner) {}

void TFileDialog::setChooser(Chooser chooser) { installedChooser() = std::move(chooser); }

bool TFileDialog::Execute() {
  // The chooser writes straight into FileName, so what it puts there stays even when it returns
  // false.
  if (const Chooser& chooser = installedChooser()) return chooser(kind_, FileName);

  QFileDialog dialog(owner_);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(kind_ == Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Any name may be typed, also one that does not exist: the caller decides
  // what to make of it. No filter, no default extension, and an existing
  // file is replaced without asking.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // Starts from the last choice: /games/one.txt opens the folder /games with one.txt selected.
  if (!FileName.isEmpty()) {
    const QFileInfo last(FileName);
    dialog.setDirectory(last.absolutePath());
    dialog.selectFile(last.fileName());
  }
  dialog.setModal(true);
  // Cancelling leaves FileName as it was, so the next Execute starts from the same file.
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  FileName = chosen.first();
  return true;
}
