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

TEST(PictureBytes, CutShortIsDamaged) {
  for (const char* format : {"PNG", "JPEG", "BMP"}) {
    const QByteArray bytes = encoded(fixture().image, format);
    for (const double kept : {0.3, 0.9}) {
      const TPictureReading reading = readPictureBytes(bytes.left(qsizetype(bytes.size() * kept)));
      EXPECT_EQ(reading.status, psNoPicture) << format << " " << kept;
      EXPECT_EQ(reading.fault, pfDamaged) << format << " " << kept;
    }
  }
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
