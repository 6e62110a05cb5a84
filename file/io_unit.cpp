// The puzzle file.
#include "io_unit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Writing, checking and reading an image share these byte offsets, so moving one changes the
// format in both directions and files saved earlier would be misread.
constexpr std::size_t heightOffset = 4;
constexpr std::size_t widthOffset = 5;
constexpr std::size_t modeOffset = 6;
constexpr std::uint8_t lowNibble = 0x0F;
constexpr std::uint8_t badOptionBits = 0xC1;  // bits 0, 6 and 7 stand for no digit

const QString filePrefix = QStringLiteral("quor_");
const QString loadedCaptionStart = QStringLiteral("quorvane-helper:");

// Cells count from 1 and take four bytes each: cell 3 starts 8 bytes past cellWordOffset. With n =
// 0 the result would lie before the first cell.
std::size_t wordOffset(std::uint8_t n) { return cellWordOffset + 4 * std::size_t(n - 1); }

std::uint8_t imageWidth(const TFileImage& image) { return image[widthOffset]; }
std::uint8_t imageHeight(const TFileImage& image) { return image[heightOffset]; }
// Only the low four bits count, so a mode byte of 0x12 reads as mode 2.
TGameMode imageMode(const TFileImage& image) { return image[modeOffset] & lowNibble; }

// The board cells of an image whose size lies in range, never above 150.
std::uint8_t imageCells(const TFileImage& image) {
  // The product is taken as unsigned and capped before it is narrowed to a byte: 256 cells would
  // otherwise become 0.
  const unsigned n = unsigned(imageWidth(image)) * unsigned(imageHeight(image));
  return std::uint8_t(std::min<unsigned>(n, maxCells));
}

// Reads the first 608 bytes of a regular file, or fewer if it is shorter.
// Anything else that can stand under a name (a FIFO, a device, a folder, a
// socket) is refused with nothing read: a FIFO without a writer, or a
// terminal, would otherwise keep the window waiting for good. The open itself
// cannot block either (O_NONBLOCK), and the kind is taken from the open file,
// so a file swapped for a FIFO after any earlier look is refused all the same.
std::optional<std::vector<std::uint8_t>> readRegularFile(const QString& path) {
  const QByteArray name = encodeFileName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(fileImageSize);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // End of file before the buffer is full is no error here; the caller sees it from the shorter
    // length.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    got += std::size_t(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

// The checks of one cell that need nothing but the cell and the mode.
TFileFault checkCell(const TCellWord& w, TGameMode mode) {
  if (w.kind > dkPlayed) return ffKind;
  if (w.digit > maxGroupSize) return ffDigit;
  // Kind and digit must agree: a cell without a digit has kind dkNone, and one with a digit has
  // another kind.
  if ((w.kind == dkNone) != (w.digit == 0)) return ffKindDigit;
  if (w.options & badOptionBits) return ffOptionBits;
  // A filled cell keeps just the option bit of its own digit.
  if (w.digit != 0 && w.options != digitBit(w.digit)) return ffDigitOptions;
  if (mode == gmGrid && (w.digit != 0 || w.options != 0)) return ffGridCell;
  return ffNone;
}

}  // namespace

// Unpacks the four bytes of cell n (from 1): walls, options, group, then kind in the low and digit
// in the high half of the last byte. A last byte of 0x42 gives kind 2 and digit 4.
TCellWord cellWord(const TFileImage& image, std::uint8_t n) {
  const std::size_t at = wordOffset(n);
  return TCellWord{
      .walls = std::uint8_t(image[at] & lowNibble),
      .options = image[at + 1],
      .group = image[at + 2],
      .kind = std::uint8_t(image[at + 3] & lowNibble),
      .digit = std::uint8_t(image[at + 3] >> 4),
  };
}

void encodeImage(TFileImage& image, const TBoard& board, TGameMode mode) {
  // Bytes that are not set below, such as the words of cells beyond a smaller board, stay zero, so
  // equal boards give equal files.
  image.fill(0);
  std::copy(std::begin(fileId), std::end(fileId), image.begin());
  image[heightOffset] = board.height;
  image[widthOffset] = board.width;
  image[modeOffset] = mode;
  const std::uint8_t n = boardCells(board);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TCell& cell = board.cells[i];
    const std::size_t at = wordOffset(i);
    image[at] = cell.walls;
    image[at + 1] = cell.options;
    image[at + 2] = cell.group;
    // The kind must fit in four bits, or it would spill into the digit: kind 2 with digit 4 gives
    // 2 + 64 = 0x42.
    image[at + 3] = std::uint8_t(cell.kind + (cell.digit << 4));
  }
}

// Returns the first fault found. The size is tested first because the number of cells to visit
// follows from it, and the group tests rely on every cell having passed checkCell.
TFileFault checkImage(const TFileImage& image) {
  const std::uint8_t width = imageWidth(image);
  const std::uint8_t height = imageHeight(image);
  const TGameMode mode = imageMode(image);
  if (width < minWidth || width > maxWidth) return ffWidth;
  if (height < minHeight || height > maxHeight) return ffHeight;
  if (mode > gmSolved) return ffMode;

  const std::uint8_t n = imageCells(image);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TFileFault fault = checkCell(cellWord(image, i), mode);
    if (fault != ffNone) return fault;
  }
  if (mode == gmGrid) return ffNone;

  // Outside grid mode the groups must be those a tracing hands out: numbers
  // 1 to the highest one, all in use, none of more than five cells.
  std::uint8_t size[maxGroups + 1] = {};
  std::uint8_t highest = 0;
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t g = cellWord(image, i).group;
    // This must come before the count below, which uses g as an index into size.
    if (g == 0 || g > maxGroups) return ffGroupNumber;
    if (++size[g] > maxGroupSize) return ffGroupSize;
    highest = std::max(highest, g);
  }
  // A gap in the numbering is refused: with groups 1, 2 and 4 in use, highest is 4 and size[3] is
  // 0.
  for (std::uint8_t g = 1; g <= highest; ++g)
    if (size[g] == 0) return ffGroupUnused;

  // A second pass is needed because a group's size is known only once all cells are counted. In a
  // group of three cells, a digit 4 or an option outside fullMask[3] is refused.
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TCellWord w = cellWord(image, i);
    const std::uint8_t s = size[w.group];
    if (w.digit == 0 && (w.options & ~fullMask[s]) != 0) return ffGroupOptions;
    if (w.digit > s) return ffGroupDigit;
  }
  return ffNone;
}

// Does no checks of its own: the image must have passed checkImage, since the size bytes decide
// how many cells are filled. The mark is not in the file and starts at 0.
TFilePuzzle decodeImage(const TFileImage& image) {
  TFilePuzzle puzzle{emptyBoard(), imageMode(image)};
  TBoard& b = puzzle.board;
  b.width = imageWidth(image);
  b.height = imageHeight(image);
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TCellWord w = cellWord(image, i);
    b.cells[i] =
        TCell{.kind = w.kind, .digit = w.digit, .options = w.options, .group = w.group, .walls = w.walls, .mark = 0};
  }
  return puzzle;
}

// Without a slash lastIndexOf gives -1, so the whole path is the name and folderPart is empty; the
// two parts joined always give the path back.
QString fileNamePart(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString folderPart(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

bool hasFilePrefix(const QString& name) { return name.startsWith(filePrefix, Qt::CaseSensitive); }

// The match is case-sensitive: "quor_a" stays as it is, while "Quor_a" becomes "quor_Quor_a".
QString withFilePrefix(const QString& name) { return hasFilePrefix(name) ? name : filePrefix + name; }

QString saveMessage(TSaveResult result) {
  switch (result) {
    case srSaved: return QCoreApplication::translate("file", "puzzle opgeslagen");
    case srCancelled: return QCoreApplication::translate("file", "puzzel niet opgeslagen");
    case srWriteError: return QCoreApplication::translate("file", "schrijffout");
    default: return QString();
  }
}

QString loadMessage(TLoadResult result) {
  switch (result) {
    case lrNotFound: return QCoreApplication::translate("file", "file niet gevonden");
    case lrBadName: return QCoreApplication::translate("file", "foute filename");
    case lrReadError: return QCoreApplication::translate("file", "leesfout");
    case lrBadId: return QCoreApplication::translate("file", "foute file ID");
    case lrDamaged: return QCoreApplication::translate("file", "foute inhoud");
    default: return QString();
  }
}

TSaveResult savePuzzle(TFileChooser& dialog, const TBoard& board, TGameMode mode) {
  TFileImage image;
  // The image is made before the dialog opens, so the file holds the board as it was when the save
  // was asked for.
  encodeImage(image, board, mode);
  if (!dialog.Execute()) return srCancelled;

  const QString path = dialog.FileName;
  // Loading refuses names without the prefix, so it is added here, to the name and not the folder:
  // "/x/a" becomes "/x/quor_a". The dialog keeps the name really used.
  dialog.FileName = folderPart(path) + withFilePrefix(fileNamePart(path));

  const QByteArrayView bytes(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
  return replaceFile(dialog.FileName, bytes) ? srSaved : srWriteError;
}

TLoadResult openImage(std::span<const std::uint8_t> bytes, TFilePuzzle& puzzle) {
  // The length is tested before the copy, which reads a full image; bytes beyond that are ignored.
  if (bytes.size() < fileImageSize) return lrReadError;
  TFileImage image;
  std::copy_n(bytes.begin(), fileImageSize, image.begin());
  if (!std::equal(std::begin(fileId), std::end(fileId), image.begin())) return lrBadId;
  if (checkImage(image) != ffNone) return lrDamaged;
  // The caller's puzzle is changed only here, after all checks, so a failed load leaves it as it
  // was.
  puzzle = decodeImage(image);
  return lrLoaded;
}

QString loadedCaption(const QString& path) { return loadedCaptionStart + visibleFileName(fileNamePart(path)); }

// A cancelled dialog gives no result at all, which keeps it apart from a load that failed.
std::optional<TLoadResult> loadPuzzle(TFileChooser& dialog, TFilePuzzle& puzzle) {
  if (!dialog.Execute()) return std::nullopt;

  const QString path = dialog.FileName;
  // Existence is tested before the prefix, so a missing file with a wrong name is reported as not
  // found.
  if (!fileExists(path)) return lrNotFound;
  const QString name = fileNamePart(path);
  if (!hasFilePrefix(name)) return lrBadName;

  const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path);
  if (!bytes) return lrReadError;

  return openImage(*bytes, puzzle);
}
