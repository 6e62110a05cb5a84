// The program's command line and its start without a usable display, run as
// the user runs it: none of these cases needs a display.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace {

const QString usage = QStringLiteral(
    "usage: quorvane-helper [PATH] | --solve ... | --new ... | --export ... | --import ... | --help | --version\n");

struct TRun {
  int exitCode = -1;
  QString out, err;
};

// Runs the program with the arguments; display is its DISPLAY, or empty for none.
TRun runProgram(const QStringList& arguments, const QString& display = {}) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(QUOR_PROGRAM), arguments);
  TRun run;
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    ADD_FAILURE() << "the program did not stop";
    return run;
  }
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it crashed or aborted";
  run.exitCode = program.exitCode();
  run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(program.readAllStandardError());
  return run;
}

struct ArgumentCase {
  const char* name;
  QStringList arguments;
  int exitCode;
  const char* out;    // what stdout begins with; nullptr: stdout is empty
  bool outWhole;      // stdout is exactly out
  const char* fault;  // stderr is this line and the usage line; nullptr: stderr is empty
};

std::ostream& operator<<(std::ostream& out, const ArgumentCase& c) { return out << c.name; }

const char* const helpStart =
    "usage: quorvane-helper [PATH]\n       quorvane-helper --solve [--steps [--explain]] PATH\n"
    "       quorvane-helper --new basic|deep|expert [--size WxH] [--seed N] [--force] PATH\n"
    "       quorvane-helper --export OUT PATH... [--solution] [--force]\n"
    "       quorvane-helper --import PICTURE OUT [--force]\n"
    "       quorvane-helper --help | --version\n\nA helper for a region-number logic puzzle";

const ArgumentCase argumentCases[] = {
    {"Help", {"--help"}, 0, helpStart, false, nullptr},
    {"ShortHelp", {"-h"}, 0, helpStart, false, nullptr},
    {"Version", {"--version"}, 0, "quorvane-helper " QUOR_VERSION "\n", true, nullptr},
    {"TwoPaths", {"quor_a", "quor_b"}, 2, nullptr, false, "one PATH, --help or --version, not 2 arguments"},
    {"HelpAndAPath", {"--help", "quor_a"}, 2, nullptr, false, "one PATH, --help or --version, not 2 arguments"},
    {"UnknownOption", {"--fullscreen"}, 2, nullptr, false, "unknown option \"--fullscreen\""},
    {"UnknownShortOption", {"-x"}, 2, nullptr, false, "unknown option \"-x\""},
    {"QtOptionIsNotTaken", {"-platform", "offscreen"}, 2, nullptr, false, "unknown option \"-platform\""},
    {"UnknownAfterAPath", {"quor_a", "--full"}, 2, nullptr, false, "unknown option \"--full\""},
};

class ProgramArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ProgramArguments, AnswerWithoutADisplay) {
  const ArgumentCase& c = GetParam();
  const TRun run = runProgram(c.arguments);
  EXPECT_EQ(run.exitCode, c.exitCode);
  if (!c.out) {
    EXPECT_EQ(run.out, QString());
  } else if (c.outWhole) {
    EXPECT_EQ(run.out, QString::fromUtf8(c.out));
  } else {
    EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.out))) << run.out.toStdString();
    for (const char* option :
         {"\n  PATH ", "\n  --help ", "\n  --version ", "\n  --solve PATH ", "\n  --steps ", "\n  --explain ",
          "\n  --new basic|deep|expert PATH ", "\n  --size WxH ", "\n  --seed N ", "\n  --force ",
          "\n  --export OUT PATH... ", "\n  --solution ", "\n  --import PICTURE OUT ", "Ctrl+P", "Ctrl+V"})
      EXPECT_TRUE(run.out.contains(QString::fromUtf8(option))) << "describes" << option;
  }
  EXPECT_EQ(run.err,
            c.fault ? QStringLiteral("quorvane-helper: ") + QString::fromUtf8(c.fault) + u'\n' + usage : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramArguments, ::testing::ValuesIn(argumentCases),
                         [](const auto& info) { return info.param.name; });

// DISPLAY naming an X server that is not running: the program's own line and
// exit code 1, where Qt on its own aborts with a message of its own.
TEST(ProgramDisplay, AServerThatIsNotRunningGivesOneLineAndExit1) {
  int number = 4000;
  while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
         QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
    ++number;
  const QString display = QStringLiteral(":%1").arg(number);

  for (const QStringList& arguments : {QStringList(), QStringList{QStringLiteral("quor_a")}}) {
    const TRun run = runProgram(arguments, display);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("quorvane-helper: the display %1 cannot be opened; start it from a desktop "
                                      "session, or without one as: xvfb-run -a %2 (xvfb-run comes with Debian's "
                                      "package xvfb)\n")
                           .arg(display, QStringLiteral(QUOR_PROGRAM)));
  }
}

// Started under another name, with a blank in it: the suggestion quotes the
// path for the shell, and the path leads to the program.
TEST(ProgramDisplay, TheSuggestionNamesTheProgramAsItWasStarted) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString link = folder.filePath(QStringLiteral("my helper"));
  ASSERT_TRUE(QFile::link(QStringLiteral(QUOR_PROGRAM), link));
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  program.setProcessEnvironment(env);
  program.start(link, QStringList());
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 1);
  const QString err = QString::fromUtf8(program.readAllStandardError());
  const QString suggested = QStringLiteral("xvfb-run -a '%1' (xvfb-run comes with Debian's package xvfb)\n").arg(link);
  EXPECT_TRUE(err.endsWith(suggested)) << err.toStdString();
}

}  // namespace
