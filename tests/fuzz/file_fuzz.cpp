// libFuzzer target: arbitrary bytes go the way of an opened puzzle file, twice.
//
// First through the file layer alone (openImage): the first 608 bytes are
// checked and, when accepted, applied to the board; in digits, play and solved
// mode the group tables are indexed. Then the same bytes, written to a file,
// are opened through the window's "open" button (a click, with a chooser
// that names that file), which also enters the mode with all its effects on
// the window, refits the board and shows its size; the board is then repainted
// in full with "opties" ticked, and the consistency check and the four hint
// finders run on the loaded board.
//
// The window path runs the handler itself, through the button, rather than a
// copy of its steps, so that the target follows the handler wherever it goes;
// the file layer is driven on its own first because only there can the mode
// changes be counted.
//
// Besides the sanitizers, the target stops on any broken property:
// - a refused input changes nothing of the model and enters no mode;
// - the result is the one its bytes call for (short, wrong id, damaged);
// - an accepted input enters its mode once, and the board then saves back to
//   the same bytes, but for what a load leaves out (the high bits of walls
//   and mode, byte 7, the words past the board); cells past the board keep
//   what they held, and every board cell's mark is 0;
// - the indexed group tables are those a tracing hands out;
// - through the window a refused input shows its message and changes nothing
//   else: not the model, the caption, the board's place, the cursor, the
//   option under the mouse or the pending hint;
// - through the window an accepted input gives the same model as the file
//   layer, the caption with the file name, the message of its mode, the board
//   fitted and centred for its size, the size display, no pending hint, no
//   option under the mouse and a cursor on the board (on cell 1 when the old
//   one lies beyond it);
// - the repaint, the drawing of every cell, the check and the finders only
//   read the board.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Unit1.h"
#include "game_unit.h"
#include "io_unit.h"
#include "model_snapshot.h"

namespace {

[[noreturn]] void broken(const char* property) {
  std::fprintf(stderr, "puzzle file fuzz: broken property: %s\n", property);
  std::abort();
}

void require(bool holds, const char* property) {
  if (!holds) broken(property);
}

// The board every input starts from: a full 15 x 10 board in play mode whose
// every cell and table entry holds something, so that any change shows.
void startBoard() {
  resetModel();
  for (int n = 1; n <= maxCells; ++n)
    cells[n] = TCell{std::uint8_t(n % 3),     std::uint8_t(n % 6),  std::uint8_t(n * 7),
                     std::uint8_t(n / 2 + 1), std::uint8_t(n % 16), std::uint8_t(n % 2)};
  gameMode = gmPlay;
  groupCount = 9;
  for (int g = 1; g <= maxGroups; ++g) groupSize[g] = std::uint8_t(g % 6);
  for (int k = 1; k <= maxGroupSize; ++k)
    for (int g = 1; g <= maxGroups; ++g) groupMembers[k][g] = std::uint8_t(k + g);
}

// The image that saving the loaded board must give: the input's first 608
// bytes without what a load does not read.
TFileImage expectedImage(const std::uint8_t* data) {
  TFileImage image;
  std::memcpy(image.data(), data, fileImageSize);
  image[6] &= 0x0F;
  image[7] = 0;
  const std::size_t boardEnd = cellWordOffset + 4 * std::size_t(image[4]) * std::size_t(image[5]);
  for (std::size_t at = cellWordOffset; at < fileImageSize; at += 4) {
    if (at < boardEnd) {
      image[at] &= 0x0F;
    } else {
      std::memset(&image[at], 0, 4);
    }
  }
  return image;
}

// The group tables after indexing are those of a tracing: groups 1 to
// groupCount of 1 to 5 cells, members ascending and in their group, every
// board cell listed once, nothing past groupCount.
void checkTables() {
  const std::uint8_t n = boardCells();
  require(groupCount >= 1 && groupCount <= maxGroups, "groupCount within 1 to 75");
  int listed = 0;
  for (int g = 1; g <= maxGroups; ++g) {
    const std::uint8_t s = groupSize[g];
    if (g > groupCount) {
      require(s == 0, "no size past groupCount");
      continue;
    }
    require(s >= 1 && s <= maxGroupSize, "every group has 1 to 5 cells");
    std::uint8_t last = 0;
    for (int k = 1; k <= maxGroupSize; ++k) {
      const std::uint8_t c = groupMembers[k][g];
      if (k > s) {
        require(c == 0, "no member past the group's size");
        continue;
      }
      require(c > last && c <= n, "members ascend on the board");
      require(cells[c].group == g, "a member belongs to its group");
      last = c;
      ++listed;
    }
  }
  require(listed == n, "every board cell is a member once");
}

void runFinders() {
  const ModelSnapshot before = takeSnapshot();
  (void)checkConsistency();
  TDigitHint hint{};
  (void)findSingleOption(hint);
  (void)findOnlyCell(hint);
  THintMarks marks{};
  (void)findExclusion(marks);
  (void)findSubset(marks);
  require(takeSnapshot() == before, "the check and the finders only read the board");
}

// The file layer alone: the result of the bytes, with the model after it
// (group tables indexed) in loaded when accepted.
TLoadResult openThroughFileLayer(const std::uint8_t* data, std::size_t size, ModelSnapshot& loaded) {
  startBoard();
  const ModelSnapshot before = takeSnapshot();
  int entered = 0;
  const TLoadResult result = openImage({data, size}, [&entered](TGameMode m) {
    ++entered;
    gameMode = m;
  });

  if (result != lrLoaded) {
    require(entered == 0, "a refused file enters no mode");
    require(takeSnapshot() == before, "a refused file changes nothing");
    if (size < fileImageSize) {
      require(result == lrReadError, "a short file is a read error");
    } else if (std::memcmp(data, fileId, sizeof fileId) != 0) {
      require(result == lrBadId, "a wrong id is refused as such");
    } else {
      TFileImage raw;
      std::memcpy(raw.data(), data, fileImageSize);
      require(result == lrDamaged && checkImage(raw) != ffNone, "a file with the id is refused only when damaged");
    }
    return result;
  }

  require(size >= fileImageSize, "only a full image loads");
  require(entered == 1, "a good file enters its mode once");
  require(gameMode == (data[6] & 0x0F), "the mode is the file's");
  TFileImage saved;
  encodeImage(saved);
  require(saved == expectedImage(data), "the loaded board saves back to the file");
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) require(cells[i].mark == 0, "loaded cells have no mark");
  for (int i = n + 1; i <= maxCells; ++i)
    require(std::memcmp(&cells[i], &before.board.cells[i], sizeof(TCell)) == 0,
            "cells past the board keep what they held");

  indexLoadedGroups();
  if (gameMode == gmGrid) {
    require(groupCount == before.board.groupCount &&
                std::memcmp(groupSize, before.board.groupSize, sizeof groupSize) == 0 &&
                std::memcmp(groupMembers, before.board.groupMembers, sizeof groupMembers) == 0,
            "grid mode leaves the group tables alone");
  } else {
    checkTables();
  }
  loaded = takeSnapshot();
  return result;
}

// ---------------------------------------------------------------------------
// The window

QString inputPath;  // the file the open dialog names

// How many inputs ran, and how many of them were loaded and drawn; told at
// the end of the run, to show how much of the run reached the drawing.
unsigned long inputCount = 0;
unsigned long loadedCount = 0;

void tellCounts() {
  std::fprintf(stderr, "puzzle file fuzz: %lu inputs, %lu loaded and drawn\n", inputCount, loadedCount);
}

const QString startCaption = QStringLiteral("before the load");
const QString startMessage = QStringLiteral("message before the load");
constexpr std::uint8_t startCursor = 150;  // beyond every board but 15 x 10
constexpr std::uint8_t startHintCount = 9;
const QRect fullBoard(8, 120, 721, 481);  // 15 x 10 fitted

// The window as the start board shows it, fitted but not yet repainted: the
// cursor on the last cell, option 1 of that cell framed under the mouse and a
// hint pending, so that whatever a load draws before the board is refitted
// lands on a board of another size.
void startWindow() {
  fitBoard();
  Form1->setWindowTitle(startCaption);
  setMessage(startMessage);
  cursorCell = startCursor;
  hoverCell = startCursor;
  hoverOption = 1;
  pendingHint = hkSingleOption;
  hintCount = startHintCount;
  marksShown = 0;
}

void writeInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(inputPath.toLocal8Bit().constData(), "wb");
  if (!f) broken("the input file can be written");
  const bool whole = size == 0 || std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !whole) broken("the input file can be written");
}

QString modeMessage(TGameMode m) {
  switch (m) {
    case gmGrid: return QStringLiteral("teken lijnen, klik DIGIT");
    case gmDigits: return QStringLiteral("cijfers toevoegen(?), klik PLAY");
    case gmPlay: return QStringLiteral("zoek oplossing..");
    default: return QStringLiteral("Puzzel is opgelost. Gefeliciteerd ! (%1 hints)").arg(startHintCount);
  }
}

void openThroughWindow(const std::uint8_t* data, std::size_t size, TLoadResult result, const ModelSnapshot& loaded) {
  startBoard();
  startWindow();
  const ModelSnapshot before = takeSnapshot();
  writeInput(data, size);
  // The click runs the handler as the board action of an open, as the user's
  // click does: what follows a change (the pending hint dropped) comes with it.
  Form1->loadBtn->click();

  if (result != lrLoaded) {
    require(Form1->msglabel->text() == loadMessage(result), "a refused file shows its message");
    require(takeSnapshot() == before, "a refused file changes nothing through the window");
    require(Form1->windowTitle() == startCaption, "a refused file keeps the caption");
    require(Form1->PaintBox1->geometry() == fullBoard, "a refused file keeps the board's place");
    require(cursorCell == startCursor && hoverCell == startCursor && hoverOption == 1 &&
                pendingHint == hkSingleOption && hintCount == startHintCount,
            "a refused file keeps the cursor, the framed option and the pending hint");
    return;
  }

  ++loadedCount;
  require(takeSnapshot() == loaded, "the window loads the board the file layer loads");
  require(Form1->windowTitle() == QStringLiteral("quorvane-helper:quor_input"), "the caption names the loaded file");
  require(Form1->msglabel->text() == modeMessage(gameMode), "the message is the loaded mode's");
  const int width = cellSize * gridWidth + 1, height = cellSize * gridHeight + 1;
  require(Form1->PaintBox1->geometry() == QRect((720 - width) / 2 + 8, (480 - height) / 2 + 120, width, height),
          "the board is fitted and centred for its size");
  require(Form1->PaintBox1->image().size() == QSize(width, height), "the picture has the board's size");
  require(Form1->StaticText1->text() == QString::number(gridWidth) &&
              Form1->StaticText2->text() == QString::number(gridHeight),
          "the size display shows the loaded size");
  require(pendingHint == hkNone, "a load drops the pending hint");
  require(hoverCell == 0 && hoverOption == 0, "a load drops the framed option");
  require(hintCount == (gameMode == gmPlay ? 0 : startHintCount), "only play mode starts the hint count");
  switch (gameMode) {
    case gmGrid: require(cursorCell == 0, "grid mode has no cursor"); break;
    case gmDigits: require(cursorCell == 1, "digits mode starts on cell 1"); break;
    default:
      require(cursorCell == (boardCells() == startCursor ? startCursor : 1),
              "the cursor stays, or moves to cell 1 when it lies beyond the board");
      break;
  }

  require(Form1->PaintBox1->repaintPending(), "the loaded board is to be repainted");
  Form1->PaintBox1->repaintNow();
  drawAllCells();
  require(takeSnapshot() == loaded, "drawing only reads the board");
  if (gameMode != gmGrid) runFinders();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One application on the offscreen platform and one main window for the
  // whole run; Qt's own arguments are not libFuzzer's.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int qtArgc = 1;
  static char name[] = "quor_file_fuzz";
  static char* qtArgv[] = {name, nullptr};
  static QApplication app(qtArgc, qtArgv);
  // The input goes to a file for every run: in memory where the system has
  // such a folder, which writes many times faster than a disk.
  const QString shm = QStringLiteral("/dev/shm");
  const QFileInfo shmInfo(shm);
  const QString base = shmInfo.isDir() && shmInfo.isWritable() ? shm : QDir::tempPath();
  static QTemporaryDir dir(base + QStringLiteral("/quor-fuzz-XXXXXX"));
  if (!dir.isValid()) broken("a temporary folder can be made");
  inputPath = dir.filePath(QStringLiteral("quor_input"));
  resetWindowState();
  new TForm1;  // becomes Form1
  Form1->CheckBox1->setChecked(true);
  TFileDialog::setChooser([](TFileDialog::Kind kind, QString& fileName) {
    if (kind != TFileDialog::Open) broken("only the open dialog is shown");
    fileName = inputPath;
    return true;
  });
  std::atexit(tellCounts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ++inputCount;
  ModelSnapshot loaded;
  std::memset(&loaded, 0, sizeof loaded);
  const TLoadResult result = openThroughFileLayer(data, size, loaded);
  openThroughWindow(data, size, result, loaded);
  return 0;
}
