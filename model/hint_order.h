// The next hint
//
// One function holds the order of the hints: the window's hint button, the
// model's own runs of hints, the generator's grading and the command line
// all ask it for the next step, and carry that step out with carryOutHint.
#pragma once

#include <cstdint>
#include <functional>

#include "board.h"
#include "hint.h"
#include "solver.h"

// What the asker allows. Without options the step stops after the two kinds
// that place digits (single option, only cell). Without deeper, it stops
// after the four basic kinds. With deeper, on a board that is not full: the
// solution check first (when a solution is given: no step is ever taken
// from a board that has left the solution), then the four basic kinds,
// bound subsets of up to boundSize cells (none below 2), with whatIf the
// chain kinds (what-if, cell and group forcing, findChainHint; with
// longChains also those of more than ten steps), and, when a solution is
// given, the solution digit or what keeps it back.
struct THintRequest {
  bool options = true;
  bool deeper = false;
  const TSolution* solution = nullptr;  // the solution of the givens
  std::uint8_t boundSize = boundSubsetHintSize;
  bool whatIf = true;
  bool longChains = true;
  // A unique solution that the board agrees with, for the chain kinds only
  // (findChainHint's known): the generator's grading knows it without
  // asking for the solution steps. With solution given, unique and decided,
  // the chain kinds use that one.
  const TSolution* known = nullptr;
};

// The first step of the order on board b, which is only read; hkNone when
// the order has nothing (more) to say.
THint nextHint(const TBoard& b, const THintRequest& request);

// What the solution of the givens tells about the board: hkNoSolution when
// there is none, hkWrongCells with the cells that disagree with a unique one
// (checkSolution: cells whose digit is not the solution's, and empty cells
// whose options lack the solution's digit), hkNone otherwise (also for
// several solutions, or a search that gave up).
THint solutionCheck(const TBoard& b, const TSolution& solution);

// Carries a step out on the board: a digit is placed as a played digit, red
// options are removed, a what-if's digit is struck out of its cell, a
// forcing step's conclusion is placed or struck out; the cells of
// hkWrongCells that are empty get back every option that the digits on the
// board leave them (so an option struck by mistake comes back, and with it
// the solution's digit unless a wrong digit still takes it; wrong digits
// stay). Returns whether the board changed (a step found on another board
// may not fit).
bool carryOutHint(TBoard& b, const THint& hint);

// From the board as it stands, as clicks on the hint button go: the
// consistency check, then the next hint carried out, until the check finds a
// contradiction or carrying out a step changes nothing, at most maxSteps
// times.
// Returns whether every cell then holds a digit. A watcher, when given, sees
// every hint found, and whether it was carried out (the last one found,
// which ends the run, was not).
using THintWatcher = std::function<void(const THint& hint, bool carriedOut)>;
bool runHints(TBoard& b, const THintRequest& request, int maxSteps = 1000, const THintWatcher& watcher = {});
