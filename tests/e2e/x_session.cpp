/*
 * Runs a program on a private Xvfb server and drives it through child processes: xdotool sends
 * input and asks about windows, import returns the screen as a PPM. The constructor builds the
 * folder and environment_ first, then starts the server, whose display number is added to
 * environment_; spawn hands that environment to the server, the program and the tools alike. The
 * wait methods poll and call programAlive before each look, so a crashed program ends a wait
 * early. Trouble is recorded with ADD_FAILURE and a plain return value, not thrown, so a caller
 * has to look at serverUp and at what the waits return.
 */
#include "x_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Pause between two looks at the screen or the window list while waiting for
// something to show; the waits themselves end on what they wait for.
constexpr milliseconds pollPause(25);

// Variables that would send the program elsewhere or change what it shows:
// another display or platform, scaling, a desktop session, a language.
bool inheritable(const std::string& entry) {
  // These are matched as prefixes: an entry ending in "=" drops that one variable, an entry such
  // as "QT_" or "LC_" a whole family. "LANG=" does not match "LANGUAGE=...", which is why both are
  // listed.
  static const char* const dropped[] = {"DISPLAY=",
                                        "WAYLAND_DISPLAY=",
                                        "XAUTHORITY=",
                                        "HOME=",
                                        "XDG_",
                                        "DBUS_SESSION_BUS_ADDRESS=",
                                        "SESSION_MANAGER=",
                                        "QT_",
                                        "LANG=",
                                        "LANGUAGE=",
                                        "LC_"};
  for (const char* prefix : dropped)
    if (entry.rfind(prefix, 0) == 0) return false;
  return true;
}

// Looks for an executable file in each folder of PATH. Empty parts of PATH are skipped, and an
// unset PATH finds nothing.
bool onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// The null-terminated array of char pointers that execvpe wants for arguments and environment. The
// pointers lead into the strings of keep, so keep must not change after construction, and a copy
// of the object would still point into the strings of the first.
struct TArgv {
  explicit TArgv(const std::vector<std::string>& strings) : keep(strings) {
    for (std::string& s : keep) pointers.push_back(s.data());
    pointers.push_back(nullptr);
  }
  std::vector<std::string> keep;
  std::vector<char*> pointers;
};

// Starts argv[0] (looked up on PATH) with the environment, its standard
// input from /dev/null, standard output and error to the descriptors given,
// in the folder given. The descriptor keep, if not -1, is passed on as 3.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out, int err,
            const std::string& folder = {}, int keep = -1) {
  // Both arrays are built before the fork, so the child has no memory to allocate between fork and
  // exec.
  TArgv args(argv), envp(env);
  // Close-on-exec closes this descriptor in the child at the exec; the copies that dup2 makes do
  // not inherit the flag, so 0, 1 and 2 stay open.
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(devNull, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // A dup2 of 3 onto itself would do nothing and leave close-on-exec set, so the started program
    // would find 3 closed. In that case the flag is cleared by hand.
    if (keep == 3) {
      ::fcntl(3, F_SETFD, 0);
    } else if (keep != -1) {
      ::dup2(keep, 3);
    }
    // The child leaves with _exit, so that it neither runs the test program's exit handlers nor
    // writes its buffered output a second time. 126 tells of a folder that could not be entered,
    // 127 of a program that could not be started.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execvpe(args.pointers[0], args.pointers.data(), envp.pointers.data());
    ::_exit(127);
  }
  ::close(devNull);
  return pid;
}

// A file that cannot be opened gives an empty string, so a log can be asked for before it exists.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A binary PPM as ImageMagick writes it: "P6", width, height, the largest
// value (255, or 65535 for two bytes a channel, high byte first), one
// whitespace, the samples.
bool parsePpm(const std::string& data, TScreen& screen) {
  std::size_t pos = 0;
  // Reads the next decimal number of the header from pos on, after skipping whitespace and
  // comments from '#' to the end of the line. It is false when no digit follows, and pos then
  // stands at the offending byte.
  auto number = [&](int& value) {
    while (pos < data.size()) {
      if (data[pos] == '#') {
        while (pos < data.size() && data[pos] != '\n') ++pos;
      } else if (std::isspace(static_cast<unsigned char>(data[pos]))) {
        ++pos;
      } else {
        break;
      }
    }
    const std::size_t start = pos;
    value = 0;
    while (pos < data.size() && std::isdigit(static_cast<unsigned char>(data[pos])))
      value = value * 10 + (data[pos++] - '0');
    return pos > start;
  };
  if (data.compare(0, 2, "P6") != 0) return false;
  pos = 2;
  int maxValue = 0;
  if (!number(screen.width) || !number(screen.height) || !number(maxValue)) return false;
  if (maxValue <= 0 || maxValue > 65535 || screen.width <= 0 || screen.height <= 0) return false;
  // Only one byte is skipped here, not a run of whitespace: the first samples may have the value
  // of a space or a newline and must not be lost.
  ++pos;
  const std::size_t bytes = maxValue > 255 ? 2 : 1;
  const std::size_t samples = std::size_t(screen.width) * std::size_t(screen.height) * 3;
  if (data.size() - pos < samples * bytes) return false;
  // The samples get their room only after all header checks, so a picture that is refused leaves
  // rgb empty. screenshot and waitFor rely on that.
  screen.rgb.resize(samples);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data() + pos);
  for (std::size_t i = 0; i < samples; ++i) {
    const int v = bytes == 2 ? (p[2 * i] << 8 | p[2 * i + 1]) : p[i];
    // Scales to 0..255, with half of maxValue added to round to the nearest. With maxValue 65535
    // the sample 32768 gives (8355840 + 32767) / 65535 = 128; with 255 each sample keeps its
    // value.
    screen.rgb[i] = std::uint8_t((v * 255 + maxValue / 2) / maxValue);
  }
  return true;
}

}  // namespace

TScreen::TRgb TScreen::at(int x, int y) const {
  // A point outside the picture gives -1 in each channel, which equals no real pixel; this is why
  // TRgb holds int and not bytes.
  if (!contains(x, y)) return {-1, -1, -1};
  const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

void TScreen::save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << width << ' ' << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
}

XSession::XSession() {
  for (const char* tool : {"Xvfb", "xdotool", "import"}) {
    if (!onPath(tool)) {
      ADD_FAILURE() << tool << " is not installed; scripts/setup.sh installs what these tests need";
      return;
    }
  }
  if (makeFolder()) startServer();
}

bool XSession::makeFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quor-e2e-XXXXXX";
  // mkdtemp writes the name it chose over the X's in place, hence the writable string. folder_ is
  // set only after it succeeds, and while folder_ is empty the destructor removes nothing.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a private folder: " << std::strerror(errno);
    return false;
  }
  folder_ = pattern;
  home_ = folder_ / "home";
  runtime_ = folder_ / "runtime";
  std::filesystem::create_directory(home_);
  std::filesystem::create_directory(runtime_);
  // The XDG base directory rules want this folder open to its owner alone.
  std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);

  for (char** e = environ; *e != nullptr; ++e)
    if (inheritable(*e)) environment_.emplace_back(*e);
  environment_.push_back("HOME=" + home_.string());
  environment_.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
  environment_.push_back("LANG=C.UTF-8");
  // No print server: the print dialog offers printing to a file only, so
  // that no test ever sends a page to a printer of the machine.
  environment_.push_back("CUPS_SERVER=" + (folder_ / "no-print-server").string());
  return true;
}

void XSession::startServer() {
  // The server tells its display number through the descriptor of
  // -displayfd once it takes connections.
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return;
  }
  const int log = ::open((folder_ / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The write end of the pipe becomes descriptor 3 of the server. The parent closes its own copy
  // right after, so that a server that dies closes the last one and the read below sees the end of
  // the pipe instead of waiting out the deadline.
  serverPid_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
                     environment_, log, log, {}, ready[1]);
  ::close(log);
  ::close(ready[1]);
  std::string number;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  // The number may come in pieces, so only the newline shows that it is complete. Each poll waits
  // at most 200 ms, which lets the deadline be looked at again.
  while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
    pollfd p{ready[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, std::size_t(n));
  }
  ::close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    ADD_FAILURE() << "the X server did not start; its log:\n" << readFile(folder_ / "xvfb.log");
    return;
  }
  // Built by appending: g++ 12 warns falsely (-Wrestrict) about ":" + a
  // temporary string.
  display_.assign(1, ':');
  // The text "7\n" becomes the display ":7". Until this point display_ is empty and serverUp is
  // false, though serverPid_ may already be set and the destructor still stops that server.
  display_.append(number, 0, number.find('\n'));
  environment_.push_back("DISPLAY=" + display_);
}

XSession::~XSession() {
  // The program goes first, as it is a client of the server and would lose its display under it.
  // Both stops come before the look at HasFailure, because a stop can itself fail the test and the
  // folder must then be kept.
  if (programPid_ > 0) stop(programPid_, "the program");
  if (serverPid_ > 0) stop(serverPid_, "the X server");
  if (folder_.empty()) return;
  if (::testing::Test::HasFailure()) {
    std::cout << "[ e2e ] kept for a look: " << folder_.string() << "\n[ e2e ] program output:\n"
              << programLog() << std::endl;
  } else {
    // The error code form does not throw when a file cannot be removed, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

// Asks the process to end, gives it 20 seconds, then kills it. waitpid with WNOHANG gives 0 as
// long as the process runs, so the loop ends once it has been reaped or there is no such child.
// The caller's pid is set to -1, so that a number the system may reuse is not signalled later.
void XSession::stop(pid_t& pid, const char* name) {
  ::kill(pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ADD_FAILURE() << name << " did not end on SIGTERM";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(pollPause);
  }
  pid = -1;
}

void XSession::setEnvironment(const std::string& entry) {
  // The name keeps its '=', so setting "LANG=nl_NL.UTF-8" removes "LANG=C.UTF-8" but not a
  // "LANGUAGE=" entry. The entry must hold a '=': without one the name is empty and matches every
  // variable.
  const std::string name = entry.substr(0, entry.find('=') + 1);
  std::erase_if(environment_, [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
  environment_.push_back(entry);
}

// The log is emptied at each start. The child enters the home folder before the exec, so a
// relative path with a slash in it is looked up from there; pass an absolute one.
void XSession::startProgram(const std::string& program, const std::vector<std::string>& arguments) {
  const int log = ::open((folder_ / "program.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  programPid_ = spawn(argv, environment_, log, log, home_.string());
  ::close(log);
}

// A process can be reaped only once, so the first call that sees the end stores the status and
// sets programPid_ to -1; later calls answer from programStatus_. A death by signal counts as 128
// plus its number, 139 for SIGSEGV (11). Before any start the answer is true, with status -1.
bool XSession::programEnded(int* status) {
  if (programPid_ > 0) {
    int raw = 0;
    if (::waitpid(programPid_, &raw, WNOHANG) == programPid_) {
      programStatus_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      programPid_ = -1;
    }
  }
  if (status) *status = programStatus_;
  return programPid_ <= 0;
}

std::string XSession::programLog() const { return readFile(folder_ / "program.log"); }

// Fails the test at once when the program has gone, instead of letting a wait run to its deadline.
// It also fails when no program was started, so startProgram must come before the waits.
bool XSession::programAlive(const char* during) {
  int status = 0;
  if (!programEnded(&status)) return true;
  ADD_FAILURE() << "the program is not running (exit status " << status << ") while waiting for " << during;
  return false;
}

// Runs a tool to its end and collects both outputs. The two pipes are read side by side: a child
// that fills one while only the other is read would block, and neither side would go on.
XSession::TRun XSession::run(const std::vector<std::string>& argv, std::chrono::seconds timeout) {
  TRun result;
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return result;
  const pid_t pid = spawn(argv, environment_, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  const auto deadline = Clock::now() + timeout;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0 && Clock::now() < deadline) {
    if (::poll(fds, 2, 200) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // poll passes over a negative descriptor and sets its revents to 0, so a pipe marked -1
      // below stays out of the later rounds.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      // A pipe whose writers are all gone also wakes poll; read then gives 0, and that closes this
      // side and counts open down.
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, std::size_t(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int status = 0;
  // With a pipe still open the time is over, and the kill keeps the waitpid below from waiting on
  // a tool that hangs.
  if (open > 0) ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  // A tool ended by a signal counts as not finished, with exit code -1, even if both outputs were
  // read to their end.
  result.finished = open == 0 && WIFEXITED(status);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!result.finished) ADD_FAILURE() << argv[0] << " did not finish in " << timeout.count() << " s";
  return result;
}

// A failed command fails the test, yet its result is still returned, so callers may read out
// without looking at the exit code first.
XSession::TRun XSession::xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  TRun r = run(argv);
  // search answers 1 when it finds nothing, which is no failure.
  if (r.finished && r.exitCode != 0 && !(args[0] == "search" && r.exitCode == 1)) {
    std::string line;
    for (const std::string& a : args) line += " " + a;
    ADD_FAILURE() << "xdotool" << line << " failed (" << r.exitCode << "): " << r.err;
  }
  return r;
}

// Reads one decimal id after another from xdotool's output. Nothing found and a failed search both
// give an empty list.
std::vector<unsigned long> XSession::findWindows(const std::string& nameRegex) {
  std::vector<unsigned long> ids;
  std::istringstream lines(xdotool({"search", "--onlyvisible", "--name", nameRegex}).out);
  for (unsigned long id = 0; lines >> id;) ids.push_back(id);
  return ids;
}

std::string XSession::windowName(unsigned long window) {
  // xdotool ends the name with a newline, which must go before waitForName can compare for
  // equality.
  std::string name = xdotool({"getwindowname", std::to_string(window)}).out;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

XSession::TGeometry XSession::windowGeometry(unsigned long window) {
  TGeometry g;
  // With --shell the answer is lines such as "X=312", split here at the '='. Other keys are passed
  // over, and a value that does not come stays 0.
  std::istringstream lines(xdotool({"getwindowgeometry", "--shell", std::to_string(window)}).out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

unsigned long XSession::waitForWindow(const std::string& nameRegex, const std::string& what) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  std::vector<unsigned long> ids;
  while (Clock::now() < deadline && programAlive(what.c_str())) {
    ids = findWindows(nameRegex);
    // Two or more matches are waited out like none, since an id picked from several could be the
    // wrong window. 0 can stand for failure because X gives no window that id.
    if (ids.size() == 1) return ids[0];
    std::this_thread::sleep_for(pollPause);
  }
  ADD_FAILURE() << "no single window for " << what << " (name " << nameRegex << "): " << ids.size() << " found";
  return 0;
}

// A window that has not opened yet counts as gone, so wait for it to show first. If the program
// itself ends, programAlive makes this false even though its windows have vanished.
bool XSession::waitForNoWindow(const std::string& nameRegex, const std::string& what) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline && programAlive(what.c_str())) {
    if (findWindows(nameRegex).empty()) return true;
    std::this_thread::sleep_for(pollPause);
  }
  ADD_FAILURE() << what << ": a window named " << nameRegex << " is still there";
  return false;
}

bool XSession::waitForName(unsigned long window, const std::string& name) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  std::string seen;
  while (Clock::now() < deadline && programAlive("the window title")) {
    seen = windowName(window);
    if (seen == name) return true;
    std::this_thread::sleep_for(pollPause);
  }
  ADD_FAILURE() << "the window title is \"" << seen << "\", not \"" << name << "\"";
  return false;
}

// The server takes xdotool's requests in order, so the button goes down and
// up where the pointer was moved to. (xdotool's "mousemove --sync" is left
// out: it waits long when the pointer is already at the point.)
void XSession::click(int x, int y, int button) {
  const std::string b = std::to_string(button);
  xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", b, "mouseup", b});
}

// The press between the two moves keeps the program from taking them as one.
void XSession::drag(int x0, int y0, int x1, int y1, int button) {
  // The whole drag is one xdotool call, so no other process has to start between press and
  // release.
  const std::string b = std::to_string(button);
  xdotool({"mousemove", std::to_string(x0), std::to_string(y0), "mousedown", b, "mousemove", std::to_string(x1),
           std::to_string(y1), "mouseup", b});
}

// The server keeps the button down after xdotool has ended, which lets press, move and release be
// separate calls. Each press needs its release, or later moves still count as dragging.
void XSession::press(int x, int y, int button) {
  xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", std::to_string(button)});
}

void XSession::move(int x, int y) { xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

void XSession::release(int button) { xdotool({"mouseup", std::to_string(button)}); }

// keys and type name no window, so their input goes to whichever has the focus; --sync returns
// only once the focus has changed.
void XSession::focus(unsigned long window) { xdotool({"windowfocus", "--sync", std::to_string(window)}); }

// Each element is one stroke of its own, and "ctrl+shift+z" is a chord held together. The names
// are key symbols such as "Return"; plain text goes through type.
void XSession::keys(const std::vector<std::string>& keySyms) {
  std::vector<std::string> args = {"key", "--delay", "10"};
  args.insert(args.end(), keySyms.begin(), keySyms.end());
  xdotool(args);
}

void XSession::type(const std::string& text) { xdotool({"type", "--delay", "10", text}); }

TScreen XSession::screenshot() {
  TScreen screen;
  // "ppm:-" sends the picture to standard output, where run collects it in memory. After any
  // failure rgb is empty, which callers can test.
  const TRun r = run({"import", "-window", "root", "-silent", "-depth", "8", "ppm:-"});
  if (!r.finished || r.exitCode != 0 || !parsePpm(r.out, screen))
    ADD_FAILURE() << "no screenshot (" << r.exitCode << "): " << r.err;
  return screen;
}

bool XSession::waitFor(const std::string& what, const TScreenCheck& check, std::chrono::seconds deadline) {
  const auto end = Clock::now() + deadline;
  std::string finding = "no screenshot taken";
  TScreen last;
  for (;;) {
    if (!programAlive(what.c_str())) return false;
    last = screenshot();
    // screenshot has already recorded the failure, so no second one is added.
    if (last.rgb.empty()) return false;
    finding = check(last);
    if (finding.empty()) return true;
    // The deadline is looked at only after a check, so the screen is judged at least once, and a
    // picture that took long to make still counts.
    if (Clock::now() > end) break;
    std::this_thread::sleep_for(pollPause);
  }
  if (!last.rgb.empty()) {
    // The number goes up with each failed wait, so several in one test leave shot-1.ppm,
    // shot-2.ppm and so on, without overwriting each other.
    const auto file = folder_ / ("shot-" + std::to_string(++savedShots_) + ".ppm");
    last.save(file);
    finding += " (screenshot " + file.filename().string() + ")";
  }
  ADD_FAILURE() << "waiting for " << what << ": " << finding;
  return false;
}

bool XSession::waitUntil(const std::string& what, const std::function<std::string()>& check,
                         std::chrono::seconds deadline) {
  // The deadline is tested only between two checks, so a check must return promptly; one that
  // blocks would hold up the wait beyond it.
  const auto end = Clock::now() + deadline;
  for (;;) {
    if (!programAlive(what.c_str())) return false;
    const std::string finding = check();
    if (finding.empty()) return true;
    if (Clock::now() > end) {
      ADD_FAILURE() << "waiting for " << what << ": " << finding;
      return false;
    }
    std::this_thread::sleep_for(pollPause);
  }
}
