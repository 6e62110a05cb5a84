// The command line's work without a window: --solve, --new, --export and
// --import. These read and write puzzle files as the window's "open" and
// "save" do, read pictures of puzzles as the window does, and ask the same
// model for the solution, the hints and new puzzles; they need no display.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>

#include "board.h"
#include "generator.h"

// What a command line of one of the four commands asks for.
struct TCommandLine {
  enum TAction : std::uint8_t { clSolve, clNew, clExport, clImport } action = clSolve;
  bool steps = false;     // --solve --steps: every hint step too
  bool explain = false;   // --solve --steps --explain: every step of a chain in words too
  bool solution = false;  // --export --solution: the solution's digits in the empty cells
  bool force = false;     // --new and --import --force: a file of the name is replaced
  TPuzzleLevel level = plBasic;
  std::uint8_t width = maxWidth, height = maxHeight;
  std::optional<std::uint64_t> seed;  // --new without --seed: from the clock
  QString out;                        // --export: the picture's file; --import: the puzzle file
  QStringList paths;                  // the puzzle files; --import: the picture
};

// Whether the arguments name one of the four commands; the others are the
// window's (readStartOptions).
bool isCommandLine(const QStringList& arguments);

// Reads the arguments of a command: the command line, or the one line that
// says what is wrong with it (for stderr, exit code 2).
std::variant<TCommandLine, QString> readCommandLine(const QStringList& arguments);

// Runs the command and returns the program's exit code: 0 done, 1 a file
// that cannot be read or written (standard output too) or a puzzle that is
// refused, 2 a malformed command line or an OUT that is one of the files
// read, 3 (--import) a picture read with places in doubt. Output goes
// to stdout, messages to stderr, one line each. The window's messages among
// them are in the desktop's language, as the window's are.
int runCommandLine(const QStringList& arguments, char* argv0);

// What is wrong with an --export whose OUT is one of the puzzle files it
// reads, or an --import whose OUT is its picture (the same name, or the same
// file under another name or through a link); none otherwise.
std::optional<QString> outOverInput(const TCommandLine& line);

// The commands, run on what readCommandLine gave.
int solveCommand(const TCommandLine& line);
int newCommand(const TCommandLine& line);
int exportCommand(const TCommandLine& line);
int importCommand(const TCommandLine& line);

// ---------------------------------------------------------------------------
// Shared by the commands

// Writes a line to stdout or stderr (a newline is added); stderr's lines
// begin with "quorvane-helper: ".
void printLine(const QString& text);
void printError(const QString& text);

// Sends what was written to stdout on its way: none when all of it got
// there, else why not (a full disk, a closed stream).
std::optional<QString> flushOutput();

// A puzzle file read as "open" reads it (the same name rule, checks and
// messages), and a grid-mode file traced as "cijfers" traces it; a file whose
// content is a picture is read as one, whatever its name, and its places in
// doubt, if any, are named on stderr. On success the board; otherwise the
// message (the window's, with the path in front) has been printed and the
// result is empty. A file that is not found is named as it was looked for,
// with a word on the prefix quor_ where the name lacks it.
std::optional<TBoard> readPuzzle(const QString& path);

// Whether an input file is there; when not, says so on stderr with the
// window's "not found" and the place looked ("nothere.png: file niet
// gevonden (looked for /home/a/nothere.png)").
bool inputFound(const QString& path);

// The name that "save" gives a file for path (quor_ put in front of a name
// without it); when a file of that name exists and force is not given, that
// is said on stderr and the result is empty: a repeated command loses no
// puzzle.
std::optional<QString> newFileName(const QString& path, bool force);

// The path as it can be shown in a message.
QString shownPath(const QString& path);
