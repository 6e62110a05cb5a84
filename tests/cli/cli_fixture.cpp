/*
 * Starts the program or a checking tool as a child process, waits up to 60 seconds and hands back
 * what it printed. It also builds puzzle files and the boards expected from them; both start from
 * the same puzzleState, so what the program reads and what a picture is compared with agree. A
 * program that doesn't stop leaves exitCode at -1, which no expected code matches.
 */
#include "cli_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "io_unit.h"
#include "puzzle_states.h"

QStringList TRun::outLines() const { return out.split(u'\n', Qt::SkipEmptyParts); }

TRun runProgram(const QString& folder, const QStringList& arguments, std::function<void()> child,
                const QStringList& environment) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    env.remove(name);
  env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  // Inserted last, so an entry can replace LANG. The value is all that follows the first "=":
  // "A=b=c" sets A to "b=c".
  for (const QString& entry : environment) env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(folder);
  if (child) program.setChildProcessModifier(child);
  program.start(QStringLiteral(QUOR_PROGRAM), arguments);
  TRun run;
  if (!program.waitForFinished(60000)) {
    program.kill();
    program.waitForFinished();
    ADD_FAILURE() << "the program did not stop: " << arguments.join(u' ').toStdString();
    return run;
  }
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it crashed: " << arguments.join(u' ').toStdString();
  run.exitCode = program.exitCode();
  run.out = QString::fromUtf8(program.readAllStandardOutput());
  run.err = QString::fromUtf8(program.readAllStandardError());
  return run;
}

std::vector<std::pair<std::string, std::function<void()>>> outputFaults() {
  return {{"a full disk",
           [] {
             // The descriptor itself closes when the program starts, but its copy on standard
             // output stays open. Writes to /dev/full fail with "no space left".
             const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
             if (full >= 0) ::dup2(full, STDOUT_FILENO);
           }},
          {"a closed stream", [] { ::close(STDOUT_FILENO); }}};
}

QString runTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray puzzleFile(const TestPuzzle& p, TGameMode mode) {
  const ModelSnapshot s = puzzleState(p, mode);
  TFileImage image;
  encodeImage(image, s.board, s.mode);
  return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

TBoard puzzleBoard(const TestPuzzle& p, TGameMode mode) {
  TBoard b = puzzleState(p, mode).board;
  if (mode != gmGrid) indexGroups(b);
  return b;
}

QString CliTest::put(const QString& name, const QByteArray& bytes) const {
  QFile file(path(name));
  // The file closes on return, which flushes it, so the program sees all the bytes.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << name.toStdString();
  return path(name);
}

QStringList CliTest::entries() const {
  // Hidden and System bring in dot files, FIFOs and broken links, so leftovers of those kinds are
  // noticed too. Sorting by name makes two lists comparable.
  return QDir(dir_.path())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
