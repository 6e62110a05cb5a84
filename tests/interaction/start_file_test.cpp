// A puzzle file named on the command line. The program reads its arguments
// and opens the file at start exactly as the "open" button does when the user
// chooses that file in its dialog: each case is opened both ways, in fresh
// windows, and the two must leave the same window behind, with the outcome
// the case expects.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <optional>

#include "file_test_util.h"
#include "puzzle_states.h"
#include "start_options.h"
#include "window_fixture.h"

namespace {

// Writes a file under a name given as bytes, past Qt's own file names.
void writeRaw(const QByteArray& path, const QByteArray& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
  ::close(fd);
}

const char* const puzzleId = "basic-6x6-1";

// The bytes of the puzzle's file in mode m.
QByteArray puzzleFile(TGameMode m) {
  TFileImage image;
  encodeImage(image, puzzleState(testPuzzle(puzzleId), m).board, m);
  return imageBytes(image);
}

// All that an open can change, as the user sees it and as the program keeps it.
struct TOpened {
  ModelSnapshot model;
  QImage boardImage, windowImage;
  QStringList facts;  // the window's texts and controls, one line each

  static TOpened now() {
    Form1->PaintBox1->repaintNow();
    const QRect board = Form1->PaintBox1->geometry();
    return {
        takeSnapshot(game()),
        Form1->PaintBox1->image().copy(),
        Form1->Canvas()->image()->copy(),
        {"message " + Form1->msglabel->text(), "caption " + Form1->windowTitle(),
         "size " + Form1->StaticText1->text() + " x " + Form1->StaticText2->text(),
         "open dialog " + Form1->OpenDialog1->FileName,
         QStringLiteral("pressed %1%2%3")
             .arg(Form1->gridBtn->isPressed() ? "rooster " : "", Form1->digitBtn->isPressed() ? "cijfers " : "",
                  Form1->playBtn->isPressed() ? "zoek.. " : ""),
         QStringLiteral("board %1,%2 %3 x %4").arg(board.x()).arg(board.y()).arg(board.width()).arg(board.height()),
         QStringLiteral("cursor %1").arg(game().cursorCell())}};
  }
};

void expectSame(const TOpened& a, const TOpened& b) {
  EXPECT_EQ(snapshotDifference(a.model, b.model), "");
  EXPECT_EQ(a.facts, b.facts);
  EXPECT_TRUE(a.boardImage == b.boardImage) << "the boards differ";
  EXPECT_TRUE(a.windowImage == b.windowImage) << "the windows differ";
}

struct StartCase {
  const char* name;
  QStringList arguments;
  TStartAction action;
  // For a file that is opened: the message, mode and caption it leaves.
  QString message;
  TGameMode mode;
  QString caption;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }

const QString startCaption = QStringLiteral("quorvane-helper");
const QString gridMessage = QStringLiteral("teken lijnen, klik DIGIT");

const StartCase startCases[] = {
    {"GridFile", {"quor_grid"}, saRun, gridMessage, gmGrid, "quorvane-helper:quor_grid"},
    {"DigitsFile", {"quor_digits"}, saRun, "cijfers toevoegen(?), klik PLAY", gmDigits, "quorvane-helper:quor_digits"},
    {"PlayFile", {"quor_play"}, saRun, "zoek oplossing..", gmPlay, "quorvane-helper:quor_play"},
    {"SolvedFile",
     {"quor_solved"},
     saRun,
     "Puzzel is opgelost. Gefeliciteerd !",
     gmSolved,
     "quorvane-helper:quor_solved"},
    {"PathThroughAFolder", {"sub/../quor_play"}, saRun, "zoek oplossing..", gmPlay, "quorvane-helper:quor_play"},
    // Names as the program gets them from the command line: a byte that is
    // no UTF-8 and a newline, both shown escaped in the caption.
    {"ByteThatIsNoText",
     {decodeFileName("quor_\xFF")},
     saRun,
     "zoek oplossing..",
     gmPlay,
     "quorvane-helper:quor_\\xFF"},
    {"NewlineInTheName", {"quor_a\nb"}, saRun, "zoek oplossing..", gmPlay, "quorvane-helper:quor_a\\nb"},
    {"DamagedFile", {"quor_damaged"}, saRun, "foute inhoud", gmGrid, startCaption},
    {"ShortFile", {"quor_short"}, saRun, "leesfout", gmGrid, startCaption},
    {"MissingFile", {"quor_missing"}, saRun, "file niet gevonden", gmGrid, startCaption},
    {"NameWithoutPrefix", {"play"}, saRun, "foute filename", gmGrid, startCaption},
    {"Fifo", {"quor_fifo"}, saRun, "leesfout", gmGrid, startCaption},
    {"Folder", {"quor_folder"}, saRun, "leesfout", gmGrid, startCaption},
    {"TwoArguments", {"quor_grid", "quor_play"}, saUsage, {}, gmGrid, {}},
    {"UnknownOption", {"--open"}, saUsage, {}, gmGrid, {}},
};

class StartFile : public WindowTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  static void SetUpTestSuite() {
    folder_.emplace();
    ASSERT_TRUE(folder_->isValid());
    const QDir dir(folder_->path());
    writeFileBytes(dir.filePath("quor_grid"), puzzleFile(gmGrid));
    writeFileBytes(dir.filePath("quor_digits"), puzzleFile(gmDigits));
    writeFileBytes(dir.filePath("quor_play"), puzzleFile(gmPlay));
    writeFileBytes(dir.filePath("quor_solved"), puzzleFile(gmSolved));
    writeFileBytes(dir.filePath("play"), puzzleFile(gmPlay));
    writeFileBytes(dir.filePath("quor_a\nb"), puzzleFile(gmPlay));
    writeRaw(QFile::encodeName(dir.path()) + "/quor_\xFF", puzzleFile(gmPlay));
    QByteArray damaged = puzzleFile(gmPlay);
    damaged[5] = 16;  // width 16
    writeFileBytes(dir.filePath("quor_damaged"), damaged);
    writeFileBytes(dir.filePath("quor_short"), puzzleFile(gmPlay).left(607));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("quor_fifo")).constData(), 0600), 0);
    ASSERT_TRUE(dir.mkdir("quor_folder"));
    ASSERT_TRUE(dir.mkdir("sub"));
  }
  // The file that Qt cannot name goes first, or the folder stays.
  static void TearDownTestSuite() {
    ::unlink((QFile::encodeName(folder_->path()) + "/quor_\xFF").constData());
    folder_.reset();
  }

  void SetUp() override {
    WindowTest::SetUp();
    previousFolder_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_->path()));
  }
  void TearDown() override {
    QDir::setCurrent(previousFolder_);
    WindowTest::TearDown();
  }

  // A new window, as at the program's start.
  void freshWindow() {
    WindowTest::TearDown();
    WindowTest::SetUp();
  }

  static std::optional<QTemporaryDir> folder_;
  QString previousFolder_;
};

std::optional<QTemporaryDir> StartFile::folder_;

TEST_P(StartFile, OpensAsTheOpenButtonWould) {
  const StartCase& c = GetParam();
  const TStartOptions start = readStartOptions(c.arguments);
  ASSERT_EQ(start.action, c.action);
  if (c.action != saRun) {
    EXPECT_TRUE(start.path.isEmpty());
    return;
  }
  ASSERT_EQ(start.path, c.arguments.first());

  openAtStart(start.path);
  const QString chosen = absoluteFileName(start.path);
  EXPECT_EQ(Form1->msglabel->text(), c.message);
  EXPECT_EQ(game().gameMode(), c.mode);
  EXPECT_EQ(Form1->windowTitle(), c.caption);
  EXPECT_EQ(Form1->OpenDialog1->FileName, chosen) << "the open dialog starts from the file next time";
  const TOpened fromArgument = TOpened::now();

  // The same file chosen in the open dialog of a new window.
  freshWindow();
  TFileDialog::setChooser([chosen](TFileDialog::Kind kind, QString& fileName) {
    EXPECT_EQ(kind, TFileDialog::Open);
    fileName = chosen;
    return true;
  });
  click(Form1->loadBtn);
  TFileDialog::setChooser({});
  expectSame(fromArgument, TOpened::now());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartFile, ::testing::ValuesIn(startCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartOptions, AnEmptyArgumentOpensNothing) {
  const TStartOptions start = readStartOptions({QString()});
  EXPECT_EQ(start.action, saRun);
  EXPECT_TRUE(start.path.isEmpty());
}

}  // namespace
