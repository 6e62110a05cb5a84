// Names on disk: the bytes of a file name kept whole in a QString, the
// name as it can be shown, and writing a whole file under such a name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "io_unit.h"

namespace {

// A byte that is no part of valid UTF-8 text stands in the name as one
// code unit of this range: the byte plus 0xDC00, a lone low surrogate,
// which no valid text holds.
constexpr char16_t byteUnitBase = 0xDC00;
constexpr char16_t firstByteUnit = 0xDC80;
constexpr char16_t lastByteUnit = 0xDCFF;

// The length of the valid UTF-8 sequence that starts at bytes[i] (shortest
// form, no surrogates, at most U+10FFFF), or 0 when none starts there.
int utf8Length(QByteArrayView bytes, qsizetype i) {
  const auto at = [&](qsizetype k) { return k < bytes.size() ? std::uint8_t(bytes[k]) : 0; };
  const std::uint8_t b0 = at(i);
  if (b0 < 0x80) return 1;
  int length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (int k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

bool isByteUnit(const QString& name, qsizetype i) {
  const char16_t c = name.at(i).unicode();
  return c >= firstByteUnit && c <= lastByteUnit && (i == 0 || !name.at(i - 1).isHighSurrogate());
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// A backslash, the letter, and the value in upper-case hexadecimal digits.
QString hexEscape(char letter, unsigned value, int digits) {
  return QStringLiteral("\\") + QLatin1Char(letter) +
         QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

QString escapedControl(char32_t c) {
  switch (c) {
    case '\n': return QStringLiteral("\\n");
    case '\r': return QStringLiteral("\\r");
    case '\t': return QStringLiteral("\\t");
    default: return c < 0x80 ? hexEscape('x', c, 2) : hexEscape('u', c, 4);
  }
}

// Where a symbolic link leads, so that the file it names is replaced and the
// link kept; the path itself when it is no link or leads nowhere yet.
QByteArray linkTarget(const QByteArray& path) {
  struct stat info {};
  if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.constData(), resolved) == nullptr) return path;
  return QByteArray(resolved);
}

// A new empty file beside target, made by this call alone: the umask
// applies to its permissions as to any new file. -1 when none can be made.
int createTemporary(const QByteArray& target, QByteArray& name) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = target.left(slash + 1);
  const QByteArray base = target.mid(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const quint64 random = QRandomGenerator::global()->generate64();
    name = folder + '.' + base.left(NAME_MAX - 24) + ".tmp" + QByteArray::number(random, 36);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, std::size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

QString decodeFileName(QByteArrayView bytes) {
  QString name;
  name.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size();) {
    const int length = utf8Length(bytes, i);
    if (length == 0) {
      name += QChar(char16_t(byteUnitBase + std::uint8_t(bytes[i])));
      ++i;
      continue;
    }
    name += QString::fromUtf8(bytes.sliced(i, length));
    i += length;
  }
  return name;
}

QByteArray encodeFileName(const QString& name) {
  QByteArray bytes;
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (!isByteUnit(name, i)) continue;
    bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
    bytes += char(name.at(i).unicode() - byteUnitBase);
    runStart = i + 1;
  }
  bytes += QStringView(name).sliced(runStart).toUtf8();
  return bytes;
}

QString visibleFileName(const QString& name) {
  QString shown;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (isByteUnit(name, i)) {
      shown += hexEscape('x', unsigned(name.at(i).unicode() - byteUnitBase), 2);
    } else if (isControl(name.at(i).unicode())) {
      shown += escapedControl(name.at(i).unicode());
    } else {
      shown += name.at(i);
    }
  }
  return shown;
}

QString absoluteFileName(const QString& path) {
  if (path.startsWith(u'/')) return QDir::cleanPath(path);
  char folder[PATH_MAX];
  if (::getcwd(folder, sizeof folder) == nullptr) return QDir::cleanPath(path);
  return QDir::cleanPath(decodeFileName(folder) + u'/' + path);
}

bool fileExists(const QString& path) {
  struct stat info {};
  return ::stat(encodeFileName(path).constData(), &info) == 0;
}

bool replaceFile(const QString& path, QByteArrayView bytes) {
  const QByteArray target = linkTarget(encodeFileName(path));
  struct stat old {};
  const bool exists = ::stat(target.constData(), &old) == 0;
  if (exists && (S_ISDIR(old.st_mode) || ::access(target.constData(), W_OK) != 0)) return false;

  QByteArray temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return false;
  bool ok = (!exists || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
  if (!ok) ::unlink(temporary.constData());
  return ok;
}
