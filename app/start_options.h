// The command line of the program's start: what the arguments ask for, and
// the texts of --help, --version and the usage line.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

using TStartAction = std::uint8_t;
constexpr TStartAction saRun = 0;      // show the window, with the puzzle of path if there is one
constexpr TStartAction saHelp = 1;     // print the help text and stop
constexpr TStartAction saVersion = 2;  // print the version line and stop
constexpr TStartAction saUsage = 3;    // a wrong command line: print the usage line and stop

struct TStartOptions {
  TStartAction action = saRun;
  QString path;   // the puzzle file to open at start; empty: none
  QString fault;  // saUsage: what is wrong, for stderr before the usage line
};

// Reads the arguments after the program's name: none, one PATH, --help or
// --version. Two or more arguments, or an argument that starts with '-' and
// is none of these (a file of such a name can be given as ./-name), ask for
// the usage line, after the line that says what is wrong: the first unknown
// option by name, or the number of arguments.
TStartOptions readStartOptions(const QStringList& arguments);

QString usageLine();    // one line, for stderr
QString helpText();     // several lines, each ending in a newline, for stdout
QString versionLine();  // "quorvane-helper" and the version
