// Names on disk: the bytes of a file name kept whole in a QString, the
// name as it can be shown, and writing a whole file under such a name.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>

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

// The most symbolic links followed from one name, as the system itself
// follows at most 40 in a path.
constexpr int maxLinkHops = 40;

QByteArray targetFolder(const QByteArray& target) { return target.left(target.lastIndexOf('/') + 1); }

// Whether a save may follow the symbolic link at path. In a folder that
// everyone may write to and that has the sticky bit (such as /tmp), anyone
// can plant a link aimed at a file of the user who saves: there a link is
// followed only when it belongs to that user or to the folder's owner.
bool mayFollow(const QByteArray& path, const struct stat& link) {
  const QByteArray folder = targetFolder(path);
  struct stat info {};
  if (::stat(folder.isEmpty() ? "." : folder.constData(), &info) != 0) return false;
  const bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

// The file that a write to path changes: the end of the chain of symbolic
// links that starts at path, also where the last link names a file that does
// not exist yet, so that the file is written and the links are kept; path
// itself when it is no link. None when the chain does not end or passes a
// link that may not be followed.
std::optional<QByteArray> writtenFile(const QByteArray& path) {
  QByteArray file = path;
  for (int hop = 0; hop <= maxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(file.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    if (!mayFollow(file, info)) return std::nullopt;
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(file.constData(), target.data(), std::size_t(target.size()));
    if (length <= 0 || length >= target.size()) return std::nullopt;
    target.truncate(length);
    // A relative link counts from the folder that holds it.
    file = target.startsWith('/') ? target : file.left(file.lastIndexOf('/') + 1) + target;
  }
  return std::nullopt;
}

// The temporary files of a save of target: in its folder, hidden, its name
// cut to leave room, ".tmp", and a random number in base 36 (1 to 13 digits
// and lower-case letters).

QByteArray temporaryPrefix(const QByteArray& target) {
  return '.' + target.mid(target.lastIndexOf('/') + 1).left(NAME_MAX - 24) + ".tmp";
}

bool isTemporaryName(const QByteArray& name, const QByteArray& prefix) {
  if (!name.startsWith(prefix)) return false;
  const QByteArray random = name.mid(prefix.size());
  if (random.isEmpty() || random.size() > 13) return false;
  return std::all_of(random.begin(), random.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// A new empty file beside target, made by this call alone with the mode
// given (the umask applies to it as to any new file). -1 when none can be
// made. The save holds a lock on it for as long as it runs: the system lets
// the lock go when the process ends, however it ends, so that an unlocked
// temporary file is one whose save is gone.
int createTemporary(const QByteArray& target, QByteArray& name, mode_t mode) {
  const QByteArray prefix = targetFolder(target) + temporaryPrefix(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const quint64 random = QRandomGenerator::global()->generate64();
    name = prefix + QByteArray::number(random, 36);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// How long a temporary file must have been left alone before a later save
// takes it for a leftover: far longer than the moment between its making
// and its lock, and than any save takes.
constexpr time_t leftoverAge = 60;

// Removes what killed saves of target left behind: the temporary files of
// its name (no other name's, and nothing that is not named as this program
// names them) that are regular files of this user, unchanged for
// leftoverAge seconds, and not locked, so that no running save loses its
// file.
void removeLeftovers(const QByteArray& target) {
  const QByteArray folder = targetFolder(target);
  const QByteArray prefix = temporaryPrefix(target);
  DIR* listing = ::opendir(folder.isEmpty() ? "." : folder.constData());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (!isTemporaryName(name, prefix)) continue;
    const QByteArray path = folder + name;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat info {};
    const bool left = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                      info.st_mtime + leftoverAge <= std::time(nullptr) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (left) ::unlink(path.constData());
    ::close(fd);
  }
  ::closedir(listing);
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
  const std::optional<QByteArray> written = writtenFile(encodeFileName(path));
  if (!written) return false;
  const QByteArray& target = *written;
  struct stat old {};
  const bool exists = ::lstat(target.constData(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  // Only a regular file is replaced: a device, a FIFO, a socket or a folder
  // keeps its place, and so does a file that may not be written.
  if (exists && (!S_ISREG(old.st_mode) || ::access(target.constData(), W_OK) != 0)) return false;

  // The new contents are readable by this user alone until they are whole;
  // then the file takes the old one's permissions, without the set-user-ID,
  // set-group-ID and sticky bits. A new file gets the mode that the umask
  // gives any new file.
  QByteArray temporary;
  const int fd = createTemporary(target, temporary, exists ? 0600 : 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0 && (!exists || ::fchmod(fd, old.st_mode & 0777) == 0);
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
  if (!ok) {
    ::unlink(temporary.constData());
    return false;
  }
  removeLeftovers(target);
  return true;
}
