/*
 * Compares game snapshots, opens puzzle files on a game and moves whole files and images as bytes.
 * WindowRecorder::load reads into a puzzle of its own and applies it to the game only on lrLoaded,
 * so a refused file leaves the game, modes and captions alone. The file helpers throw when a test
 * file cannot be opened or written in full.
 */
#include "file_test_util.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <sstream>
#include <stdexcept>

// Cells 1 to maxCells are compared whatever the board's size, so a stray write past its edge shows
// too.
std::string snapshotDifference(const ModelSnapshot& e, const ModelSnapshot& a) {
  std::ostringstream out;
  if (e.board.width != a.board.width || e.board.height != a.board.height)
    out << "size " << int(e.board.width) << "x" << int(e.board.height) << " became " << int(a.board.width) << "x"
        << int(a.board.height);
  else if (e.mode != a.mode)
    out << "mode " << int(e.mode) << " became " << int(a.mode);
  else if (e.board.groupCount != a.board.groupCount)
    out << "groupCount " << int(e.board.groupCount) << " became " << int(a.board.groupCount);
  else if (std::memcmp(e.board.groupSize, a.board.groupSize, sizeof e.board.groupSize) != 0)
    out << "groupSize changed";
  else if (std::memcmp(e.board.groupMembers, a.board.groupMembers, sizeof e.board.groupMembers) != 0)
    out << "groupMembers changed";
  else
    for (int i = 1; i <= maxCells; ++i)
      if (std::memcmp(&e.board.cells[i], &a.board.cells[i], sizeof(TCell)) != 0) {
        out << "cell " << i << " changed";
        break;
      }
  return out.str();
}

std::optional<TLoadResult> WindowRecorder::load(TFileChooser& dialog) {
  // Every byte of the puzzle set, so that a failed load that writes any of
  // it shows.
  TFilePuzzle puzzle;
  std::memset(&puzzle, 0xA5, sizeof puzzle);
  const TFilePuzzle untouched = puzzle;
  const std::optional<TLoadResult> result = loadPuzzle(dialog, puzzle);
  if (result != lrLoaded) {
    // Or-ed in, so that one load that wrote to the puzzle stays on record through later loads.
    puzzleTouched |= std::memcmp(&puzzle, &untouched, sizeof puzzle) != 0;
    return result;
  }
  // Applied before the mode is recorded, since modes holds the mode after the open.
  game.apply(TMove::open(puzzle.board, puzzle.mode));
  modes.push_back(game.gameMode());
  captions.push_back(loadedCaption(dialog.FileName));
  return result;
}

QByteArray readFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read test file");
  return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write test file");
}

QByteArray imageBytes(const TFileImage& image) {
  return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

// QDir::System brings in FIFOs, sockets and broken links, which Qt leaves out otherwise.
QStringList folderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
