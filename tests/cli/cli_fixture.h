// The command line's tests run the built program as a user runs it, with no
// display in its environment, in a folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "puzzle_data.h"

struct TRun {
  int exitCode = -1;
  QString out, err;
  QStringList outLines() const;
};

// Runs the program in the folder with the arguments and without DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM, in the C locale (LANG=C.UTF-8, no
// LANGUAGE, LC_ALL or LC_MESSAGES) with the environment's entries
// ("NAME=value") over it; child runs in the child before the program starts
// (for limits). Fails the test when it does not stop.
TRun runProgram(const QString& folder, const QStringList& arguments, std::function<void()> child = {},
                const QStringList& environment = {});

// The ways standard output cannot take what is written to it, each made in
// the child before the program starts: a full disk (/dev/full) and a closed
// stream. Named for the test's messages.
std::vector<std::pair<std::string, std::function<void()>>> outputFaults();

// Runs a tool such as pdfinfo and gives its standard output; "" and a
// failed test when it does not exit with 0.
QString runTool(const QString& tool, const QStringList& arguments);

// The bytes of a puzzle file of the puzzle in a mode, as the window saves it.
QByteArray puzzleFile(const TestPuzzle& p, TGameMode mode);
// The board of that file as "open" leaves it.
TBoard puzzleBoard(const TestPuzzle& p, TGameMode mode);

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString path(const QString& name) const { return dir_.filePath(name); }
  // Writes a file into the folder; its path.
  QString put(const QString& name, const QByteArray& bytes) const;
  TRun run(const QStringList& arguments, std::function<void()> child = {}, const QStringList& environment = {}) const {
    return runProgram(dir_.path(), arguments, std::move(child), environment);
  }
  QStringList entries() const;

  QTemporaryDir dir_;
};
