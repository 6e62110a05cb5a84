// The command line and the opening of a puzzle file named on it.
#include "start_options.h"

#include "Unit1.h"
#include "io_unit.h"

namespace {

// usageLine and versionLine take the name from here, but helpText spells it out in its own
// literal, so a new name has to be entered there as well.
const QString programName = QStringLiteral("quorvane-helper");

}  // namespace

// The list has to come without the program's own name, since a lone entry is read as an option or
// a path. The windowless commands are not known here: "--solve a" is two arguments and "--solve"
// alone starts with a dash, so both give saUsage, and such commands have to be picked out before
// this is called.
TStartOptions readStartOptions(const QStringList& arguments) {
  if (arguments.isEmpty()) return {};
  if (arguments.size() > 1) return {saUsage, {}};
  const QString& argument = arguments.first();
  if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) return {saHelp, {}};
  if (argument == QLatin1String("--version")) return {saVersion, {}};
  // This test has to follow the known options, which start with a dash too. A file whose name
  // starts with a dash can still be opened as "./-name".
  if (argument.startsWith(u'-')) return {saUsage, {}};
  // The path is passed on as typed, neither checked nor made absolute; openAtStart does the
  // latter.
  return {saRun, argument};
}

QString usageLine() {
  return QStringLiteral("usage: %1 [PATH] | --solve ... | --new ... | --export ... | --help | --version")
      .arg(programName);
}

// Unlike usageLine, this text ends with its own line break.
QString helpText() {
  return QStringLiteral(
      "usage: quorvane-helper [PATH]\n"
      "       quorvane-helper --solve [--steps] PATH\n"
      "       quorvane-helper --new basic|deep|expert [--size WxH] [--seed N] PATH\n"
      "       quorvane-helper --export OUT PATH... [--solution]\n"
      "       quorvane-helper --help | --version\n"
      "\n"
      "A helper for a region-number logic puzzle: draw the walls of the groups,\n"
      "enter the given digits, then solve the puzzle with option digits, warnings\n"
      "and hints. The window's texts are Dutch, or English on an English desktop;\n"
      "its \"help\" button shows the help page in the same language, and Ctrl+P\n"
      "prints the board.\n"
      "\n"
      "  PATH       open this puzzle file in the window at start, as the \"open\"\n"
      "             button would; its name begins with quor_\n"
      "  --help     show this text and stop\n"
      "  --version  show the version and stop\n"
      "\n"
      "Without a window (no display needed):\n"
      "  --solve PATH  read the puzzle file as \"open\" does (a grid is traced as\n"
      "             \"cijfers\" traces it) and print its size, its givens, its solutions\n"
      "             (0, 1, more than one, or undetermined when the search gives up), its\n"
      "             level (basic: the four basic hints finish it; deep: deeper help\n"
      "             does without a digit of the solution, with chains of at most ten\n"
      "             steps; expert: it needs a longer chain; beyond: it needs a digit\n"
      "             of the solution, or the hints cannot finish it), the hint steps\n"
      "             from the givens to the end, and the solution when there is\n"
      "             exactly one\n"
      "  --steps    with --solve: also each hint step, with the message the window\n"
      "             shows and the cells it concerns\n"
      "  --new basic|deep|expert PATH  make a puzzle as Ctrl+N (basic) or\n"
      "             Ctrl+Shift+N (deep) does, or one of level expert, and save it as\n"
      "             \"save\" does (quor_ is put in front of a name without it); prints\n"
      "             the file's name and the seed\n"
      "  --size WxH with --new: the board's size, 5x5 to 15x10; 15x10 by default\n"
      "  --seed N   with --new: the seed, from the clock by default; the same seed,\n"
      "             level and size give the same file\n"
      "  --export OUT PATH...  the printout's picture of the puzzle files, by OUT's\n"
      "             ending: .pdf (A4; one puzzle a page, or several six a page),\n"
      "             .svg or .png (one puzzle)\n"
      "  --solution with --export: the solution's digits in the empty cells; a\n"
      "             puzzle without exactly one solution is refused\n"
      "\n"
      "Exit status: 0 done; 1 a file that cannot be read or written, or a puzzle\n"
      "that is refused (with the window's message); 2 a wrong command line.\n"
      "The window needs a desktop session (an X or Wayland display).\n");
}

// QUOR_VERSION has to be defined as a quoted string literal, because QStringLiteral accepts
// nothing else.
QString versionLine() { return programName + u' ' + QStringLiteral(QUOR_VERSION); }

// Form1 and its buttons must exist before this is called. The path takes the place of the user's
// choice in the file dialog while the open button is clicked.
void openAtStart(const QString& path) {
  // The open dialog returns an absolute path; so does this answer in its place.
  const QString chosen = absoluteFileName(path);
  // Returning true stands for a dialog that was accepted. The kind of dialog is ignored, so while
  // this chooser is set it gives the same path to a save as to an open.
  TFileDialog::setChooser([chosen](TFileDialog::Kind, QString& fileName) {
    fileName = chosen;
    return true;
  });
  // As a click on the button, so that the open is a board action like any other.
  Form1->loadBtn->click();
  // Without this, later file dialogs would still be answered with the start path. It can follow
  // directly only because the click does its work before it returns.
  TFileDialog::setChooser({});
}
