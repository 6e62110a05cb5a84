// Opening and saving a puzzle through the program's real file dialogs: the
// file chosen by typing its path, a name typed without the "quor_" prefix,
// the file on disk, and the puzzle back on the board after the board was
// changed.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e_fixture.h"
#include "puzzle_data.h"

namespace {

// The 608 bytes a puzzle file holds for a board in the mode given.
std::string puzzleFileImage(const TBoard& b, std::uint8_t mode) {
  std::string image(608, '\0');
  image.replace(0, 4, "quor");
  image[4] = char(b.height);
  image[5] = char(b.width);
  image[6] = char(mode);
  for (int cell = 1; cell <= b.width * b.height; ++cell) {
    const TCell& c = b.cells[cell];
    const std::size_t at = std::size_t(8 + 4 * (cell - 1));
    image[at] = char(c.walls);
    image[at + 1] = char(c.options);
    image[at + 2] = char(c.group);
    image[at + 3] = char(c.kind | c.digit << 4);
  }
  return image;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Types the path into the dialog's file name field and presses Return. The
// dialogs speak the window's language, Dutch here ("Openen", "Opslaan als").
void answerDialog(XSession& x, const std::string& title, const std::filesystem::path& path) {
  const unsigned long dialog = x.waitForWindow("^" + title + "$", "the dialog " + title);
  ASSERT_NE(dialog, 0u);
  x.focus(dialog);
  x.type(path.string());
  x.keys({"Return"});
  ASSERT_TRUE(x.waitForNoWindow("^" + title + "$", "the dialog " + title + " closed by Return"));
}

TEST_F(E2eTest, OpenedAndSavedThroughTheDialogs) {
  // A puzzle in digits mode with its givens, as a file the program opens.
  board_ = givensBoard(testPuzzle(QUOR_E2E_FILE_PUZZLE));
  const std::string image = puzzleFileImage(board_, gmDigits);
  const std::filesystem::path given = x_.home() / "quor_given";
  std::ofstream(given, std::ios::binary) << image;

  click(controls::loadBtn);
  ASSERT_NO_FATAL_FAILURE(answerDialog(x_, "Openen", given));
  ASSERT_TRUE(x_.waitForName(window_, "quorvane-helper:quor_given"));
  fitted_ = true;
  ASSERT_TRUE(waitForBoard("the puzzle opened from quor_given", modelLook(board_, false, 1)));

  // "save", and the name typed without the prefix: the same bytes.
  const std::filesystem::path file = x_.home() / "quor_e2e";
  click(controls::storeBtn);
  ASSERT_NO_FATAL_FAILURE(answerDialog(x_, "Opslaan als", x_.home() / "e2e"));
  ASSERT_TRUE(x_.waitUntil("the file quor_e2e", [&]() -> std::string {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size == 608 ? "" : "no file of 608 bytes, " + std::to_string(error ? 0 : size) + " bytes";
  }));
  EXPECT_FALSE(std::filesystem::exists(x_.home() / "e2e"));
  EXPECT_EQ(readFile(file), image) << "the file does not hold the board in digits mode";
  EXPECT_EQ(x_.windowName(window_), "quorvane-helper:quor_given") << "a save keeps the caption";

  // The board changed: "rooster" empties the cells and keeps the walls.
  click(controls::gridBtn);
  ASSERT_TRUE(x_.waitForName(window_, "quorvane-helper"));
  clearAll(board_);
  ASSERT_TRUE(waitForBoard("grid mode with the walls kept", modelLook(board_, false, 0)));

  // "open" brings the saved puzzle back, with the file's name in the title.
  click(controls::loadBtn);
  ASSERT_NO_FATAL_FAILURE(answerDialog(x_, "Openen", file));
  ASSERT_TRUE(x_.waitForName(window_, "quorvane-helper:quor_e2e"));
  board_ = givensBoard(testPuzzle(QUOR_E2E_FILE_PUZZLE));
  ASSERT_TRUE(waitForBoard("the puzzle opened from quor_e2e", modelLook(board_, false, 1)));
}

}  // namespace

namespace {

// A puzzle file named on the command line: the program comes up with it open,
// its name in the caption.
TEST(StartWithFile, ThePuzzleIsOpenAtStart) {
  TBoard b = emptyBoard();
  b.width = 6;
  b.height = 6;
  setBorderWalls(b);
  XSession x;
  ASSERT_TRUE(x.serverUp());
  {
    std::ofstream out(x.home() / "quor_start", std::ios::binary);
    out << puzzleFileImage(b, gmGrid);
  }
  x.startProgram(QUOR_PROGRAM, {"quor_start"});
  EXPECT_NE(x.waitForWindow("^quorvane-helper:quor_start$", "the window named after the puzzle"), 0u)
      << x.programLog();
}

}  // namespace
