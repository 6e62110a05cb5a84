// Ctrl+P on a real X server: the desktop's print dialog opens over the
// window; printed to a file from it, the page holds the board; cancelled, it
// leaves the board as it was. The dialog speaks the window's Dutch
// ("Afdrukken").
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_fixture.h"

namespace {

TEST_F(E2eTest, CtrlPOpensThePrintDialogWhichPrintsToAFileOrIsCancelled) {
  x_.drag(cellX(17, 24), cellY(17, 24), cellX(17, 44), cellY(17, 20));
  setSideWall(board_, 17, wallRight, true);
  const TBoardLook drawn = modelLook(board_, false, 0);
  ASSERT_TRUE(waitForBoard("the wall right of cell 17", drawn));

  // Cancelled with Escape: nothing printed, the board as it was.
  x_.focus(window_);
  x_.keys({"ctrl+p"});
  unsigned long dialog = x_.waitForWindow("^Afdrukken$", "the print dialog");
  ASSERT_NE(dialog, 0u);
  x_.focus(dialog);
  x_.keys({"Escape"});
  ASSERT_TRUE(x_.waitForNoWindow("^Afdrukken$", "the print dialog closed by Escape"));
  ASSERT_TRUE(waitForBoard("the board after the cancelled dialog", drawn));

  // Accepted with Return: without a printer the dialog prints to a PDF file,
  // named after the document (the caption) in the home folder.
  x_.focus(window_);
  x_.keys({"ctrl+p"});
  dialog = x_.waitForWindow("^Afdrukken$", "the print dialog again");
  ASSERT_NE(dialog, 0u);
  x_.focus(dialog);
  x_.keys({"Return"});
  ASSERT_TRUE(x_.waitForNoWindow("^Afdrukken$", "the print dialog closed by Return"));
  const std::filesystem::path pdf = x_.home() / "15x10.pdf";
  EXPECT_TRUE(x_.waitUntil("the printed file", [&]() -> std::string {
    std::error_code error;
    return std::filesystem::file_size(pdf, error) > 1000 && !error ? "" : "no PDF file yet";
  }));
  std::ifstream file(pdf, std::ios::binary);
  std::string start(5, '\0');
  file.read(start.data(), 5);
  EXPECT_EQ(start, "%PDF-");
  ASSERT_TRUE(waitForBoard("the board after printing", drawn));
}

}  // namespace
