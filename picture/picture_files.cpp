// What the program knows of picture files without the picture reader: a
// file's kind, its first bytes, and the words for a place in doubt.
#include "picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <cerrno>

#include "io_unit.h"

// The caller owns the descriptor returned and must close it; info comes from that same descriptor,
// so it describes the opened file even if the path changes meanwhile.
int openRegularFile(const QString& path, struct stat& info) {
  const QByteArray name = encodeFileName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool readUpTo(int fd, QByteArray& bytes) {
  qsizetype got = 0;
  // One read may bring less than asked, so this goes on until the buffer is full or the file ends.
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Here bytes keeps its full size, its tail unfilled, so callers must not use it after false.
      return false;
    }
    got += n;
  }
  bytes.truncate(got);
  return true;
}

bool looksLikePicture(QByteArrayView head) {
  // Wraps the caller's bytes without copying them, so head must stay alive while the buffer reads.
  QByteArray data = QByteArray::fromRawData(head.data(), head.size());
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return !QImageReader::imageFormat(&buffer).isEmpty();
}

bool isPictureFile(const QString& path) {
  struct stat info {};
  const int fd = openRegularFile(path, info);
  if (fd < 0) return false;
  // Left unfilled because readUpTo cuts off whatever a short file does not cover.
  QByteArray head(pictureHeadBytes, Qt::Uninitialized);
  const bool read = readUpTo(fd, head);
  ::close(fd);
  return read && looksLikePicture(head);
}

QString doubtText(const TBoard& board, const TPictureDoubt& doubt) {
  // Keeps an empty board from dividing by zero below.
  const int w = board.width == 0 ? 1 : board.width;
  // Cells count from 1, row by row: at width 9, cell 12 gives 11 / 9 + 1 = 2 and 11 % 9 + 1 = 3,
  // so r2c3.
  const QString place = QStringLiteral("r%1c%2").arg((doubt.cell - 1) / w + 1).arg((doubt.cell - 1) % w + 1);
  const auto digitName = [](std::uint8_t d) { return d == 0 ? QStringLiteral("none") : QString::number(d); };
  switch (doubt.place) {
    case dpWallRight: return place + QStringLiteral(" wall right?");
    case dpWallBottom: return place + QStringLiteral(" wall bottom?");
    case dpLeftOut: return place + QStringLiteral(" digit %1 left out?").arg(digitName(doubt.other));
    default: return place + QStringLiteral(" digit %1 or %2?").arg(digitName(doubt.read), digitName(doubt.other));
  }
}
