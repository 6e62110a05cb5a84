// The program's language from its environment, as a desktop session gives
// it: the captions of the window (the grid button's caption is read from the
// screen by its width: "grid" is about half as wide as "rooster"), and the
// help page that the help button shows where the desktop has no web browser,
// in the program's own window named after the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "x_session.h"

namespace {

struct TEnvironmentCase {
  const char* name;
  std::vector<std::string> environment;  // over LANG=C.UTF-8
  bool english;
};

std::ostream& operator<<(std::ostream& out, const TEnvironmentCase& c) { return out << c.name; }

// The grid button in the window's client area, and the width that tells its
// two captions apart.
constexpr int gridLeft = 160, gridTop = 8, gridWidth = 73, gridHeight = 28;
constexpr int captionWidthBetween = 40;
// The help button.
constexpr int helpLeft = 480, helpTop = 8, helpWidth = 73, helpHeight = 28;

// The columns of the grid button that hold its maroon caption: from the
// first to the last, 0 for none.
int captionSpan(const TScreen& screen, int left, int top) {
  int first = -1, last = -1;
  for (int x = left + 2; x < left + gridWidth - 2; ++x)
    for (int y = top + 2; y < top + gridHeight - 2; ++y) {
      const TScreen::TRgb c = screen.at(x, y);
      if (c.r >= 90 && c.g < 80 && c.b < 80) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return first < 0 ? 0 : last - first + 1;
}

class LanguageE2eTest : public ::testing::TestWithParam<TEnvironmentCase> {};

TEST_P(LanguageE2eTest, WindowAndHelpPageFollowTheEnvironment) {
  const TEnvironmentCase& c = GetParam();
  XSession x;
  ASSERT_TRUE(x.serverUp());
  // An xdg-open that finds no browser, as on a desktop without one.
  const std::filesystem::path bin = x.folder() / "bin";
  std::filesystem::create_directory(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  x.setEnvironment("PATH=" + bin.string() + ":" + (path ? path : ""));
  for (const std::string& entry : c.environment) x.setEnvironment(entry);

  x.startProgram(QUOR_PROGRAM);
  const unsigned long window = x.waitForWindow("^quorvane-helper$", "the main window");
  ASSERT_NE(window, 0u);
  const XSession::TGeometry g = x.windowGeometry(window);
  EXPECT_TRUE(x.waitFor("the grid button's caption", [&](const TScreen& screen) -> std::string {
    const int span = captionSpan(screen, g.x + gridLeft, g.y + gridTop);
    if (span == 0) return "no caption on the grid button";
    if ((span < captionWidthBetween) != c.english)
      return "the grid button's caption is " + std::to_string(span) + " pixels wide";
    return "";
  }));

  x.click(g.x + helpLeft + helpWidth / 2, g.y + helpTop + helpHeight / 2);
  const std::string title = c.english ? "^quorvane-helper .* help$" : "^quorvane-helper .* hulp$";
  EXPECT_NE(x.waitForWindow(title, "the help window"), 0u) << x.programLog();
}

INSTANTIATE_TEST_SUITE_P(Environments, LanguageE2eTest,
                         ::testing::Values(TEnvironmentCase{"EnglishLocale", {"LANG=en_US.UTF-8"}, true},
                                           TEnvironmentCase{"LanguageEn", {"LANGUAGE=en"}, true},
                                           TEnvironmentCase{"CLocale", {}, false},
                                           TEnvironmentCase{"DutchLocale", {"LANG=nl_NL.UTF-8"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
