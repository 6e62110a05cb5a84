// The command line's three commands: reading their arguments, and what they
// share.
#include "command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io_unit.h"
#include "language.h"
#include "messages.h"
#include "picture_reader.h"

namespace {

// Qt's own notes (such as a missing XDG_RUNTIME_DIR of the offscreen
// platform) are no concern of a command's output; its errors are.
QtMessageHandler qtHandler = nullptr;
void withoutQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) qtHandler(type, context, text);
}

const QString solveOption = QStringLiteral("--solve");
const QString newOption = QStringLiteral("--new");
const QString exportOption = QStringLiteral("--export");
const QString importOption = QStringLiteral("--import");

// The arguments taken apart: the command, its options and the other words.
struct TWords {
  TCommandLine line;
  int commands = 0;
  bool sizeGiven = false;
  QStringList positional;
};

QString quoted(const QString& word) { return u'"' + visibleFileName(word) + u'"'; }

std::optional<QString> readSize(const QString& value, TCommandLine& line) {
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})x([0-9]{1,3})$"));
  const QRegularExpressionMatch match = form.match(value);
  if (!match.hasMatch()) return QStringLiteral("size %1 is not WIDTHxHEIGHT, such as 15x10").arg(quoted(value));
  const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
  if (width < minWidth || width > maxWidth || height < minHeight || height > maxHeight)
    return QStringLiteral("size %1 is outside %2x%3 to %4x%5")
        .arg(value)
        .arg(minWidth)
        .arg(minHeight)
        .arg(maxWidth)
        .arg(maxHeight);
  line.width = std::uint8_t(width);
  line.height = std::uint8_t(height);
  return std::nullopt;
}

std::optional<QString> readSeed(const QString& value, TCommandLine& line) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  bool ok = false;
  const qulonglong seed = value.toULongLong(&ok, 10);
  if (!ok || !digits.match(value).hasMatch())
    return QStringLiteral("seed %1 is not a whole number from 0 to 18446744073709551615").arg(quoted(value));
  line.seed = seed;
  return std::nullopt;
}

std::optional<QString> readLevel(const QString& value, TCommandLine& line) {
  if (value == QLatin1String("basic")) {
    line.level = plBasic;
  } else if (value == QLatin1String("deep")) {
    line.level = plDeep;
  } else if (value == QLatin1String("expert")) {
    line.level = plExpert;
  } else {
    return QStringLiteral("unknown level %1: basic, deep or expert").arg(quoted(value));
  }
  return std::nullopt;
}

// An option that takes a value, as "--size 15x10" or "--size=15x10": the
// value, moving on past it; none when the argument is not that option.
std::optional<QString> optionValue(const QStringList& arguments, int& i, const QString& name, QString& fault) {
  const QString& a = arguments[i];
  if (a.startsWith(name + u'=')) return a.mid(name.size() + 1);
  if (a != name) return std::nullopt;
  if (i + 1 >= arguments.size()) {
    fault = name + QStringLiteral(" needs a value");
    return QString();
  }
  return arguments[++i];
}

// One option at arguments[i]; the fault of a wrong one.
std::optional<QString> readOption(const QStringList& arguments, int& i, TWords& words) {
  const QString& a = arguments[i];
  TCommandLine& line = words.line;
  QString fault;
  if (a == solveOption || a == exportOption || a == importOption) {
    ++words.commands;
    line.action = a == solveOption    ? TCommandLine::clSolve
                  : a == exportOption ? TCommandLine::clExport
                                      : TCommandLine::clImport;
  } else if (const std::optional<QString> level = optionValue(arguments, i, newOption, fault)) {
    ++words.commands;
    line.action = TCommandLine::clNew;
    return fault.isEmpty() ? readLevel(*level, line) : QStringLiteral("--new needs a level: basic, deep or expert");
  } else if (a == QLatin1String("--steps")) {
    line.steps = true;
  } else if (a == QLatin1String("--explain")) {
    line.explain = true;
  } else if (a == QLatin1String("--solution")) {
    line.solution = true;
  } else if (a == QLatin1String("--force")) {
    line.force = true;
  } else if (const std::optional<QString> size = optionValue(arguments, i, QStringLiteral("--size"), fault)) {
    words.sizeGiven = true;
    return fault.isEmpty() ? readSize(*size, line) : fault;
  } else if (const std::optional<QString> seed = optionValue(arguments, i, QStringLiteral("--seed"), fault)) {
    return fault.isEmpty() ? readSeed(*seed, line) : fault;
  } else {
    return QStringLiteral("unknown option %1").arg(quoted(a));
  }
  return std::nullopt;
}

// The options that belong to another command than the one given.
std::optional<QString> misplacedOption(const TWords& words) {
  const TCommandLine& line = words.line;
  if (line.steps && line.action != TCommandLine::clSolve) return QStringLiteral("--steps goes with --solve");
  if (line.explain && !line.steps) return QStringLiteral("--explain goes with --solve --steps");
  if (line.solution && line.action != TCommandLine::clExport) return QStringLiteral("--solution goes with --export");
  if (words.sizeGiven && line.action != TCommandLine::clNew) return QStringLiteral("--size goes with --new");
  if (line.seed && line.action != TCommandLine::clNew) return QStringLiteral("--seed goes with --new");
  if (line.force && line.action == TCommandLine::clSolve)
    return QStringLiteral("--force goes with --new, --export or --import");
  return std::nullopt;
}

// The words that are no options: one PATH for --solve and --new; OUT and
// one PATH or more for --export, OUT ending in .pdf, .svg or .png.
std::optional<QString> readPaths(TWords& words) {
  TCommandLine& line = words.line;
  QStringList& rest = words.positional;
  if (line.action == TCommandLine::clExport) {
    if (rest.isEmpty()) return QStringLiteral("--export needs OUT and a PATH");
    line.out = rest.takeFirst();
    const QString suffix = line.out.section(u'.', -1).toLower();
    if (!line.out.contains(u'.') || (suffix != "pdf" && suffix != "svg" && suffix != "png"))
      return QStringLiteral("--export writes .pdf, .svg or .png, not %1").arg(quoted(line.out));
    if (rest.isEmpty()) return QStringLiteral("--export needs a PATH after OUT");
    if (suffix != "pdf" && rest.size() > 1)
      return QStringLiteral("a .%1 picture holds one puzzle; several go into a .pdf").arg(suffix);
  } else if (line.action == TCommandLine::clImport) {
    if (rest.size() != 2) return QStringLiteral("--import takes a PICTURE and OUT");
    line.out = rest.takeLast();
  } else {
    const QString command = line.action == TCommandLine::clSolve ? solveOption : newOption;
    if (rest.isEmpty()) return command + QStringLiteral(" needs a PATH");
    if (rest.size() > 1) return command + QStringLiteral(" takes one PATH, not %1").arg(rest.size());
  }
  line.paths = rest;
  return std::nullopt;
}

// A standard stream that was closed before the program started keeps its
// number taken, by the null device opened for reading alone: no file that a
// command opens gets that number, and a write to the stream fails as it
// would on the closed one.
void holdClosedStreams() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, which is this stream's: the ones below it are taken.
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != stream) ::close(held);
  }
}

// The same file: the same device and file number.
bool sameFile(const QString& a, const QString& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(encodeFileName(a).constData(), &first) == 0 && ::stat(encodeFileName(b).constData(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The words of a name that is not found: the name as it was looked for and,
// where it lacks the prefix that every puzzle file's name begins with, that
// prefix, and the file of the prefixed name when there is one.
QString notFoundDetail(const QString& path, const QString& absolute) {
  QString detail = QStringLiteral(" (looked for ") + visibleFileName(absolute);
  if (!hasFilePrefix(fileNamePart(absolute))) {
    detail += QStringLiteral("; puzzle files begin with quor_");
    const QString prefixed = folderPart(path) + withFilePrefix(fileNamePart(path));
    if (fileExists(absoluteFileName(prefixed)))
      detail += QStringLiteral(", and ") + shownPath(prefixed) + QStringLiteral(" is there");
  }
  return detail + u')';
}

// Whether the name ends as a picture file's name does, for formats that Qt
// reads here and common ones that it may not.
bool hasPictureEnding(const QString& path) {
  static const QStringList endings = {"png",  "jpg",  "jpeg", "jpe",  "jfif", "gif", "bmp", "dib",  "ppm",
                                      "pgm",  "pbm",  "pnm",  "xpm",  "xbm",  "ico", "svg", "svgz", "tif",
                                      "tiff", "webp", "heic", "heif", "avif", "jxl", "jp2", "tga"};
  const QString name = fileNamePart(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot > 0 && endings.contains(name.mid(dot + 1).toLower());
}

// A picture read as a puzzle, its places in doubt named on stderr; or the
// reason it cannot be read, printed.
std::optional<TBoard> readPictureAsPuzzle(const QString& path) {
  const TPictureReading reading = readPictureFile(path);
  if (reading.status != psRead) {
    printError(shownPath(path) + QStringLiteral(": ") + pictureMessage(reading));
    return std::nullopt;
  }
  for (const TPictureDoubt& doubt : reading.doubts)
    printError(shownPath(path) + QStringLiteral(": in doubt: ") + doubtText(reading.board, doubt));
  return reading.board;
}

}  // namespace

bool isCommandLine(const QStringList& arguments) {
  for (const QString& a : arguments) {
    if (a == QLatin1String("--")) return false;
    if (a == solveOption || a == exportOption || a == importOption || a == newOption || a.startsWith(newOption + u'='))
      return true;
  }
  return false;
}

std::variant<TCommandLine, QString> readCommandLine(const QStringList& arguments) {
  TWords words;
  bool options = true;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (options && a == QLatin1String("--")) {
      options = false;
    } else if (!options || !a.startsWith(u'-') || a == QLatin1String("-")) {
      words.positional << a;
    } else if (const std::optional<QString> fault = readOption(arguments, i, words)) {
      return *fault;
    }
  }
  if (words.commands != 1) return QStringLiteral("give one of --solve, --new, --export and --import");
  if (const std::optional<QString> fault = misplacedOption(words)) return *fault;
  if (const std::optional<QString> fault = readPaths(words)) return *fault;
  return words.line;
}

int runCommandLine(const QStringList& arguments, char* argv0) {
  holdClosedStreams();
  std::variant<TCommandLine, QString> read = readCommandLine(arguments);
  if (const TCommandLine* line = std::get_if<TCommandLine>(&read))
    if (const std::optional<QString> fault = outOverInput(*line)) read = *fault;
  if (const QString* fault = std::get_if<QString>(&read)) {
    printError(*fault + QStringLiteral(" (see --help)"));
    return 2;
  }
  const TCommandLine& line = std::get<TCommandLine>(read);
  // The application object holds the translation of the window's messages.
  int qtArgc = 1;
  char* qtArgv[] = {argv0, nullptr};
  if (line.action == TCommandLine::clNew) {
    const QCoreApplication application(qtArgc, qtArgv);
    setLanguage(desktopLanguage());
    return newCommand(line);
  }
  // Pictures, read or written, need Qt's image plugins and fonts, which come
  // with a GUI application; its offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qtHandler = qInstallMessageHandler(withoutQtNotes);
  const QGuiApplication application(qtArgc, qtArgv);
  setLanguage(desktopLanguage());
  switch (line.action) {
    case TCommandLine::clSolve: return solveCommand(line);
    case TCommandLine::clImport: return importCommand(line);
    default: return exportCommand(line);
  }
}

std::optional<QString> outOverInput(const TCommandLine& line) {
  const auto isOut = [](const QString& out, const QString& path) {
    return absoluteFileName(path) == absoluteFileName(out) || sameFile(out, path);
  };
  if (line.action == TCommandLine::clImport) {
    // The file written is OUT with the prefix put in front of its name.
    const QString out = folderPart(line.out) + withFilePrefix(fileNamePart(line.out));
    if (isOut(out, line.paths.front()))
      return QStringLiteral("OUT %1 is the picture to read; give another OUT").arg(quoted(line.out));
  }
  if (line.action != TCommandLine::clExport) return std::nullopt;
  for (const QString& path : line.paths)
    if (isOut(line.out, path))
      return QStringLiteral("OUT %1 is one of the puzzle files to read; give another OUT").arg(quoted(line.out));
  return std::nullopt;
}

void printLine(const QString& text) { std::fputs((text + u'\n').toUtf8().constData(), stdout); }

std::optional<QString> flushOutput() {
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return std::nullopt;
  return errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("a write failed");
}

void printError(const QString& text) {
  std::fputs((QStringLiteral("quorvane-helper: ") + text + u'\n').toUtf8().constData(), stderr);
}

QString shownPath(const QString& path) { return visibleFileName(path); }

std::optional<QString> newFileName(const QString& path, bool force) {
  const QString name = folderPart(path) + withFilePrefix(fileNamePart(path));
  if (!force && fileExists(name)) {
    printError(shownPath(name) + QStringLiteral(": already exists; --force replaces it"));
    return std::nullopt;
  }
  return name;
}

bool inputFound(const QString& path) {
  const QString absolute = absoluteFileName(path);
  if (fileExists(absolute)) return true;
  printError(shownPath(path) + QStringLiteral(": ") + loadMessage(lrNotFound) + QStringLiteral(" (looked for ") +
             visibleFileName(absolute) + u')');
  return false;
}

std::optional<TBoard> readPuzzle(const QString& path) {
  if (isPictureFile(path)) return readPictureAsPuzzle(path);
  // The open dialog's answer: the path, made absolute as the dialog gives it.
  TNamedFile answer(absoluteFileName(path));
  TFilePuzzle puzzle;
  const std::optional<TLoadResult> result = loadPuzzle(answer, puzzle);
  if (result != lrLoaded) {
    const TLoadResult code = result.value_or(lrNotFound);
    // A picture's name on something that cannot be read as one (a folder, a
    // FIFO, no permission, an empty file, a format without a Qt plugin
    // here): what keeps it from being read, as --import says it.
    if (code == lrBadName && hasPictureEnding(path)) return readPictureAsPuzzle(path);
    printError(shownPath(path) + QStringLiteral(": ") + loadMessage(code) +
               (code == lrNotFound ? notFoundDetail(path, answer.FileName) : QString()));
    return std::nullopt;
  }
  TBoard& b = puzzle.board;
  if (puzzle.mode != gmGrid) {
    indexGroups(b);
    return b;
  }
  // A grid is traced as leaving grid mode traces it.
  const std::uint8_t code = buildGroups(b);
  if (code != bgOk) {
    printError(shownPath(path) + QStringLiteral(": ") + gridCheckMessage(code));
    return std::nullopt;
  }
  initOptions(b);
  return b;
}
