// Picture files: every format read alike, and what is refused (too large, cut
// short, damaged, no picture, no regular file) refused quickly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include "io_unit.h"
#include "picture_core.h"
#include "picture_maker.h"

namespace {

QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
  return bytes;
}

struct TFixture {
  TBoard board;
  QImage image;
};

const TFixture& fixture() {
  static const TFixture f = [] {
    TFixture made;
    made.board = madeBoard(8, 6, 3);
    TDrawStyle style;
    style.paper = true;
    made.image = drawBoard(made.board, 40, style, 20).image;
    return made;
  }();
  return f;
}

class PictureFormat : public ::testing::TestWithParam<const char*> {};

TEST_P(PictureFormat, IsReadLikeThePictureItself) {
  const QByteArray bytes = encoded(fixture().image, GetParam(), 90);
  EXPECT_TRUE(looksLikePicture(bytes.left(64)));
  const TPictureReading reading = readPictureBytes(bytes);
  ASSERT_EQ(reading.status, psRead) << "fault " << int(reading.fault);
  EXPECT_EQ(readingFault(reading.board, fixture().board), "");
  EXPECT_TRUE(reading.sure);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureFormat, ::testing::Values("PNG", "JPEG", "BMP", "PPM"));

// A GIF of the picture in 256 greys, written plainly (Qt writes no GIF):
// each pixel one 9-bit code, with a clear code before the decoder's table
// would need a tenth bit.
QByteArray gifBytes(const QImage& image) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  QByteArray out("GIF89a");
  const auto put16 = [&out](int v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
  };
  put16(grey.width());
  put16(grey.height());
  out += QByteArray("\xF7\0\0", 3);  // a table of 256 colours follows
  for (int k = 0; k < 256; ++k) out += QByteArray(3, char(k));
  out += char(0x2C);
  for (const int v : {0, 0, grey.width(), grey.height()}) put16(v);
  out += QByteArray("\0\x08", 2);  // no table of its own; 8-bit codes
  QByteArray codes;
  std::uint32_t bits = 0;
  int pending = 0, sinceClear = 0;
  const auto code = [&](int c) {
    bits |= std::uint32_t(c) << pending;
    for (pending += 9; pending >= 8; pending -= 8, bits >>= 8) codes += char(bits & 0xFF);
  };
  constexpr int clear = 256, end = 257;
  code(clear);
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x, ++sinceClear) {
      if (sinceClear == 254) {
        code(clear);
        sinceClear = 0;
      }
      code(grey.constScanLine(y)[x]);
    }
  code(end);
  if (pending > 0) codes += char(bits & 0xFF);
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    out += char(std::min<qsizetype>(255, codes.size() - at));
    out += codes.mid(at, 255);
  }
  return out + QByteArray("\0\x3B", 2);
}

// A file cut short is refused, whatever its format, though each decoder
// would fill what is missing (a GIF cut at half reads as the board's top
// half); whole, each is read. A GIF whose end mark alone is missing holds
// its whole picture and is read.
TEST(PictureBytes, CutShortIsDamaged) {
  const std::pair<const char*, QByteArray> files[] = {{"PNG", encoded(fixture().image, "PNG")},
                                                      {"JPEG", encoded(fixture().image, "JPEG")},
                                                      {"BMP", encoded(fixture().image, "BMP")},
                                                      {"GIF", gifBytes(fixture().image)}};
  for (const auto& [format, bytes] : files) {
    const TPictureReading whole = readPictureBytes(bytes);
    EXPECT_EQ(whole.status, psRead) << format << ": fault " << int(whole.fault);
    EXPECT_EQ(readingFault(whole.board, fixture().board), "") << format;
    for (const double kept : {0.3, 0.5, 0.9}) {
      const TPictureReading reading = readPictureBytes(bytes.left(qsizetype(double(bytes.size()) * kept)));
      EXPECT_EQ(reading.status, psNoPicture) << format << " " << kept;
      EXPECT_EQ(reading.fault, pfDamaged) << format << " " << kept;
    }
  }
  EXPECT_EQ(decodePicture(files[3].second.chopped(1)).fault, pfNone);
}

// A BMP whose header promises more rows than the file holds is refused,
// also where the file size in its header agrees with what it holds or is 0.
TEST(PictureBytes, BmpRowsBeyondTheFileAreDamaged) {
  const QByteArray whole = encoded(fixture().image, "BMP");
  const qsizetype row = (fixture().image.width() * 3 + 3) / 4 * 4;
  for (const bool sizeZero : {false, true}) {
    QByteArray bmp = whole.chopped(10 * row);
    const std::uint32_t size = sizeZero ? 0 : std::uint32_t(bmp.size());
    for (int k = 0; k < 4; ++k) bmp[2 + k] = char((size >> (8 * k)) & 0xFF);
    EXPECT_EQ(decodePicture(bmp).fault, pfDamaged) << "file size " << size;
  }
}

// A sound picture of fewer than 40 megapixels is read, also where it
// decodes to more than Qt's own 128 MB (6,000 x 6,000 in colour: 144 MB).
TEST(PictureBytes, ASoundPictureUpTo40MegapixelsIsDecoded) {
  QImage photo(6000, 6000, QImage::Format_RGB32);
  photo.fill(Qt::white);
  photo.setPixel(5999, 5999, qRgb(200, 10, 10));
  const QByteArray bytes = encoded(photo, "PNG");
  photo = QImage();
  const TDecoded decoded = decodePicture(bytes);
  ASSERT_EQ(decoded.fault, pfNone);
  EXPECT_EQ(decoded.picture.cols, 6000);
  EXPECT_EQ(decoded.picture.at<cv::Vec3b>(5999, 5999), cv::Vec3b(10, 10, 200));
}

// A picture of more than 40 megapixels is refused from its header: a PNG of
// a few kilobytes that would decode to 42 million pixels, and a BMP header
// that promises 50 million and holds nothing.
TEST(PictureBytes, TooLargeIsRefusedFromTheHeader) {
  QImage huge(7000, 6000, QImage::Format_Mono);
  huge.fill(1);
  const QByteArray bomb = encoded(huge, "PNG");
  EXPECT_LT(bomb.size(), 200'000);
  EXPECT_EQ(readPictureBytes(bomb).fault, pfTooLarge);

  QByteArray bmp = encoded(QImage(10, 10, QImage::Format_RGB888), "BMP").left(54);
  const auto put32 = [&bmp](int at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bmp[at + k] = char((v >> (8 * k)) & 0xFF);
  };
  put32(18, 10000);
  put32(22, 5000);
  EXPECT_EQ(readPictureBytes(bmp).fault, pfTooLarge);
}

TEST(PictureBytes, NoPictureIsRefused) {
  // A puzzle file of any mode is never taken for a picture.
  for (const TGameMode mode : {gmGrid, gmDigits, gmPlay, gmSolved}) {
    TFileImage image;
    encodeImage(image, fixture().board, mode);
    const QByteArray puzzleFile(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
    EXPECT_FALSE(looksLikePicture(puzzleFile)) << int(mode);
    EXPECT_EQ(readPictureBytes(puzzleFile).fault, pfNotPicture) << int(mode);
  }
  EXPECT_EQ(readPictureBytes(QByteArray("just some text\n")).fault, pfNotPicture);
  EXPECT_EQ(readPictureBytes(QByteArray()).fault, pfNotPicture);
  EXPECT_EQ(readPicture(QImage()).fault, pfNotPicture);
}

TEST(PictureFile, ReadsThroughNamesThatKeepTheirBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray name = QFile::encodeName(dir.path()) + "/bild\xFF.png";
  const QByteArray bytes = encoded(fixture().image, "PNG");
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
  ::close(fd);
  EXPECT_TRUE(isPictureFile(decodeFileName(name)));
  const TPictureReading reading = readPictureFile(decodeFileName(name));
  ASSERT_EQ(reading.status, psRead);
  EXPECT_EQ(readingFault(reading.board, fixture().board), "");
}

// A folder, a FIFO without a writer and a missing file are refused at once,
// without waiting for anything.
TEST(PictureFile, OnlyARegularFileIsRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& path : {dir.path(), fifo, dir.filePath(QStringLiteral("missing.png"))}) {
    const TPictureReading reading = readPictureFile(path);
    EXPECT_EQ(reading.status, psNoPicture) << path.toStdString();
    EXPECT_EQ(reading.fault, pfNotRegularFile) << path.toStdString();
    EXPECT_FALSE(isPictureFile(path)) << path.toStdString();
  }
}

TEST(DoubtText, NamesThePlaceAndItsReadings) {
  TBoard b = emptyBoard();
  ASSERT_TRUE(setBoardSize(b, 10, 6));
  EXPECT_EQ(doubtText(b, {37, dpWallRight, 1, 0, 0.2f, false}), QStringLiteral("r4c7 wall right?"));
  EXPECT_EQ(doubtText(b, {13, dpDigit, 3, 5, 0.2f, false}), QStringLiteral("r2c3 digit 3 or 5?"));
  EXPECT_EQ(doubtText(b, {1, dpDigit, 2, 0, 0.2f, false}), QStringLiteral("r1c1 digit 2 or none?"));
}

}  // namespace
