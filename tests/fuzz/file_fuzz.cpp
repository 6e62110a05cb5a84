// libFuzzer target: arbitrary bytes go the way of an opened puzzle file, twice.
//
// First through the file layer alone (openImage): the first 608 bytes are
// checked and, when accepted, decoded into a puzzle, which a game of the
// target's own then opens as one move, as the window's game would; in
// digits, play and solved mode the group tables are indexed. Then the same
// bytes, written to a file, are opened through the window's "open" button (a
// click, with a chooser that names that file), which also enters the mode
// with all its effects on the window, refits the board and shows its size
// (bytes that begin as a picture does go to the picture reader instead);
// the board is then repainted in full with "opties" ticked, and the
// consistency check and the four hint finders run on the loaded board.
//
// The window path runs the handler itself, through the button, rather than a
// copy of its steps, so that the target follows the handler wherever it goes;
// the file layer is driven on its own first because only there can the
// puzzle that a refused file must leave alone be seen.
//
// Besides the sanitizers, the target stops on any broken property:
// - a refused input leaves the puzzle it was given alone;
// - the result is the one its bytes call for (short, wrong id, damaged);
// - an accepted input brings the file's mode, and once opened the board saves
//   back to the same bytes, but for what a load leaves out (the high bits of
//   walls and mode, byte 7, the words past the board); cells past the board
//   keep what they held, and every board cell's mark is 0;
// - the indexed group tables are those a tracing hands out;
// - through the window a refused input shows its message and changes nothing
//   else: not the game's board and mode, the caption, the board's place, the
//   cursor, the option under the mouse, the pending hint or the hint count;
// - through the window an accepted input gives the same board and mode as the
//   file layer, the caption with the file name, the message of its mode, the
//   board fitted and centred for its size, the size display, no pending hint,
//   no option under the mouse and a cursor on the board (on cell 1 when the
//   old one lies beyond it);
// - the repaint, the drawing of every cell, the check and the finders only
//   read the board.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Unit1.h"
#include "board.h"
#include "game.h"
#include "hint.h"
#include "hints.h"
#include "io_unit.h"
#include "messages.h"
#include "model_snapshot.h"
#include "moves.h"
#include "picture_reader.h"

namespace {

[[noreturn]] void broken(const char* property) {
  std::fprintf(stderr, "puzzle file fuzz: broken property: %s\n", property);
  std::abort();
}

void require(bool holds, const char* property) {
  if (!holds) broken(property);
}

// The board every input starts from: a full 15 x 10 board whose every cell
// and table entry holds something, so that any change shows. It comes into a
// game in play mode as a whole new board.
TBoard startBoard() {
  TBoard b = emptyBoard();
  for (int n = 1; n <= maxCells; ++n)
    b.cells[n] = TCell{std::uint8_t(n % 3),     std::uint8_t(n % 6),  std::uint8_t(n * 7),
                       std::uint8_t(n / 2 + 1), std::uint8_t(n % 16), std::uint8_t(n % 2)};
  b.groupCount = 9;
  for (int g = 1; g <= maxGroups; ++g) b.groupSize[g] = std::uint8_t(g % 6);
  for (int k = 1; k <= maxGroupSize; ++k)
    for (int g = 1; g <= maxGroups; ++g) b.groupMembers[k][g] = std::uint8_t(k + g);
  return b;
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
void checkTables(const TBoard& b) {
  const std::uint8_t n = boardCells(b);
  require(b.groupCount >= 1 && b.groupCount <= maxGroups, "groupCount within 1 to 75");
  int listed = 0;
  for (int g = 1; g <= maxGroups; ++g) {
    const std::uint8_t s = b.groupSize[g];
    if (g > b.groupCount) {
      require(s == 0, "no size past groupCount");
      continue;
    }
    require(s >= 1 && s <= maxGroupSize, "every group has 1 to 5 cells");
    std::uint8_t last = 0;
    for (int k = 1; k <= maxGroupSize; ++k) {
      const std::uint8_t c = b.groupMembers[k][g];
      if (k > s) {
        require(c == 0, "no member past the group's size");
        continue;
      }
      require(c > last && c <= n, "members ascend on the board");
      require(b.cells[c].group == g, "a member belongs to its group");
      last = c;
      ++listed;
    }
  }
  require(listed == n, "every board cell is a member once");
}

// The check and the finders on the window's board.
void runFinders() {
  const TBoard& b = game().board();
  const ModelSnapshot before = takeSnapshot(game());
  (void)checkConsistency(b);
  TDigitHint hint{};
  (void)findSingleOption(b, hint);
  (void)findOnlyCell(b, hint);
  THintMarks marks{};
  (void)findExclusion(b, marks);
  (void)findSubset(b, marks);
  require(takeSnapshot(game()) == before, "the check and the finders only read the board");
}

// The file layer alone: the result of the bytes, with the board and mode of
// the game that opened the puzzle (group tables indexed) in loaded when
// accepted.
TLoadResult openThroughFileLayer(const std::uint8_t* data, std::size_t size, ModelSnapshot& loaded) {
  // Every byte of the puzzle set, so that a refused file that writes any of
  // it shows.
  TFilePuzzle puzzle;
  std::memset(&puzzle, 0x5A, sizeof puzzle);
  const TFilePuzzle untouched = puzzle;
  const TLoadResult result = openImage({data, size}, puzzle);

  if (result != lrLoaded) {
    require(std::memcmp(&puzzle, &untouched, sizeof puzzle) == 0, "a refused file leaves the puzzle alone");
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
  require(puzzle.mode == (data[6] & 0x0F), "the mode is the file's");
  // A game of its own for every input, so that whatever it holds goes with
  // the input.
  TGame opener;
  const TBoard start = startBoard();
  opener.apply(TMove::newBoard(start, gmPlay));
  opener.apply(TMove::open(puzzle.board, puzzle.mode));
  require(opener.gameMode() == puzzle.mode, "the game opens the file's mode");
  const TBoard& b = opener.board();
  TFileImage saved;
  encodeImage(saved, b, opener.gameMode());
  require(saved == expectedImage(data), "the loaded board saves back to the file");
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) require(b.cells[i].mark == 0, "loaded cells have no mark");
  for (int i = n + 1; i <= maxCells; ++i)
    require(std::memcmp(&b.cells[i], &start.cells[i], sizeof(TCell)) == 0, "cells past the board keep what they held");

  if (opener.gameMode() == gmGrid) {
    require(b.groupCount == start.groupCount && std::memcmp(b.groupSize, start.groupSize, sizeof b.groupSize) == 0 &&
                std::memcmp(b.groupMembers, start.groupMembers, sizeof b.groupMembers) == 0,
            "grid mode leaves the group tables alone");
  } else {
    checkTables(b);
  }
  loaded = takeSnapshot(opener);
  return result;
}

// ---------------------------------------------------------------------------
// The window

QString inputPath;  // the file the open dialog names

// How many inputs ran, how many of them were loaded and drawn, and how many
// the window read as pictures; told at the end of the run, to show how much
// of the run reached the drawing.
unsigned long inputCount = 0;
unsigned long loadedCount = 0;
unsigned long pictureCount = 0;

void tellCounts() {
  std::fprintf(stderr, "puzzle file fuzz: %lu inputs, %lu loaded and drawn, %lu read as pictures\n", inputCount,
               loadedCount, pictureCount);
}

const QString startCaption = QStringLiteral("before the load");
const QString startMessage = QStringLiteral("message before the load");
constexpr std::uint8_t startCursor = 150;  // beyond every board but 15 x 10
constexpr std::uint8_t startHintCount = 9;
const QRect fullBoard(8, 120, 721, 481);  // 15 x 10 fitted

// The window's game with the start board in play mode, fitted but not yet
// repainted: the cursor on the last cell, option 1 of that cell framed under
// the mouse and a hint pending, the last of startHintCount shown, so that
// whatever a load draws before the board is refitted lands on a board of
// another size.
void startWindow() {
  const TBoard start = startBoard();
  // As at the window's start: no history is kept, so that none grows from
  // input to input. Play mode starts the hint count.
  applyMove(TMove::begin(arStart));
  applyMove(TMove::newBoard(start, gmPlay));
  applyMove(TMove::only(TMoveKind::endAction));
  THint hint = {};
  hint.kind = hkSingleOption;
  hint.digit = {startCursor, 1};
  for (int k = 0; k < startHintCount; ++k) applyMove(TMove::showHint(hint));
  applyMove(TMove::cursor(startCursor));
  fitBoard();
  Form1->setWindowTitle(startCaption);
  setMessage(startMessage);
  formState().hoverCell = startCursor;
  formState().hoverOption = 1;
  formState().marksShown = 0;
  require(game().pendingHint() == hkSingleOption && game().hintCount() == startHintCount &&
              game().cursorCell() == startCursor && game().gameMode() == gmPlay,
          "the window starts from the start board");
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
  startWindow();
  const ModelSnapshot before = takeSnapshot(game());
  writeInput(data, size);
  // The click runs the handler as the board action of an open, as the user's
  // click does: what follows a change (the pending hint dropped) comes with it.
  Form1->loadBtn->click();

  // Bytes that begin as a picture does are read as a picture, whatever
  // the file layer makes of them: the window says what the reading found,
  // and a reading that found no puzzle changes nothing.
  if (looksLikePicture(QByteArrayView(data, qsizetype(std::min<std::size_t>(size, pictureHeadBytes))))) {
    ++pictureCount;
    const TPictureReading reading = readPictureFile(inputPath);
    require(Form1->msglabel->text() == pictureMessage(reading), "a picture shows what its reading found");
    if (reading.status != psRead)
      require(takeSnapshot(game()) == before, "a picture without a puzzle changes nothing");
    return;
  }

  if (result != lrLoaded) {
    require(Form1->msglabel->text() == loadMessage(result), "a refused file shows its message");
    require(takeSnapshot(game()) == before, "a refused file changes nothing through the window");
    require(Form1->windowTitle() == startCaption, "a refused file keeps the caption");
    require(Form1->PaintBox1->geometry() == fullBoard, "a refused file keeps the board's place");
    require(game().cursorCell() == startCursor && formState().hoverCell == startCursor &&
                formState().hoverOption == 1 && game().pendingHint() == hkSingleOption &&
                game().hintCount() == startHintCount,
            "a refused file keeps the cursor, the framed option and the pending hint");
    return;
  }

  ++loadedCount;
  const TGameMode mode = game().gameMode();
  require(takeSnapshot(game()) == loaded, "the window loads the board the file layer loads");
  require(Form1->windowTitle() == QStringLiteral("quorvane-helper:quor_input"), "the caption names the loaded file");
  require(Form1->msglabel->text() == modeMessage(mode), "the message is the loaded mode's");
  const int width = cellSize * game().gridWidth() + 1, height = cellSize * game().gridHeight() + 1;
  require(Form1->PaintBox1->geometry() == QRect((720 - width) / 2 + 8, (480 - height) / 2 + 120, width, height),
          "the board is fitted and centred for its size");
  require(Form1->PaintBox1->image().size() == QSize(width, height), "the picture has the board's size");
  require(Form1->StaticText1->text() == QString::number(game().gridWidth()) &&
              Form1->StaticText2->text() == QString::number(game().gridHeight()),
          "the size display shows the loaded size");
  require(game().pendingHint() == hkNone, "a load drops the pending hint");
  require(formState().hoverCell == 0 && formState().hoverOption == 0, "a load drops the framed option");
  require(game().hintCount() == (mode == gmPlay ? 0 : startHintCount), "only play mode starts the hint count");
  switch (mode) {
    case gmGrid: require(game().cursorCell() == 0, "grid mode has no cursor"); break;
    case gmDigits: require(game().cursorCell() == 1, "digits mode starts on cell 1"); break;
    default:
      require(game().cursorCell() == (game().boardCells() == startCursor ? startCursor : 1),
              "the cursor stays, or moves to cell 1 when it lies beyond the board");
      break;
  }

  require(Form1->PaintBox1->repaintPending(), "the loaded board is to be repainted");
  Form1->PaintBox1->repaintNow();
  drawAllCells();
  require(takeSnapshot(game()) == loaded, "drawing only reads the board");
  if (mode != gmGrid) runFinders();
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
