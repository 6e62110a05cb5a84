// The program: the command line, the application, its one window, and the
// event loop; or, for --solve, --new and --export, the command line's work
// without a window (command_line.h).
#include <QApplication>
#include <QByteArray>
#include <QSettings>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Unit1.h"
#include "command_line.h"
#include "io_unit.h"
#include "language.h"
#include "start_options.h"
#include "zoom.h"

namespace {

// The path the program was started with, as the shell got it.
const char* programPath = "quorvane-helper";

// The path in a form that a shell takes as one word.
std::string shellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789_./+-=:,@%") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// How to start the window without a desktop session: on a virtual X server,
// with the program named as it was started this time.
std::string withoutDesktop() {
  return "start it from a desktop session, or without one as: xvfb-run -a " + shellWord(programPath) +
         " (xvfb-run comes with Debian's package xvfb)";
}

bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The display the window was to go to, as the user named it.
QByteArray displayName() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return "of the platform " + platform;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) return qgetenv("DISPLAY");
  return qgetenv("WAYLAND_DISPLAY");
}

// Qt stops the program (abort) when its platform cannot start, for instance
// when DISPLAY names an X server that is not running. While the application
// object is made, Qt's messages are held back: a fatal one is replaced by the
// program's own line and exit code 1, and the others are passed on once the
// display is open.
struct THeldMessage {
  QtMsgType type;
  std::string file, function, category;
  int line;
  QString text;
};
std::vector<THeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "quorvane-helper: the display %s cannot be opened; %s\n", displayName().constData(),
                 withoutDesktop().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  heldMessages.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                          context.category ? context.category : "", context.line, text});
}

void passOnHeldMessages() {
  qInstallMessageHandler(passOn);
  for (const THeldMessage& m : heldMessages) {
    const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
    qt_message_output(m.type, context, m.text);
  }
  heldMessages.clear();
}

void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// The window, with the puzzle of the command line opened at start.
int runWindow(const TStartOptions& start, char* argv[]) {
  if (!hasDisplay()) {
    std::fprintf(stderr,
                 "quorvane-helper: no display to open the window on (DISPLAY, WAYLAND_DISPLAY and "
                 "QT_QPA_PLATFORM are all unset); %s\n",
                 withoutDesktop().c_str());
    return 1;
  }
  // Positions and sizes are pixels; the window does not grow with the screen's DPI.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

  // The command line is the program's own: Qt takes no options from it.
  int qtArgc = 1;
  passOn = qInstallMessageHandler(holdMessage);
  QApplication application(qtArgc, argv);
  passOnHeldMessages();
  QApplication::setApplicationName(QStringLiteral("quorvane-helper"));
  setLanguage(desktopLanguage());
  // The window's size is the one setting kept between runs.
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quorvane-helper"),
                     QStringLiteral("quorvane-helper"));
  Form1 = new TForm1;
  restoreWindowSize(Form1, settings);
  Form1->show();
  if (!start.path.isEmpty()) openAtStart(start.path);
  const int status = QApplication::exec();
  keepWindowSize(Form1, settings);
  delete Form1;
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 0) programPath = argv[0];
  // File names keep every byte, also those that are no UTF-8.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << decodeFileName(argv[i]);
  if (isCommandLine(arguments)) return runCommandLine(arguments, argv[0]);

  const TStartOptions start = readStartOptions(arguments);
  switch (start.action) {
    case saHelp: print(stdout, helpText()); return 0;
    case saVersion: print(stdout, versionLine() + u'\n'); return 0;
    case saUsage:
      print(stderr, QStringLiteral("quorvane-helper: ") + start.fault + u'\n' + usageLine() + u'\n');
      return 2;
    default: return runWindow(start, argv);
  }
}
