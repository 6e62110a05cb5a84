// One test's own X server with the program running on it, driven like a
// person would: the pointer and the keyboard through xdotool, the screen read
// back through ImageMagick's import.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A screenshot of the whole screen, 8 bits a channel.
struct TScreen {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel

  struct TRgb {
    int r, g, b;
    bool operator==(const TRgb&) const = default;
  };
  TRgb at(int x, int y) const;
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Writes the picture as a binary PPM, for a look at a failure.
  void save(const std::filesystem::path& file) const;
};

// What a check of the screen found: empty when the screen shows what it
// should, else what is wrong, for the failure message.
using TScreenCheck = std::function<std::string(const TScreen&)>;

class XSession {
 public:
  // A private folder (HOME, XDG_RUNTIME_DIR, logs) and an X server on a free
  // display; the test fails when the server does not come up.
  XSession();
  // Stops the program and the server. The private folder is removed, unless
  // the test failed: then it stays, with the logs and the last screenshots.
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool serverUp() const { return serverPid_ > 0 && !display_.empty(); }
  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& home() const { return home_; }

  // Sets a variable of the environment of the programs started from now on,
  // as NAME=VALUE, in place of any it had (the language is LANG=C.UTF-8
  // unless a test sets it).
  void setEnvironment(const std::string& entry);
  // Starts the program with the private HOME as its working folder, and the
  // arguments on its command line.
  void startProgram(const std::string& program, const std::vector<std::string>& arguments = {});
  // Whether the program has ended on its own; its exit code in *status.
  bool programEnded(int* status = nullptr);
  std::string programLog() const;

  // Windows: ids of the mapped windows whose name matches the regular
  // expression, the name of a window, and a window's place on the screen.
  std::vector<unsigned long> findWindows(const std::string& nameRegex);
  std::string windowName(unsigned long window);
  struct TGeometry {
    int x = 0, y = 0, width = 0, height = 0;
  };
  TGeometry windowGeometry(unsigned long window);
  // Waits for exactly one mapped window of that name; 0 on timeout (the
  // test has then failed).
  unsigned long waitForWindow(const std::string& nameRegex, const std::string& what);
  // Waits until no mapped window of that name is left.
  bool waitForNoWindow(const std::string& nameRegex, const std::string& what);
  // Waits until the window's name is the given one.
  bool waitForName(unsigned long window, const std::string& name);

  // Input. Points are screen pixels.
  void click(int x, int y, int button = 1);
  // A drag as a person makes it: press at one point, move to the other,
  // release there.
  void drag(int x0, int y0, int x1, int y1, int button = 1);
  // The parts of a stroke: the pointer moved to a point and a button pressed
  // there, the pointer moved, the button released where the pointer is.
  void press(int x, int y, int button = 1);
  void move(int x, int y);
  void release(int button = 1);
  void focus(unsigned long window);
  void keys(const std::vector<std::string>& keySyms);
  void type(const std::string& text);

  TScreen screenshot();
  // Takes screenshots until the check passes or the deadline is over; on
  // timeout the test fails with the check's last finding, and the last
  // screenshot is kept in the private folder.
  bool waitFor(const std::string& what, const TScreenCheck& check,
               std::chrono::seconds deadline = std::chrono::seconds(60));
  // Waits until the check (empty when met) passes, the same way but without
  // screenshots, for things such as files.
  bool waitUntil(const std::string& what, const std::function<std::string()>& check,
                 std::chrono::seconds deadline = std::chrono::seconds(60));

 private:
  struct TRun {
    bool finished = false;
    int exitCode = -1;
    std::string out, err;
  };
  bool makeFolder();   // the private folder and the children's environment
  void startServer();  // the X server, and DISPLAY for the children
  TRun run(const std::vector<std::string>& argv, std::chrono::seconds timeout = std::chrono::seconds(60));
  TRun xdotool(const std::vector<std::string>& args);
  void stop(pid_t& pid, const char* name);
  bool programAlive(const char* during);

  std::filesystem::path folder_, home_, runtime_;
  std::vector<std::string> environment_;  // the children's environment
  std::string display_;
  pid_t serverPid_ = -1;
  pid_t programPid_ = -1;
  int programStatus_ = -1;
  int savedShots_ = 0;
};
