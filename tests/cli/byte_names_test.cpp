// File names that hold bytes which are no UTF-8, or a newline: the command
// line finds, reads and writes such files under exactly their bytes, and
// shows their names escaped.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstring>

#include "cli_fixture.h"

namespace {

// The program run through the shell, so that the arguments can hold any
// byte: the script's printf writes them (as octal escapes).
TRun runInShell(const QString& folder, const QString& script) {
  QProcess shell;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // LC_ALL and LC_MESSAGES outrank LANG, and LANGUAGE can choose another translation, so all three
  // must go before LANG has its effect.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    env.remove(name);
  env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  shell.setProcessEnvironment(env);
  shell.setWorkingDirectory(folder);
  // The first argument after the script becomes the shell's $0, so a script calls the program as
  // "$0" without quoting its path. The scripts use exec, which puts the program in the shell's
  // place: the exit code, and a kill after the timeout, are then the program's own.
  shell.start(QStringLiteral("/bin/sh"), {"-c", script, QStringLiteral(QUOR_PROGRAM)});
  TRun run;
  if (!shell.waitForFinished(60000)) {
    shell.kill();
    shell.waitForFinished();
    ADD_FAILURE() << "the program did not stop";
    // The result still has exitCode -1, so the caller's checks of the exit code fail too.
    return run;
  }
  run.exitCode = shell.exitCode();
  // Bytes that are no UTF-8 turn into U+FFFD here, so a name printed raw could not match the
  // escaped text the tests expect.
  run.out = QString::fromUtf8(shell.readAllStandardOutput());
  run.err = QString::fromUtf8(shell.readAllStandardError());
  return run;
}

class ByteNames : public CliTest {
 protected:
  // Files that Qt cannot name are removed here, or the folder stays.
  void TearDown() override {
    // Runs before dir_ is destroyed, so the temporary folder is empty when QTemporaryDir removes
    // it. readdir and unlink work on the raw bytes of the names. unlink removes files, not
    // subfolders.
    const QByteArray folder = QFile::encodeName(dir_.path());
    if (DIR* d = ::opendir(folder.constData())) {
      while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
          ::unlink((folder + '/' + e->d_name).constData());
      ::closedir(d);
    }
  }
  // Goes through the system calls so that the name reaches the disk byte for byte. An existing
  // file isn't shortened first, so the name should be a new one.
  void putRaw(const QByteArray& name, const QByteArray& bytes) const {
    const int fd = ::open((QFile::encodeName(dir_.path()) + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
    ::close(fd);
  }
  bool existsRaw(const QByteArray& name) const {
    return ::access((QFile::encodeName(dir_.path()) + '/' + name).constData(), F_OK) == 0;
  }
};

TEST_F(ByteNames, AFileNamedWithByteFFIsSolvedAndExported) {
  putRaw("quor_\xFF", puzzleFile(testPuzzle("basic-6x6-4"), gmDigits));
  // The shell's printf reads \377 as octal: 3 * 64 + 7 * 8 + 7 = 255, the byte FF. Likewise \376
  // is FE and \375 is FD.
  const TRun solved = runInShell(dir_.path(), QStringLiteral("exec \"$0\" --solve \"quor_$(printf '\\377')\""));
  EXPECT_EQ(solved.exitCode, 0) << solved.err.toStdString();
  EXPECT_TRUE(solved.out.startsWith(QStringLiteral("size: 6x6\n"))) << solved.out.toStdString();

  const TRun exported = runInShell(
      dir_.path(), QStringLiteral("exec \"$0\" --export \"$(printf 'out\\376').pdf\" \"quor_$(printf '\\377')\""));
  EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  ASSERT_TRUE(existsRaw("out\xFE.pdf"));
  // runTool takes its arguments as QString, which can't carry the byte FE, so the picture is moved
  // to a plain name first. The rename replaces the empty file made here.
  put(QStringLiteral("copy.pdf"), QByteArray());
  ::rename((QFile::encodeName(dir_.path()) + "/out\xFE.pdf").constData(), QFile::encodeName(path("copy.pdf")));
  EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {path(QStringLiteral("copy.pdf")), "-"})
                  .contains(QStringLiteral("quor_\\xFF")))
      << "the caption shows the byte escaped";
}

TEST_F(ByteNames, NewWritesUnderTheBytesAndShowsThemEscaped) {
  // The argument is the byte FE alone; the program puts quor_ in front, and the file must then
  // exist under exactly those bytes.
  const TRun made = runInShell(dir_.path(), QStringLiteral("exec \"$0\" --new basic --seed 2 \"$(printf '\\376')\""));
  EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
  EXPECT_EQ(made.out, QStringLiteral("file: quor_\\xFE\nseed: 2\n"));
  EXPECT_TRUE(existsRaw("quor_\xFE"));
  const TRun missing = runInShell(dir_.path(), QStringLiteral("exec \"$0\" --solve \"quor_$(printf '\\375')\""));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, QStringLiteral("quorvane-helper: quor_\\xFD: file niet gevonden (looked for %1/quor_\\xFD)\n")
                             .arg(QDir(dir_.path()).canonicalPath()));
}

TEST_F(ByteNames, ANewlineInANameIsShownEscaped) {
  // A newline fits in a QString, so this test can start the program without a shell. Shown raw, it
  // would split the "file:" line in two.
  const TRun made = run({"--new", "basic", "--seed", "3", "a\nb"});
  EXPECT_EQ(made.out, QStringLiteral("file: quor_a\\nb\nseed: 3\n"));
  EXPECT_EQ(run({"--solve", "quor_a\nb"}).exitCode, 0);
  const TRun missing = run({"--solve", "quor_x\ny"});
  EXPECT_EQ(missing.err, QStringLiteral("quorvane-helper: quor_x\\ny: file niet gevonden (looked for %1/quor_x\\ny)\n")
                             .arg(QDir(dir_.path()).canonicalPath()));
}

}  // namespace
