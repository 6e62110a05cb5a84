// The window's controls: thin widgets over Qt that behave like the controls
// the window is laid out with (a paint box that keeps its picture, speed
// buttons with groups and tags, push buttons with coloured captions, check
// boxes and labels that never take the keyboard focus, file dialogs that keep
// their last file name).
#pragma once

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "canvas.h"
#include "io_unit.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Font of a control: face, positive character cell height in pixels, bold,
// colour of the caption.
void setControlFont(QWidget* control, const QString& face, int cellHeight, bool bold, const TColor& colour);

// The board: a widget that shows an image of its own size. Drawing goes into
// the image through Canvas at once; the widget only shows it. The picture is
// rebuilt through onPaint when the widget is invalidated (a size change, a
// first show) and before it is shown for the first time.
class TPaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit TPaintBox(QWidget* parent);

  TCanvas* Canvas() { return &canvas_; }
  const QImage& image() const { return image_; }

  // Left, top, width and height in the parent's client area, as the board
  // gives them in its own pixels.
  void setBounds(int left, int top, int width, int height);
  // The board's pixels shown numerator / denominator times as large (at
  // least 1): the canvas draws at that scale, the widget's size follows, its
  // place is the bounds' place scaled away from the anchor (a point of the
  // parent that stays put), and the mouse reports the board's pixels.
  void setScale(int numerator, int denominator, QPoint anchor);
  // The width and height set by setBounds, in the board's pixels.
  int boardWidth() const { return bounds_.width(); }
  int boardHeight() const { return bounds_.height(); }

  // Asks for a repaint: onPaint runs from the event loop, then the image is shown.
  void invalidate();
  // Runs a pending repaint now (tests use it instead of waiting for the event loop).
  void repaintNow();
  bool repaintPending() const { return dirty_; }

  std::function<void()> onPaint;
  std::function<void(TMouseButton, int, int)> onMouseDown;
  std::function<void(int, int)> onMouseMove;
  std::function<void(TMouseButton, int, int)> onMouseUp;
  std::function<void()> onMouseLeave;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Gives the image the widget's size (a new image starts white and the box dirty).
  void matchImageToSize();
  // Places the widget for its bounds at the canvas's scale.
  void placeScaled();
  QPoint toBoard(const QMouseEvent* event) const;

  QImage image_;
  TCanvas canvas_;
  QRect bounds_;
  QPoint anchor_;
  bool dirty_ = true;
  bool painting_ = false;  // onPaint is running inside a paint event
};

// A push button with a coloured caption; it takes no focus.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  TButton(const QString& caption, QWidget* parent);
};

// A speed button: a flat tool button that can belong to an exclusive group
// (groupIndex > 0: exactly one button of the group is pressed, and a click
// presses the clicked one before the click is reported), carries a tag and
// reports mouse presses and releases. It takes no focus.
class TSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  TSpeedButton(const QString& caption, QWidget* parent);

  int Tag = 0;
  void setGroupIndex(int group);
  int groupIndex() const { return groupIndex_; }

  // The pressed state of a grouped button; pressing one releases the others.
  void setPressed(bool pressed);
  bool isPressed() const;

  std::function<void(TSpeedButton*)> onClick;
  std::function<void(TSpeedButton*, TMouseButton, int, int)> onMouseDown;
  std::function<void(TSpeedButton*, TMouseButton, int, int)> onMouseUp;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int groupIndex_ = 0;
};

// A check box that is no tab stop and takes no focus.
class TCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  TCheckBox(const QString& caption, QWidget* parent);
};

// A label: one line of text, no focus.
class TLabel : public QLabel {
  Q_OBJECT

 public:
  TLabel(const QString& caption, QWidget* parent);
};

// A static text: centred text in a sunken frame of fixed size.
class TStaticText : public QLabel {
  Q_OBJECT

 public:
  TStaticText(const QString& caption, QWidget* parent);
};

// A modal file dialog that keeps its last file name. Execute shows it and
// returns false when the user cancels; on true, FileName holds the chosen path.
// A chooser installed with setChooser answers instead of a real dialog, so
// that no test ever opens one.
class TFileDialog : public TFileChooser {
 public:
  enum Kind { Open, Save };
  using Chooser = std::function<bool(Kind kind, QString& fileName)>;

  TFileDialog(Kind kind, QWidget* owner);

  bool Execute() override;
  Kind kind() const { return kind_; }

  static void setChooser(Chooser chooser);

 private:
  Kind kind_;
  QWidget* owner_;
};
