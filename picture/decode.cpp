// From a file or its bytes to pixels: the picture file's header first, its
// pixels only when it is small enough, and a file cut short refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <cerrno>
#include <opencv2/imgproc.hpp>

#include "io_unit.h"
#include "picture_core.h"

namespace {

// Where a file's end mark is looked for: its last bytes.
constexpr qsizetype pngEndWindow = 64;

// Whether the bytes end as a whole file of their format does. Qt's decoders
// fill what is missing from a file cut short and say nothing, so the end
// mark is checked: a PNG ends with its IEND chunk, a BMP is as long as its
// header says, a JPEG with the EOI mark
// (FF D9) in the second half of the file, after any thumbnail that the file
// carries in its first part.
bool endsWhole(const QByteArray& format, QByteArrayView bytes) {
  if (format == "png") {
    const QByteArrayView tail = bytes.last(std::min(bytes.size(), pngEndWindow));
    return tail.indexOf(QByteArrayView("IEND")) >= 0;
  }
  if (format == "bmp" && bytes.size() >= 38) {
    // The file's size in its header, else the pixels' place and size.
    const auto word = [&bytes](qsizetype at) {
      std::uint32_t v = 0;
      for (int k = 3; k >= 0; --k) v = (v << 8) | std::uint8_t(bytes[at + k]);
      return qsizetype(v);
    };
    const qsizetype whole = word(2) != 0 ? word(2) : word(10) + word(34);
    return bytes.size() >= whole;
  }
  if (format == "jpeg" || format == "jpg") {
    const qsizetype at = bytes.lastIndexOf(QByteArrayView("\xFF\xD9"));
    return at >= bytes.size() / 2;
  }
  return true;
}

TPictureReading refused(TPictureStatus status, TPictureFault fault) {
  TPictureReading reading;
  reading.status = status;
  reading.fault = fault;
  return reading;
}

}  // namespace

cv::Mat pictureMatrix(const QImage& image) {
  if (image.isNull()) return {};
  // Transparent parts lie on white paper.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  const cv::Mat view(rgba.height(), rgba.width(), CV_8UC4, const_cast<uchar*>(rgba.constBits()),
                     std::size_t(rgba.bytesPerLine()));
  cv::Mat picture(view.size(), CV_8UC3);
  for (int y = 0; y < view.rows; ++y) {
    const auto* in = view.ptr<cv::Vec4b>(y);
    auto* out = picture.ptr<cv::Vec3b>(y);
    for (int x = 0; x < view.cols; ++x) {
      const int a = in[x][3];
      for (int k = 0; k < 3; ++k) out[x][2 - k] = cv::saturate_cast<uchar>((in[x][k] * a + 255 * (255 - a)) / 255);
    }
  }
  return picture;
}

TDecoded decodePicture(QByteArrayView bytes) {
  TDecoded decoded;
  QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QByteArray format = reader.format();
  if (format.isEmpty() || !reader.canRead()) {
    decoded.fault = pfNotPicture;
    return decoded;
  }
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) {
    decoded.fault = pfDamaged;
    return decoded;
  }
  if (std::int64_t(size.width()) * size.height() > maxPicturePixels) {
    decoded.fault = pfTooLarge;
    return decoded;
  }
  if (!endsWhole(format, bytes)) {
    decoded.fault = pfDamaged;
    return decoded;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    decoded.fault = pfDamaged;
    return decoded;
  }
  decoded.picture = pictureMatrix(image);
  return decoded;
}

bool looksLikePicture(QByteArrayView head) {
  QByteArray data = QByteArray::fromRawData(head.data(), head.size());
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return !QImageReader::imageFormat(&buffer).isEmpty();
}

TPictureReading readPicture(const QImage& picture) {
  if (picture.isNull()) return refused(psNoPicture, pfNotPicture);
  if (std::int64_t(picture.width()) * picture.height() > maxPicturePixels) return refused(psNoPicture, pfTooLarge);
  return readPixels(pictureMatrix(picture));
}

TPictureReading readPictureBytes(QByteArrayView bytes) {
  const TDecoded decoded = decodePicture(bytes);
  if (decoded.fault != pfNone) return refused(psNoPicture, decoded.fault);
  return readPixels(decoded.picture);
}

namespace {

// Opens a regular file for reading, as the puzzle files are: the open cannot
// block (O_NONBLOCK) and the kind is taken from the open file, so a FIFO
// without a writer or a folder is refused at once. -1 when it is none.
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

// Reads up to size bytes; false on a read error.
bool readUpTo(int fd, QByteArray& bytes) {
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += n;
  }
  bytes.truncate(got);
  return true;
}

}  // namespace

TPictureReading readPictureFile(const QString& path) {
  struct stat info {};
  const int fd = openRegularFile(path, info);
  if (fd < 0) return refused(psNoPicture, pfNotRegularFile);
  if (info.st_size > maxPictureFileBytes) {
    ::close(fd);
    return refused(psNoPicture, pfTooLarge);
  }
  QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
  const bool read = readUpTo(fd, bytes);
  ::close(fd);
  if (!read) return refused(psNoPicture, pfNotRegularFile);
  return readPictureBytes(bytes);
}

bool isPictureFile(const QString& path) {
  struct stat info {};
  const int fd = openRegularFile(path, info);
  if (fd < 0) return false;
  QByteArray head(pictureHeadBytes, Qt::Uninitialized);
  const bool read = readUpTo(fd, head);
  ::close(fd);
  return read && looksLikePicture(head);
}

QString doubtText(const TBoard& board, const TPictureDoubt& doubt) {
  const int w = board.width == 0 ? 1 : board.width;
  const QString place = QStringLiteral("r%1c%2").arg((doubt.cell - 1) / w + 1).arg((doubt.cell - 1) % w + 1);
  const auto digitName = [](std::uint8_t d) { return d == 0 ? QStringLiteral("none") : QString::number(d); };
  switch (doubt.place) {
    case dpWallRight: return place + QStringLiteral(" wall right?");
    case dpWallBottom: return place + QStringLiteral(" wall bottom?");
    case dpLeftOut: return place + QStringLiteral(" digit %1 left out?").arg(digitName(doubt.other));
    default: return place + QStringLiteral(" digit %1 or %2?").arg(digitName(doubt.read), digitName(doubt.other));
  }
}
