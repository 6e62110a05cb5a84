/*
 * Makes one picture, takes it through the reader's stages one by one and prints where they differ
 * from the board drawn. findBoard fills the view, readCells turns that into what was seen, and
 * settleReading makes the final reading; if one of the first two fails, the run stops there. The
 * picture and its darkness map are saved under /tmp for looking at.
 */
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "picture_cases.h"
#include "picture_core.h"
#include "picture_maker.h"
int main(int argc, char** argv) {
  // Qt picks its platform when the application is constructed, so this must come first; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const auto kind = TPictureKind(std::atoi(argv[1]));
  TMadePicture made;
  // A third argument is the cell size in pixels of a fixed 15 x 10 paper drawing; kind and seed
  // then have no effect.
  if (argc > 3) { made.board = madeBoard(15, 10, 1); TDrawStyle st; st.paper = true; made.image = drawBoard(made.board, std::atoi(argv[3]), st, 30).image; }
  else made = makePicture(kind, std::strtoull(argv[2], nullptr, 10));
  made.image.save("/tmp/scratch.png");
  std::printf("%s\n", made.recipe.c_str());
  const cv::Mat m = matOf(made.image);
  TBoardView view;
  if (!findBoard(m, view)) {
    std::printf("no board\n");
    return 0;
  }
  std::printf("board %dx%d score %.3f corners %.0f,%.0f %.0f,%.0f %.0f,%.0f %.0f,%.0f\n", view.columns, view.rows,
              view.score, view.corners[0].x, view.corners[0].y, view.corners[1].x, view.corners[1].y,
              view.corners[2].x, view.corners[2].y, view.corners[3].x, view.corners[3].y);
  cv::Mat d8;
  view.darkness.convertTo(d8, CV_8U, 255);
  // The QImage borrows d8's pixels, so d8 must outlive it, and it needs the matrix's own row step.
  QImage q(d8.data, d8.cols, d8.rows, int(d8.step), QImage::Format_Grayscale8);
  q.save("/tmp/scratch_dark.png");
  TSeenBoard seen;
  if (!readCells(view, seen)) {
    std::printf("no walls\n");
    return 0;
  }
  std::printf("colour %d separation %.2f\n", seen.byColour, seen.separation);
  const TBoard& b = made.board;
  for (int a = 1; a <= boardCells(b); ++a) {
    const bool r = b.cells[a].walls & wallRight, bt = b.cells[a].walls & wallBottom;
    const int c = (a - 1) % b.width + 1;
    // Places seen right but with certainty under 0.5 are printed too.
    if (c < b.width && ((seen.right[a].wall > 0.5f) != r || seen.right[a].certainty < 0.5f))
      std::printf("r%dc%d right: seen %.0f (%.2f) drawn %d\n", (a - 1) / b.width + 1, c, seen.right[a].wall,
                  seen.right[a].certainty, r);
    if (a + b.width <= boardCells(b) && ((seen.bottom[a].wall > 0.5f) != bt || seen.bottom[a].certainty < 0.5f))
      std::printf("r%dc%d bottom: seen %.0f (%.2f) drawn %d\n", (a - 1) / b.width + 1, c, seen.bottom[a].wall,
                  seen.bottom[a].certainty, bt);
    // Only givens are expected, so a player's digit that was seen is listed as drawn 0.
    const int want = b.cells[a].kind == dkGiven ? b.cells[a].digit : 0;
    if (seen.digit[a].best != want || seen.digit[a].certainty < 0.5f)
      std::printf("r%dc%d digit: seen %d/%d (%.2f) drawn %d\n", (a - 1) / b.width + 1, c, seen.digit[a].best,
                  seen.digit[a].second, seen.digit[a].certainty, want);
  }
  const TPictureReading r = settleReading(seen);
  std::printf("status %d fault %d sure %d solutions %d doubts %zu fault: %s\n", r.status, r.fault, r.sure, r.solutions,
              r.doubts.size(), r.status == psRead ? readingFault(r.board, made.board).c_str() : "-");
}
