// From a file or its bytes to pixels: the picture file's header first, its
// pixels only when it is small enough, and a file cut short refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <opencv2/imgproc.hpp>

#include "io_unit.h"
#include "picture_core.h"
#include "picture_files.h"

namespace {

// Where a file's end mark is looked for: its last bytes.
constexpr qsizetype pngEndWindow = 64;

// A little-endian number of the bytes at a place.
std::uint32_t littleEndian(QByteArrayView bytes, qsizetype at, int size) {
  std::uint32_t v = 0;
  for (int k = size - 1; k >= 0; --k) v = (v << 8) | std::uint8_t(bytes[at + k]);
  return v;
}

// A BMP holds all the rows its header promises: uncompressed pixels are
// rows of whole 4-byte words, from the pixels' place on; compressed ones are
// as long as the header says (the file's size, else the pixels' place and
// size). A short file would be decoded with the missing rows filled.
bool bmpEndsWhole(QByteArrayView bytes) {
  if (bytes.size() < 26) return false;
  const std::int64_t offset = littleEndian(bytes, 10, 4);
  std::int64_t width = 0, height = 0, bits = 0, compression = 0;
  if (littleEndian(bytes, 14, 4) == 12) {  // the oldest header: 16-bit sizes
    width = littleEndian(bytes, 18, 2);
    height = littleEndian(bytes, 20, 2);
    bits = littleEndian(bytes, 24, 2);
  } else {
    if (bytes.size() < 38) return false;
    width = std::abs(std::int64_t(std::int32_t(littleEndian(bytes, 18, 4))));
    height = std::abs(std::int64_t(std::int32_t(littleEndian(bytes, 22, 4))));
    bits = littleEndian(bytes, 28, 2);
    compression = littleEndian(bytes, 30, 4);
  }
  constexpr std::int64_t uncompressed = 0, bitFields = 3, alphaBitFields = 6;
  if (compression == uncompressed || compression == bitFields || compression == alphaBitFields)
    return bytes.size() >= offset + (width * bits + 31) / 32 * 4 * height;
  const std::int64_t fileSize = littleEndian(bytes, 2, 4);
  return bytes.size() >= (fileSize != 0 ? fileSize : offset + littleEndian(bytes, 34, 4));
}

// Skips a GIF's run of sub-blocks from at (each its length and its bytes,
// a 0 length ends the run); false when the file ends first.
bool skipSubBlocks(QByteArrayView bytes, qsizetype& at) {
  while (at < bytes.size()) {
    const int length = std::uint8_t(bytes[at++]);
    if (length == 0) return true;
    at += length;
  }
  return false;
}

// A GIF holds every block it begins: after the screen's header and colour
// table come extensions (21) and images (2C), each ending with its run of
// sub-blocks, up to the end mark (3B). A file cut short ends within a
// block; one whose end mark alone is missing, or that goes on with bytes
// that no decoder reads, is whole once it holds an image.
bool gifEndsWhole(QByteArrayView bytes) {
  const auto colourTable = [&](qsizetype flagsAt) {
    const std::uint8_t flags = std::uint8_t(bytes[flagsAt]);
    return (flags & 0x80) != 0 ? qsizetype(3) << ((flags & 7) + 1) : qsizetype(0);
  };
  if (bytes.size() < 13) return false;
  qsizetype at = 13 + colourTable(10);
  bool image = false;
  while (at < bytes.size()) {  // every block moves on by at least a byte
    const std::uint8_t kind = std::uint8_t(bytes[at]);
    if (kind == 0x21) {
      at += 2;
    } else if (kind == 0x2C) {
      if (at + 10 > bytes.size()) return false;
      at += 10 + colourTable(at + 9) + 1;  // the descriptor, its colour table, the code size
      image = true;
    } else {
      return image;
    }
    if (!skipSubBlocks(bytes, at)) return false;
  }
  return image;
}

// Whether the bytes end as a whole file of their format does. Qt's decoders
// fill what is missing from a file cut short and say nothing, so the end is
// checked: a PNG ends with its IEND chunk, a JPEG with the EOI mark (FF D9)
// in the second half of the file, after any thumbnail that the file carries
// in its first part; BMP and GIF as above.
bool endsWhole(const QByteArray& format, QByteArrayView bytes) {
  if (format == "png") {
    const QByteArrayView tail = bytes.last(std::min(bytes.size(), pngEndWindow));
    return tail.indexOf(QByteArrayView("IEND")) >= 0;
  }
  if (format == "bmp") return bmpEndsWhole(bytes);
  if (format == "gif") return gifEndsWhole(bytes);
  if (format == "jpeg" || format == "jpg") {
    const qsizetype at = bytes.lastIndexOf(QByteArrayView("\xFF\xD9"));
    return at >= bytes.size() / 2;
  }
  return true;
}

// libpng prints what is wrong with a damaged PNG on standard error itself,
// past Qt's message handler, before the program's own line that says the
// picture cannot be read. While a picture's header and pixels are decoded,
// standard error goes to /dev/null; it is back before anything else is said.
class TQuietStandardError {
 public:
  TQuietStandardError() {
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~TQuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  TQuietStandardError(const TQuietStandardError&) = delete;
  TQuietStandardError& operator=(const TQuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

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
  const TQuietStandardError quiet;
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
  // Qt's own cap on one image's memory (128 MB) would refuse a sound picture
  // of fewer pixels than the rule allows: the cap becomes what the most
  // pixels take at 8 bytes each (16 bits a channel, with alpha).
  constexpr std::int64_t megabyte = std::int64_t(1) << 20;
  QImageReader::setAllocationLimit(int(maxPicturePixels * 8 / megabyte) + 1);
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
