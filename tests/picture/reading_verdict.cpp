// A reading of a made picture against the board drawn.
#include "reading_verdict.h"

#include <algorithm>

#include "picture_maker.h"

namespace {

bool named(const TPictureReading& reading, int cell, TDoubtPlace place) {
  return std::any_of(reading.doubts.begin(), reading.doubts.end(),
                     [cell, place](const TPictureDoubt& d) { return d.cell == cell && d.place == place; });
}

// A digit of the other kind counts as 0, the same as an empty cell, so a played 7 asked for as a
// given gives 0.
int shownDigit(const TCell& c, std::uint8_t kind) { return c.kind == kind ? c.digit : 0; }

// Counts the places read wrong and those of them named in doubt.
void countPlaces(const TPictureReading& reading, const TBoard& drawn, TJudged& judged) {
  // Both boards must be of one size, which judgeReading checks first, since one cell number
  // indexes both.
  const TBoard& read = reading.board;
  for (int a = 1; a <= boardCells(drawn); ++a) {
    const TCell &got = read.cells[a], &want = drawn.cells[a];
    // The outer border is not judged: on a board 10 wide and 7 high, cells 10, 20 and so on skip
    // their right side, and cells 61 to 70 their bottom.
    const bool lastColumn = (a - 1) % drawn.width + 1 == drawn.width, lastRow = a + drawn.width > boardCells(drawn);
    // For digits, a given 4 read as played is wrong (0 against 4), and so is a played 4 read as a
    // given (4 against 0). A played 4 left out passes: both givens are 0 and the cell read is not
    // dkPlayed.
    const bool wrong[3] = {
        !lastColumn && (got.walls & wallRight) != (want.walls & wallRight),
        !lastRow && (got.walls & wallBottom) != (want.walls & wallBottom),
        shownDigit(got, dkGiven) != shownDigit(want, dkGiven) ||
            (got.kind == dkPlayed && got.digit != shownDigit(want, dkPlayed)),
    };
    const TDoubtPlace places[3] = {dpWallRight, dpWallBottom, dpDigit};
    for (int i = 0; i < 3; ++i)
      if (wrong[i]) {
        ++judged.wrongPlaces;
        // A digit is named as in doubt, or as left out.
        if (named(reading, a, places[i]) || (i == 2 && named(reading, a, dpLeftOut))) ++judged.namedPlaces;
      }
  }
}

}  // namespace

const char* verdictName(TVerdict verdict) {
  // Indexed by the enum's value, so the order must follow TVerdict.
  static const char* const names[verdictCount] = {"exact",          "doubt, right", "doubt, named",
                                                  "doubt, unnamed", "refused",      "SILENTLY WRONG"};
  return names[int(verdict)];
}

TJudged judgeReading(const TPictureReading& reading, const TBoard& drawn) {
  TJudged judged;
  if (reading.status != psRead) {
    judged.fault = "not read";
    return judged;
  }
  judged.fault = readingFault(reading.board, drawn);
  const bool sameSize = reading.board.width == drawn.width && reading.board.height == drawn.height;
  // With another size the same number means another place, so cells are not compared; namedPlaces
  // stays 0 and an unsure reading ends as doubtUnnamed.
  if (sameSize)
    countPlaces(reading, drawn, judged);
  else
    judged.wrongPlaces = boardCells(drawn);
  if (judged.fault.empty())
    judged.verdict = reading.sure ? TVerdict::exact : TVerdict::doubtRight;
  else if (reading.sure)
    judged.verdict = TVerdict::silentlyWrong;
  else
    judged.verdict = judged.namedPlaces == judged.wrongPlaces ? TVerdict::doubtNamed : TVerdict::doubtUnnamed;
  return judged;
}
