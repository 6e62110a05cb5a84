// The puzzle file: 608 bytes that hold the board's size, the mode and every
// cell, so that a puzzle can be saved at any stage and taken up again.
//
// Layout, multi-byte values little-endian:
//   0..3   the letters "quor"
//   4      gridHeight
//   5      gridWidth
//   6      gameMode (only its low four bits are read back)
//   7      0, ignored when read
//   8 + 4 * (n - 1), for cells n = 1 to 150: the cell word
//          walls + 256 * options + 65536 * group + 2^24 * kind + 2^28 * digit
// Words of cells past the board are written as 0 and never read. The cell's
// mark is not stored, and only the low four bits of walls are read back.
//
// This unit knows nothing of the window: the dialogs come in as TFileChooser,
// saving takes a board value and its mode, and loading gives one back, which
// the caller puts where it belongs (the window's "open" applies it to its
// game as one move).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "board.h"

// A file dialog as the file operations see it: it is shown by Execute, which
// returns false when the user cancels, and it keeps the chosen path in
// FileName for its next use.
class TFileChooser {
 public:
  virtual ~TFileChooser() = default;
  virtual bool Execute() = 0;
  QString FileName;
};

// A chooser that answers at once with the name it was given, for callers
// that know the file already (the command line, tools).
class TNamedFile : public TFileChooser {
 public:
  explicit TNamedFile(const QString& name) { FileName = name; }
  bool Execute() override { return true; }
};

// ---------------------------------------------------------------------------
// The image

constexpr std::size_t fileImageSize = 608;
constexpr std::size_t cellWordOffset = 8;  // offset of cell 1's word
constexpr char fileId[4] = {'q', 'u', 'o', 'r'};

using TFileImage = std::array<std::uint8_t, fileImageSize>;

// One cell word as it is read back: walls are the low four bits of byte 0,
// kind the low and digit the high four bits of byte 3.
struct TCellWord {
  std::uint8_t walls;
  std::uint8_t options;
  std::uint8_t group;
  std::uint8_t kind;
  std::uint8_t digit;
};

// The word of cell n (1 to 150) in the image.
TCellWord cellWord(const TFileImage& image, std::uint8_t n);

// Fills the image from a board and a mode: id, height, width, mode and the
// words of the board cells; every other byte is 0.
void encodeImage(TFileImage& image, const TBoard& board, TGameMode mode);

// What is wrong with an image that this program could not have written. The
// id is not looked at here. Every check reads the image alone.
using TFileFault = std::uint8_t;
constexpr TFileFault ffNone = 0;
constexpr TFileFault ffWidth = 1;          // width outside 5 to 15
constexpr TFileFault ffHeight = 2;         // height outside 5 to 10
constexpr TFileFault ffMode = 3;           // mode (low four bits) above 3
constexpr TFileFault ffKind = 4;           // a board cell's kind above 2
constexpr TFileFault ffDigit = 5;          // a board cell's digit above 5
constexpr TFileFault ffKindDigit = 6;      // kind 0 without digit 0, or the reverse
constexpr TFileFault ffOptionBits = 7;     // options with bit 0, 6 or 7
constexpr TFileFault ffDigitOptions = 8;   // a digit d whose options are not just bit d
constexpr TFileFault ffGridCell = 9;       // grid mode: a cell with a digit or options
constexpr TFileFault ffGroupNumber = 10;   // a group number outside 1 to 75
constexpr TFileFault ffGroupSize = 11;     // a group of more than five cells
constexpr TFileFault ffGroupUnused = 12;   // a group number below the highest one unused
constexpr TFileFault ffGroupOptions = 13;  // an empty cell's options beyond its group's size
constexpr TFileFault ffGroupDigit = 14;    // a digit above its group's size

// The first fault of the image, or ffNone. Width, height and mode come first,
// then the cells one by one in ascending order, then the group numbers, then
// the options and digits against the sizes of their groups. Group numbers are
// checked only in digits, play and solved mode: in grid mode they are traced
// afresh when the mode is left.
TFileFault checkImage(const TFileImage& image);

// A puzzle as a file brings it: the board's size and the cells of the board,
// each from its word with mark 0 (every other cell empty, the group tables
// empty), and the mode.
struct TFilePuzzle {
  TBoard board;
  TGameMode mode;
};

// The puzzle of an image. The game that opens it keeps its own cells past
// the new board, and indexes the groups outside grid mode (in grid mode
// they are traced when the mode is left).
TFilePuzzle decodeImage(const TFileImage& image);

// ---------------------------------------------------------------------------
// File names

// The text after the last '/', and everything up to and including it.
QString fileNamePart(const QString& path);
QString folderPart(const QString& path);

// Whether a file name begins with exactly "quor_" (case counts).
bool hasFilePrefix(const QString& name);

// The name with "quor_" in front, unless it has the prefix already.
QString withFilePrefix(const QString& name);

// ---------------------------------------------------------------------------
// Names on disk
//
// Qt turns the bytes of a file name into a QString as UTF-8 and back, and a
// byte that is no part of valid UTF-8 (a name such as quor_ followed by byte
// 0xFF) comes back as the three bytes of U+FFFD: the file can no longer be
// found. These functions keep every byte: each such byte stands in the
// QString as one code unit U+DC80 to U+DCFF (the byte plus 0xDC00), which
// valid text never holds, and turns back into that byte. Names that are valid
// UTF-8 come out as Qt gives them, so paths from Qt's dialogs work alike.
// Every look-up, read and write of a puzzle file goes through them.

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(const QString& name);

// The name as it can be shown on one line (the window's caption, a terminal,
// a printout): a byte that is no text as \xHH, and control characters such
// as a newline escaped (\n, \t, \r, else \xHH or \uHHHH). Other text
// stays as it is.
QString visibleFileName(const QString& name);

// The path made absolute from the current folder, and cleaned of "." and
// "..", keeping every byte.
QString absoluteFileName(const QString& path);

// Whether the path names something, following symbolic links.
bool fileExists(const QString& path);

// Writes the bytes as the whole of the file at path: into a new file in the
// same folder that then takes the place of the old one. Through a symbolic
// link the file it names is written, also one that does not exist yet, and
// the link is kept; but in a folder that everyone may write to and that has
// the sticky bit, a link that belongs neither to this user nor to the
// folder's owner is not followed, and the save is refused. A failed write leaves no partial file and the old file as
// it was. Only a regular file is replaced: a device, a FIFO, a socket, a
// folder and a file that may not be written are refused and left alone. The
// new contents can be read by this user alone until they are whole; then an
// existing file's permissions are given to them, without the set-user-ID,
// set-group-ID and sticky bits, and a new file has the mode that the umask
// gives. A save that was killed leaves a hidden temporary file of the name
// (".NAME.tmp" and a number); the next successful save of the same name
// removes those that no running save holds and that were left alone for a
// minute.
bool replaceFile(const QString& path, QByteArrayView bytes);

// ---------------------------------------------------------------------------
// Save and load

using TSaveResult = std::uint8_t;
constexpr TSaveResult srSaved = 0;       // the file was written
constexpr TSaveResult srCancelled = 1;   // the save dialog was cancelled
constexpr TSaveResult srWriteError = 2;  // the file cannot be created or written

using TLoadResult = std::uint8_t;
constexpr TLoadResult lrLoaded = 0;     // the puzzle was loaded
constexpr TLoadResult lrNotFound = 1;   // no file of the chosen name exists
constexpr TLoadResult lrBadName = 2;    // the name does not begin with "quor_"
constexpr TLoadResult lrReadError = 3;  // not a regular file, cannot be read, or fewer than 608 bytes
constexpr TLoadResult lrBadId = 4;      // the first four bytes are not "quor"
constexpr TLoadResult lrDamaged = 5;    // a file this program could not have written

// The message line's text for a result; "" for a good load, which shows the
// message of the loaded mode instead.
QString saveMessage(TSaveResult result);
QString loadMessage(TLoadResult result);

// Writes the board and the mode under the name chosen in the dialog, with
// "quor_" put in front of a name that lacks it; the dialog's FileName becomes
// the folder part and that name. The file is written through replaceFile, so
// a failed save leaves no partial file and keeps the file it would have
// replaced.
TSaveResult savePuzzle(TFileChooser& dialog, const TBoard& board, TGameMode mode);

// The part of a load that follows the reading of the file: fewer than 608
// bytes give lrReadError, a wrong id lrBadId, a damaged image lrDamaged, and
// in these cases puzzle is left alone. Otherwise puzzle is the image's
// (decodeImage) and the result is lrLoaded. Bytes past the first 608 are not
// looked at.
TLoadResult openImage(std::span<const std::uint8_t> bytes, TFilePuzzle& puzzle);

// Shows the dialog and loads the chosen file into puzzle: no result when the
// dialog is cancelled; lrNotFound, lrBadName, lrReadError, lrBadId and
// lrDamaged in this order of checks, each leaving puzzle alone. Only a
// regular file is read: a FIFO, a device or a folder gives lrReadError at
// once, without waiting for anything.
std::optional<TLoadResult> loadPuzzle(TFileChooser& dialog, TFilePuzzle& puzzle);

// The window's caption for a puzzle opened from a file: "quorvane-helper:"
// and the file name part of path as visibleFileName shows it.
QString loadedCaption(const QString& path);
