// The controls: speed buttons and their groups, the paint box, file dialogs.
#include "controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Drives the speed buttons, the paint box and the file dialog and records what their callbacks
// report, so that order, state and number of the reports can be compared afterwards. The controls
// are made as children of window, which owns and deletes them. Tests that send mouse events set
// the callbacks first and then call showWindow. The file dialog's chooser is static and so shared
// by the dialogs: the test that installs one takes it out again, and with none installed
// DialogAnswer operates the real dialog from a timer.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(300, 200);
  }
  void showWindow() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  std::unique_ptr<QWidget> window;
};

TEST_F(ControlsTest, GroupedSpeedButtonsPressOneAndReportEveryClickAfterPressing) {
  auto* a = new TSpeedButton("a", window.get());
  auto* b = new TSpeedButton("b", window.get());
  auto* c = new TSpeedButton("c", window.get());
  auto* other = new TSpeedButton("x", window.get());
  for (TSpeedButton* s : {a, b, c}) s->setGroupIndex(1);
  other->setGroupIndex(2);
  // Start with one button down in each group: a must come up when b is clicked, while other must
  // stay down through the whole test.
  a->setPressed(true);
  other->setPressed(true);

  // The state is copied inside the callback, so {b, true} proves that the press is already in
  // effect when the click is reported.
  std::vector<std::pair<TSpeedButton*, bool>> clicks;  // button, pressed when reported
  for (TSpeedButton* s : {a, b, c}) s->onClick = [&](TSpeedButton* s2) { clicks.push_back({s2, s2->isPressed()}); };
  showWindow();

  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->isPressed());
  EXPECT_FALSE(a->isPressed());
  EXPECT_FALSE(c->isPressed());
  EXPECT_TRUE(other->isPressed()) << "another group is left alone";

  // The pressed button clicked again: it stays pressed and the click is still reported.
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->isPressed());

  // Pressing by program releases the others and reports nothing.
  c->setPressed(true);
  EXPECT_FALSE(b->isPressed());
  EXPECT_TRUE(c->isPressed());

  // Compared after c was pressed by program, so a report from setPressed would show up as a third
  // entry.
  const std::vector<std::pair<TSpeedButton*, bool>> expected = {{b, true}, {b, true}};
  EXPECT_EQ(clicks, expected);

  // A right click neither presses nor clicks.
  QTest::mouseClick(a, Qt::RightButton);
  // c went down by program; a right click that pressed a would have released it.
  EXPECT_TRUE(c->isPressed());
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ControlsTest, UngroupedSpeedButtonReportsPressAndReleaseUnlessDisabled) {
  auto* plus = new TSpeedButton("+", window.get());
  plus->Tag = 3;
  struct Report {
    bool down;
    int tag;
    TMouseButton button;
    // The defaulted comparison is what lets EXPECT_EQ compare whole vectors of reports.
    bool operator==(const Report&) const = default;
  };
  std::vector<Report> reports;
  plus->onMouseDown = [&](TSpeedButton* s, TMouseButton m, int, int) { reports.push_back({true, s->Tag, m}); };
  plus->onMouseUp = [&](TSpeedButton* s, TMouseButton m, int, int) { reports.push_back({false, s->Tag, m}); };
  int clicks = 0;
  plus->onClick = [&](TSpeedButton*) { ++clicks; };
  showWindow();

  // No group index was set: a button outside a group does not latch, so it is down only between
  // press and release.
  EXPECT_FALSE(plus->isCheckable());
  QTest::mousePress(plus, Qt::LeftButton);
  EXPECT_TRUE(plus->isPressed()) << "shown down while held";
  QTest::mouseRelease(plus, Qt::LeftButton);
  EXPECT_FALSE(plus->isPressed());
  QTest::mousePress(plus, Qt::RightButton);
  QTest::mouseRelease(plus, Qt::RightButton);
  // Both mouse buttons are reported as a down and an up, each with the Tag of the sender, but only
  // the left pair counts as a click.
  const std::vector<Report> expected = {
      {true, 3, mbLeft}, {false, 3, mbLeft}, {true, 3, mbRight}, {false, 3, mbRight}};
  EXPECT_EQ(reports, expected);

  reports.clear();
  plus->setEnabled(false);
  QTest::mousePress(plus, Qt::LeftButton);
  QTest::mouseRelease(plus, Qt::LeftButton);
  EXPECT_TRUE(reports.empty());
  // The one click is the left press and release made while enabled; neither the right button nor
  // the disabled button added another.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PaintBoxRebuildsOnlyWhenDirtyAndShowsItsImage) {
  auto* box = new TPaintBox(window.get());
  box->setBounds(10, 20, 50, 40);
  // Counts runs of onPaint only, which tells a rebuild of the picture from merely showing the
  // finished image again.
  int paints = 0;
  box->onPaint = [&] {
    ++paints;
    box->Canvas()->brushStyle = bsSolid;
    box->Canvas()->brushColor = clTeal;
    box->Canvas()->fillRect(0, 0, box->width(), box->height());
  };
  // The image has its size from setBounds already, before the window is shown and before onPaint
  // has run.
  EXPECT_EQ(box->image().size(), QSize(50, 40));
  EXPECT_TRUE(box->repaintPending()) << "never painted";
  showWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints == 1; }));
  EXPECT_FALSE(box->repaintPending());

  // Drawing lands in the image at once and does not rebuild the picture.
  box->Canvas()->penColor = clRed;
  // The line runs along y = 5, so (7,5) turns red while (7,6), one pixel below, must keep the teal
  // of the last rebuild.
  box->Canvas()->moveTo(0, 5);
  box->Canvas()->lineTo(50, 5);
  EXPECT_EQ(box->image().pixelColor(7, 5), clRed);
  QImage shown = box->grab().toImage();
  EXPECT_EQ(shown.pixelColor(7, 5), clRed) << "the widget shows the image";
  EXPECT_EQ(shown.pixelColor(7, 6), clTeal);
  EXPECT_EQ(paints, 1);

  // This only marks the picture as out of date; onPaint runs later from the event loop and fills
  // the whole box, which wipes out the red line.
  box->invalidate();
  EXPECT_TRUE(box->repaintPending());
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints == 2; }));
  EXPECT_EQ(box->image().pixelColor(7, 5), clTeal);

  // A new size, even while hidden, gives a new image of that size and a rebuild.
  window->hide();
  box->setBounds(0, 0, 70, 30);
  EXPECT_EQ(box->image().size(), QSize(70, 30));
  EXPECT_TRUE(box->repaintPending());
  // A hidden widget gets no paint events, so the rebuild has to be asked for directly. Pixel
  // (69,29) is the last one of 70 x 30 and shows that onPaint filled the new size.
  box->repaintNow();
  EXPECT_EQ(paints, 3);
  EXPECT_FALSE(box->repaintPending());
  EXPECT_EQ(box->image().pixelColor(69, 29), clTeal);
  box->repaintNow();
  EXPECT_EQ(paints, 3) << "nothing pending, nothing run";
}

TEST_F(ControlsTest, PaintBoxReportsMouseWithButtonsAndKeepsReportingOutsideWhileHeld) {
  auto* box = new TPaintBox(window.get());
  // The box covers x 50 to 149 and y 40 to 119 of the window, so (149,119) below is its last
  // pixel, (99,79) in its own coordinates.
  box->setBounds(50, 40, 100, 80);
  std::vector<std::string> log;
  box->onMouseDown = [&](TMouseButton b, int x, int y) {
    log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  box->onMouseMove = [&](int x, int y) { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); };
  box->onMouseUp = [&](TMouseButton b, int x, int y) {
    log.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  int leaves = 0;
  box->onMouseLeave = [&] { ++leaves; };
  showWindow();
  EXPECT_TRUE(box->hasMouseTracking());

  // Through the window, as the platform delivers them: (window) = (box) + (50, 40).
  QWindow* w = window->windowHandle();
  QTest::mouseMove(w, QPoint(60, 50));
  QTest::mousePress(w, Qt::RightButton, {}, QPoint(60, 50));
  // Qt keeps sending moves to the widget in which a button went down until it is released, so
  // positions may be negative or beyond the size: (20,10) becomes (-30,-30) and (290,190) becomes
  // (240,150).
  QTest::mouseMove(w, QPoint(20, 10));  // left of and above the box
  QTest::mouseMove(w, QPoint(290, 190));
  QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(290, 190));
  QTest::mouseMove(w, QPoint(149, 119));
  QTest::mousePress(w, Qt::MiddleButton, {}, QPoint(149, 119));
  QTest::mouseRelease(w, Qt::MiddleButton, {}, QPoint(149, 119));
  const std::vector<std::string> expected = {"move 10,10",   "down 1 10,10", "move -30,-30", "move 240,150",
                                             "up 1 240,150", "move 99,79",   "down 2 99,79", "up 2 99,79"};
  EXPECT_EQ(log, expected);

  QTest::mouseMove(w, QPoint(5, 5));
  // The leave is waited for, since it need not have arrived when mouseMove returns.
  ASSERT_TRUE(QTest::qWaitFor([&] { return leaves > 0; }));
}

TEST_F(ControlsTest, FileDialogAsksTheChooserAndKeepsTheFileName) {
  TFileDialog open(TFileDialog::Open, window.get());
  TFileDialog save(TFileDialog::Save, window.get());
  std::vector<std::pair<TFileDialog::Kind, QString>> asked;
  // Takes the dialog's place: name comes in holding FileName and carries the choice back, and the
  // result says whether the user accepted.
  TFileDialog::setChooser([&](TFileDialog::Kind kind, QString& name) {
    asked.push_back({kind, name});
    if (name == "cancel") return false;
    // asked already holds this request, so the first answer ends in 1 and the second in 2. The
    // second request must then start from the first answer.
    name = "/tmp/quor_" + QString::number(asked.size());
    return true;
  });
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/quor_1");
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/quor_2");
  save.FileName = "cancel";
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName, "cancel");
  // The chooser refers to the local vector asked, so it must be gone before this test returns.
  TFileDialog::setChooser(nullptr);
  const std::vector<std::pair<TFileDialog::Kind, QString>> expected = {
      {TFileDialog::Open, ""}, {TFileDialog::Open, "/tmp/quor_1"}, {TFileDialog::Save, "cancel"}};
  EXPECT_EQ(asked, expected);
}

// Answers the real dialog from inside the event loop that runs it: once with
// the given action; a confirmation box is noted and refused, and a dialog
// still open after its answer is cancelled, so that no test can hang.
class DialogAnswer {
 public:
  // A timer of interval 0 fires whenever the event loop comes round, also in the loop the modal
  // dialog runs, which is how tick gets its turn while Execute is blocked. The lambda holds this,
  // so the object must stay where it is.
  explicit DialogAnswer(std::function<void(QFileDialog*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(0);
  }
  bool answered() const { return answered_; }
  bool sawConfirmation() const { return sawConfirmation_; }

 private:
  void tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      sawConfirmation_ = true;
      box->reject();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      if (answered_) {
        dialog->reject();
      } else {
        // Set before the answer runs, so it is given at most once, and a dialog that is still open
        // at a later tick is cancelled.
        answered_ = true;
        answer_(dialog);
      }
    }
  }
  std::function<void(QFileDialog*)> answer_;
  QTimer timer_;
  bool answered_ = false;
  bool sawConfirmation_ = false;
};

TEST_F(ControlsTest, RealFileDialogStartsOnItsLastFileAndReplacesWithoutAsking) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath("quor_old");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TFileDialog::setChooser(nullptr);
  TFileDialog save(TFileDialog::Save, window.get());
  save.FileName = existing;
  // An optional, so that emplace can destroy one answer with its timer before the next one starts;
  // two timers would both act on the same dialog.
  std::optional<DialogAnswer> answer;
  answer.emplace([&](QFileDialog* d) {
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(d->defaultSuffix().isEmpty());
    EXPECT_LE(d->nameFilters().size(), 1);
    // Canonical paths resolve symbolic links, so a temporary directory reached through a link
    // still compares equal.
    EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(d->selectedFiles().value(0), existing);
    // QFileDialog declares accept as protected, but it is public in QDialog; the call is virtual
    // and still runs the file dialog's own version.
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_TRUE(save.Execute());
  EXPECT_TRUE(answer->answered());
  EXPECT_FALSE(answer->sawConfirmation()) << "an existing file is replaced without asking";
  EXPECT_EQ(save.FileName, existing);

  // Open: a name that does not exist may be chosen; cancelling keeps the old name.
  TFileDialog open(TFileDialog::Open, window.get());
  const QString missing = dir.filePath("quor_missing");
  answer.emplace([&](QFileDialog* d) {
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    d->selectFile(missing);
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, missing);
  answer.emplace([](QFileDialog* d) { d->reject(); });
  EXPECT_FALSE(open.Execute());
  EXPECT_TRUE(answer->answered());
  EXPECT_EQ(open.FileName, missing);
}

}  // namespace
