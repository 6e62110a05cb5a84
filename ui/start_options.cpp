// The command line and the opening of a puzzle file named on it.
#include "start_options.h"

#include <QDir>

#include "Unit1.h"

namespace {

const QString programName = QStringLiteral("quorvane-helper");

}  // namespace

TStartOptions readStartOptions(const QStringList& arguments) {
  if (arguments.isEmpty()) return {};
  if (arguments.size() > 1) return {saUsage, {}};
  const QString& argument = arguments.first();
  if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) return {saHelp, {}};
  if (argument == QLatin1String("--version")) return {saVersion, {}};
  if (argument.startsWith(u'-')) return {saUsage, {}};
  return {saRun, argument};
}

QString usageLine() { return QStringLiteral("usage: %1 [PATH] | --help | --version").arg(programName); }

QString helpText() {
  return usageLine() + QStringLiteral(
                           "\n\n"
                           "A helper for a region-number logic puzzle: draw the walls of the groups,\n"
                           "enter the given digits, then solve the puzzle with option digits, warnings\n"
                           "and hints. The window's texts are Dutch, or English on an English desktop;\n"
                           "its \"help\" button shows the help page in the same language.\n"
                           "\n"
                           "  PATH       open this puzzle file at start, as the \"open\" button would;\n"
                           "             its name begins with quor_\n"
                           "  --help     show this text and stop\n"
                           "  --version  show the version and stop\n"
                           "\n"
                           "The window needs a desktop session (an X or Wayland display).\n");
}

QString versionLine() { return programName + u' ' + QStringLiteral(QUOR_VERSION); }

void openAtStart(const QString& path) {
  // The open dialog returns an absolute path; so does this answer in its place.
  const QString chosen = QDir::cleanPath(QDir::current().absoluteFilePath(path));
  TFileDialog::setChooser([chosen](TFileDialog::Kind, QString& fileName) {
    fileName = chosen;
    return true;
  });
  // As a click on the button, so that the open is a board action like any other.
  Form1->loadBtn->click();
  TFileDialog::setChooser({});
}
