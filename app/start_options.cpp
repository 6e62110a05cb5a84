// The command line of the program's start: what the arguments ask for, and
// the texts of --help, --version and the usage line.
#include "start_options.h"

#include "io_unit.h"

namespace {

// The usage line and the version line take the name from here. The help text spells it out in its
// own lines, so a rename has to be made there too.
const QString programName = QStringLiteral("quorvane-helper");

}  // namespace

// Faults are looked for first, so once the last check has passed exactly one argument is left to
// choose by. Commands such as --solve get no exception here: they end as an unknown option, so
// they have to be handled before this call.
TStartOptions readStartOptions(const QStringList& arguments) {
  // The members' default values make this saRun with an empty path, a window without a puzzle.
  // Returning here also keeps first() below from being called on an empty list.
  if (arguments.isEmpty()) return {};
  // This runs before the count is checked, so "--bad a b" is reported as the unknown option
  // "--bad" and not as 3 arguments. It also goes before --help: "--help -x" gives the usage line,
  // not the help. A lone "-" is refused as well. The fault text is filled by a single arg() call,
  // so a "%1" typed inside the argument stays as it is.
  for (const QString& a : arguments)
    if (a.startsWith(u'-') && a != QLatin1String("--help") && a != QLatin1String("-h") &&
        a != QLatin1String("--version"))
      return {saUsage, {}, QStringLiteral("unknown option \"%1\"").arg(visibleFileName(a))};
  // Known options count too: "--help --version" passes the loop and ends here with "not 2
  // arguments".
  if (arguments.size() > 1)
    return {saUsage, {}, QStringLiteral("one PATH, --help or --version, not %1 arguments").arg(arguments.size())};
  const QString& argument = arguments.first();
  // The match is exact, so "--Help" has already been refused by the loop. A new option needs both
  // an exception in the loop and a branch here; with the exception alone it would fall through and
  // be opened as a PATH.
  if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) return {saHelp, {}, {}};
  if (argument == QLatin1String("--version")) return {saVersion, {}, {}};
  // Whether the file exists is not checked here. An empty argument also arrives here and gives an
  // empty path, the same result as no argument at all.
  return {saRun, argument, {}};
}

// The text has no newline at its end; whoever prints it adds one.
QString usageLine() {
  return QStringLiteral(
             "usage: %1 [PATH] | --solve ... | --new ... | --export ... | --import ... | --help | --version")
      .arg(programName);
}

namespace {

// The help's first part: how the program is called, what it is, and the
// window's own arguments.
QString windowHelp() {
  return QStringLiteral(
      "usage: quorvane-helper [PATH]\n"
      "       quorvane-helper --solve [--steps [--explain]] PATH\n"
      "       quorvane-helper --new basic|deep|expert [--size WxH] [--seed N] [--force] PATH\n"
      "       quorvane-helper --export OUT PATH... [--solution] [--force]\n"
      "       quorvane-helper --import PICTURE OUT [--force]\n"
      "       quorvane-helper --help | --version\n"
      "\n"
      "A helper for a region-number logic puzzle: draw the walls of the groups,\n"
      "enter the given digits, or read them from a picture of the puzzle, then\n"
      "solve the puzzle with option digits, warnings and hints. The window's\n"
      "texts are Dutch, or English on an English desktop; its \"help\" button\n"
      "shows the help page in the same language, Ctrl+V reads a puzzle from a\n"
      "picture on the clipboard, and Ctrl+P prints the board.\n"
      "\n"
      "  PATH       open this puzzle file in the window at start, as the \"open\"\n"
      "             button would; its name begins with quor_; a picture of a\n"
      "             puzzle (PNG, JPEG, ...) is read as one, whatever its name\n"
      "  --help     show this text and stop\n"
      "  --version  show the version and stop\n");
}

// --solve and its options.
QString solveHelp() {
  // The leading newline makes the blank line after the window's part. The limits named in this
  // text, such as the ten steps, are typed by hand and have to be changed together with the code
  // that sets them.
  return QStringLiteral(
      "\n"
      "Without a window (no display needed); a PATH may also be a picture:\n"
      "  --solve PATH  read the puzzle file as \"open\" does (a grid is traced as\n"
      "             \"cijfers\" traces it) and print its size, its givens, its solutions\n"
      "             (0, 1, more than one, or undetermined when the search gives up), its\n"
      "             level (basic: the four basic hints finish it; deep: deeper help\n"
      "             does without a digit of the solution, with chains of at most ten\n"
      "             steps; expert: it needs a longer chain; beyond: it needs a digit\n"
      "             of the solution, or the hints cannot finish it), the hint steps\n"
      "             from the givens to the end, and the solution when there is\n"
      "             exactly one; givens that contradict each other give no steps,\n"
      "             but the window's warning and the cell it circles\n"
      "  --steps    with --solve: also each hint step, with the message the window\n"
      "             shows and the cells it concerns (a digit as r2c5 = 3, options\n"
      "             as r2c5:{1,3})\n"
      "  --explain  with --steps: below each chain step, its steps in words, one a\n"
      "             line, numbered as the window's picture numbers them\n");
}

// The commands that write files, and the exit status.
QString writingHelp() {
  // There is no blank line or heading in front, because these entries continue the list under
  // "Without a window" that solveHelp opens.
  return QStringLiteral(
      "  --new basic|deep|expert PATH  make a puzzle as Ctrl+N (basic) or\n"
      "             Ctrl+Shift+N (deep) does, or one of level expert, and save it as\n"
      "             \"save\" does (quor_ is put in front of a name without it); prints\n"
      "             the file's name and the seed\n"
      "  --size WxH with --new: the board's size, 5x5 to 15x10; 15x10 by default\n"
      "  --seed N   with --new: the seed, from the clock by default; the same seed,\n"
      "             level and size give the same file\n"
      "  --export OUT PATH...  the printout's picture of the puzzle files, by OUT's\n"
      "             ending: .pdf (A4; one puzzle a page, or several six a page),\n"
      "             .svg or .png (one puzzle); OUT is never one of the puzzle files\n"
      "  --solution with --export: the solution's digits in the empty cells; a\n"
      "             puzzle without exactly one solution is refused\n"
      "  --import PICTURE OUT  read the puzzle in a picture (a screenshot, a scan,\n"
      "             a photo) and save it to OUT as \"save\" does, in play mode; prints\n"
      "             its size, groups, givens and solutions, and each place read in\n"
      "             doubt (\"r4c7 wall right?\", \"r2c3 digit 3 or 5?\")\n"
      "  --force    with --new, --export or --import: replace a file of the name;\n"
      "             without it a file that is there is kept (exit status 1)\n"
      "\n"
      "Exit status: 0 done; 1 a file that cannot be read or written (standard\n"
      "output too), a file that is there without --force, an input not found, a\n"
      "picture with no puzzle, or a puzzle that is refused (with the window's\n"
      "message); 2 a wrong command line; 3 (--import) a puzzle read and saved\n"
      "with places in doubt. The window's messages follow the desktop's\n"
      "language; the rest of the command line is English.\n"
      "The window needs a desktop session (an X or Wayland display).\n");
}

}  // namespace

// The order matters: the usage lines have to come first, and the last part relies on the heading
// in the second. Each part ends in a newline, so they join without a separator.
QString helpText() { return windowHelp() + solveHelp() + writingHelp(); }

// QStringLiteral needs QUOR_VERSION to be a quoted string literal when compiled; a bare number or
// a variable does not build.
QString versionLine() { return programName + u' ' + QStringLiteral(QUOR_VERSION); }
