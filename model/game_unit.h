// The puzzle model: boards with their cells and group tables, group tracing
// from the walls, digit placement with option elimination, the consistency
// check, the hint finders and the order in which hints are given, the solver
// and the puzzle generator.
//
// Every operation works on a board value (TBoard) that it is given. The board
// that the window shows belongs to a game (TGame, game.h, included at the
// end), which is its only writer: it changes it through these operations.
//
// The model uses the standard library only. Cells, groups, digits and member
// positions are numbered from 1, and 0 means none, so every table keeps its
// index 0 unused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
// The board

constexpr std::uint8_t maxWidth = 15;
constexpr std::uint8_t minWidth = 5;
constexpr std::uint8_t maxHeight = 10;
constexpr std::uint8_t minHeight = 5;
constexpr std::uint8_t maxCells = 150;
constexpr std::uint8_t maxGroups = 75;
constexpr std::uint8_t maxGroupSize = 5;

// How the digit got into a cell.
constexpr std::uint8_t dkNone = 0;
constexpr std::uint8_t dkGiven = 1;
constexpr std::uint8_t dkPlayed = 2;

// Wall bits of a cell.
constexpr std::uint8_t wallLeft = 1;
constexpr std::uint8_t wallTop = 2;
constexpr std::uint8_t wallRight = 4;
constexpr std::uint8_t wallBottom = 8;

struct TCell {
  std::uint8_t kind;     // dkNone, dkGiven or dkPlayed
  std::uint8_t digit;    // 0 = empty, 1 to 5
  std::uint8_t options;  // bit d set: digit d still possible
  std::uint8_t group;    // 0 = not traced, else the group number
  std::uint8_t walls;    // sum of the wall bits
  std::uint8_t mark;     // 1: shown with a red circle
};

// A board: its size, its cells (1 to width * height are on the board) and
// the group tables, which are valid after a successful buildGroups or an
// indexGroups.
struct TBoard {
  std::uint8_t width;   // 5 to 15
  std::uint8_t height;  // 5 to 10
  TCell cells[maxCells + 1];
  std::uint8_t groupCount;
  std::uint8_t groupSize[maxGroups + 1];                       // by group number
  std::uint8_t groupMembers[maxGroupSize + 1][maxGroups + 1];  // [position][group]
};

// The stage the work on the board has reached. gameMode is a plain byte: a
// puzzle file can bring a value above 3, which is none of the four modes.
using TGameMode = std::uint8_t;
constexpr TGameMode gmGrid = 0;
constexpr TGameMode gmDigits = 1;
constexpr TGameMode gmPlay = 2;
constexpr TGameMode gmSolved = 3;

// The option bit of digit d, and the mask of all five digits.
constexpr std::uint8_t digitBit(std::uint8_t d) { return std::uint8_t(1u << d); }
constexpr std::uint8_t allDigits = 62;

// The mask of the digits 1 to s for a group of s cells (index 0 unused).
constexpr std::uint8_t fullMask[maxGroupSize + 1] = {0, 2, 6, 14, 30, allDigits};

// The number of board cells, width * height, never above 150.
std::uint8_t boardCells(const TBoard& b);

// Whether a is the number of a board cell, 1 to boardCells(b).
bool isBoardCell(const TBoard& b, std::uint8_t a);

// The full option mask of group g's size; 0 for a group number or size
// outside the tables, so a damaged board never reads past them.
std::uint8_t groupFullMask(const TBoard& b, std::uint8_t g);

// The start value of a board: width 15, height 10, every cell field 0, empty
// group tables.
TBoard emptyBoard();

// ---------------------------------------------------------------------------
// Small operations on masks and cells

std::uint8_t lowestDigit(std::uint8_t mask);  // lowest set bit of 1..7, 0 if none

// The number of set bits among 1..5 of every mask. A look-up: the hint
// finders and the solver count options in their inner loops.
inline constexpr std::array<std::uint8_t, 256> digitCountTable = [] {
  std::array<std::uint8_t, 256> counts = {};
  for (unsigned mask = 0; mask < 256; ++mask)
    for (std::uint8_t d = 1; d <= 5; ++d) counts[mask] = std::uint8_t(counts[mask] + ((mask & digitBit(d)) != 0));
  return counts;
}();

constexpr std::uint8_t countDigits(std::uint8_t mask) { return digitCountTable[mask]; }  // set bits among 1..5
// Whether cells a and c (1 to 150) of a board width cells wide touch: two
// different cells whose rows and whose columns differ by at most one. The
// one rule of touching: the board, the bound cells, the chain search and the
// layouts of the generator all ask it.
constexpr bool cellsTouch(int width, int a, int c) {
  const int dr = (a - 1) / width - (c - 1) / width, dc = (a - 1) % width - (c - 1) % width;
  return a != c && dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1;
}

// Calls visit(cell) for every cell 1 to n that touches cell a of a board
// width cells wide, in increasing number.
template <class TVisit>
void forEachTouchingCell(int width, int n, int a, TVisit visit) {
  const int row = (a - 1) / width, column = (a - 1) % width;
  for (int r = row - 1; r <= row + 1; ++r)
    for (int c = column - 1; c <= column + 1; ++c) {
      const int other = r * width + c + 1;
      if (r >= 0 && c >= 0 && c < width && other <= n && other != a) visit(std::uint8_t(other));
    }
}

// Touching, also diagonally, or equal, on a board of b's width.
bool isNeighbour(const TBoard& b, std::uint8_t a, std::uint8_t c);

// Whether the group tables agree with the cells: 1 to 75 groups, every
// board cell in one of them, and each group's size the number of its cells,
// at most 5, its member list naming exactly those cells. Group
// tracing leaves them so; a damaged puzzle file may not, and the solver and
// the chain search work on no board whose tables disagree.
bool groupTablesAgree(const TBoard& b);
void setBorderWalls(TBoard& b);
void clearDigits(TBoard& b, std::uint8_t kind);
void clearAll(TBoard& b);

// The game changes its board only through model operations: these, each
// one change the user asks for, and the clearing, group tracing and
// placement operations around them.

// Sets (on) or clears the walls of the given sides of cell a, each one in the
// neighbour across that side as well, so a wall is always stored in both
// cells; a side on the board's edge has no neighbour. The upper four bits of
// both cells' walls become 0. Cells off the board are left alone.
void setSideWall(TBoard& b, std::uint8_t a, std::uint8_t sides, bool on);

// Gives the board a new size within the limits (refused otherwise, changing
// nothing): cells that come onto a growing board are emptied, all but their
// walls, and every cell gets only the border walls of the new size.
bool setBoardSize(TBoard& b, std::uint8_t width, std::uint8_t height);

// Sets (on) or clears the red-circle mark of board cell a.
void setCellMark(TBoard& b, std::uint8_t a, bool on);

// ---------------------------------------------------------------------------
// Group tracing

// Result codes of buildGroups: 0, 64, or 128 + the first oversized group.
constexpr std::uint8_t bgOk = 0;
constexpr std::uint8_t bgTooManyGroups = 64;
constexpr std::uint8_t bgGroupTooLarge = 128;

void traceGroup(TBoard& b, std::uint8_t start, std::uint8_t g);
std::uint8_t buildGroups(TBoard& b);
void initOptions(TBoard& b);
void indexGroups(TBoard& b);

// ---------------------------------------------------------------------------
// Options and digit placement

bool isSolved(const TBoard& b);
void eliminate(TBoard& b, std::uint8_t a);
void recomputeOptions(TBoard& b);
void clearCell(TBoard& b, std::uint8_t a);
// Places digit d of the given kind on an empty cell that still has d as an
// option; any other placement, a cell that already holds a digit included,
// is refused and changes nothing. Returns whether the digit was placed.
bool placeDigit(TBoard& b, std::uint8_t a, std::uint8_t d, std::uint8_t k);

// Strikes digit d (1 to 5) out of the options of board cell a; whatever the
// options held besides the five digits goes with it.
void strikeOption(TBoard& b, std::uint8_t a, std::uint8_t d);

// Clears the digits of each kind given, in that order, and then rebuilds
// every option from the digits that remain.
void removeDigits(TBoard& b, std::initializer_list<std::uint8_t> kinds);

// ---------------------------------------------------------------------------
// Consistency check

constexpr std::uint16_t ccNoOptions = 0x4000;     // + the cell in bits 0..7
constexpr std::uint16_t ccMissingDigit = 0x8000;  // + missing mask << 8 + the group

std::uint16_t checkConsistency(const TBoard& b);

// Calls visit(cell) for every cell of a contradiction that checkConsistency
// reported: the cell without options, or the cells of the group that can no
// longer hold a digit.
template <class TVisit>
void forEachContradictionCell(const TBoard& b, std::uint16_t code, TVisit visit) {
  if (code == 0) return;
  const auto low = std::uint8_t(code & 0xFF);
  if (code & ccNoOptions) {
    if (isBoardCell(b, low)) visit(low);
    return;
  }
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a)
    if (b.cells[a].group == low) visit(a);
}

// ---------------------------------------------------------------------------
// Hint finders

struct TDigitHint {
  std::uint8_t cell;
  std::uint8_t digit;
};

struct TOptionMark {
  std::uint8_t cell;        // 0: an empty entry
  std::uint8_t reasonMask;  // digits framed green: the reason of the hint
  std::uint8_t removeMask;  // digits framed red: removed when the hint is applied
};

constexpr int hintMarkCount = 6;
struct THintMarks {
  TOptionMark entry[hintMarkCount + 1];  // entries 1 to 6
};

// A hint list of any length: entries 1 to count, room for every board cell.
struct TMarkList {
  std::uint8_t count;
  TOptionMark entry[maxCells + 1];
};

// Carries out an option hint: every entry's red options leave its cell
// (entries whose cell is not on the board are passed over). Returns how many
// options went.
int removeHintOptions(TBoard& b, const THintMarks& marks);
int removeHintOptions(TBoard& b, const TMarkList& marks);

// Member patterns of two members of a four- or five-cell group: bit k stands
// for member position k (index 0 unused).
constexpr std::uint8_t pairMask4[7] = {0, 0x06, 0x0A, 0x0C, 0x12, 0x14, 0x18};
constexpr std::uint8_t pairMask5[11] = {0, 0x06, 0x0A, 0x0C, 0x12, 0x14, 0x18, 0x22, 0x24, 0x28, 0x30};

bool findSingleOption(const TBoard& b, TDigitHint& hint);
bool findOnlyCell(const TBoard& b, TDigitHint& hint);
bool findExclusion(const TBoard& b, THintMarks& marks);
bool findSubset(const TBoard& b, THintMarks& marks);

// ---------------------------------------------------------------------------
// Solver
//
// Two different cells are bound when they lie in the same group or touch,
// also diagonally: bound cells never hold the same digit. A clique is a set of
// pairwise bound cells.

// Solutions are counted up to this number: one, or more than one.
constexpr std::uint8_t solutionLimit = 2;

// The search gives up after trying this many digits by default, so that no
// board keeps the window waiting: a puzzle with a unique solution needs a few
// thousand at most, about 10 ms; boards with a handful of digits scattered at
// random can need millions.
constexpr std::uint32_t solverTryLimit = 20000;

struct TSolution {
  std::uint8_t count;                // solutions found, 0 up to the limit
  std::uint8_t decided;              // 0: the search gave up, there may be more
  std::uint8_t digit[maxCells + 1];  // by cell: the first solution found; all 0 without one
};

// Counts the solutions of the board as it stands, up to limit: its given and
// played digits, and each empty cell's options as they are now, so that a
// struck-out option is never tried. Fills solution and returns its count;
// when the search gives up after tryLimit tries, decided is 0 and the count
// is what it found until then. Only reads the board. A board whose group
// numbers and group tables do not agree (a damaged puzzle file) has no
// solution.
std::uint8_t solveBoard(const TBoard& b, TSolution& solution, std::uint8_t limit = solutionLimit,
                        std::uint32_t tryLimit = solverTryLimit);

// The same for the given digits alone: played digits and struck-out options
// are left out, every other cell starts from its group's full options.
std::uint8_t solveGivens(const TBoard& b, TSolution& solution, std::uint8_t limit = solutionLimit,
                         std::uint32_t tryLimit = solverTryLimit);

// A list of cells, entries 1 to count.
struct TCellList {
  std::uint8_t count;
  std::uint8_t cell[maxCells + 1];
};

// The cells that disagree with a unique solution, in increasing number: a
// cell whose digit differs from it, and an empty cell whose options no longer
// hold its digit. Fills wrong and returns its count; a solution whose count
// is not 1, or that is not decided, names no cell.
std::uint8_t checkSolution(const TBoard& b, const TSolution& solution, TCellList& wrong);

// The empty cell with the fewest options, the lowest-numbered one on a tie,
// and its digit of a unique solution. False when no cell is empty or the
// solution's count is not 1 or not decided; the hint is then left untouched.
bool findSolutionDigit(const TBoard& b, const TSolution& solution, TDigitHint& hint);

// ---------------------------------------------------------------------------
// Deeper hint finders

// The largest cliques that the bound-subset finder tries: for the hint
// button, and inside the chain kinds' following.
constexpr std::uint8_t boundSubsetHintSize = 4;
constexpr std::uint8_t boundSubsetWhatIfSize = 2;

// Bound subset: cliques Q of k empty cells (cells without a digit that have
// options), k = 2 up to maxSize (at most 4), every clique of k cells before
// any of k + 1, each in lexicographic order of its cell numbers. Q qualifies
// when its options together hold exactly k digits U; for each digit d of U,
// every empty cell outside Q that is bound to all cells of Q that have d,
// and has d, loses d. The first clique that takes anything is the find:
// entries Q's cells in increasing order with their own options green, then
// the losing cells in increasing order with the lost digits red. Only reads
// the board; the list is emptied at the start of every call.
bool findBoundSubset(const TBoard& b, TMarkList& marks, std::uint8_t maxSize);

// What a what-if step tells in short: the window's message and circles
// read it.
struct TWhatIfHint {
  std::uint8_t cell;   // the empty cell
  std::uint8_t digit;  // the option of it that leads to a contradiction
  std::uint8_t steps;  // the steps of its chain
  std::uint16_t code;  // checkConsistency's code for the contradiction at the chain's end
};

// ---------------------------------------------------------------------------
// The next hint
//
// One function holds the order of the hints: the window's hint button, the
// model's own runs of hints, the generator's grading and the command line
// all ask it for the next step, and carry that step out with carryOutHint.

// The kinds of step. The first four are the basic kinds of the hint button;
// the deeper kinds follow where those have nothing more to say; the last
// four are what deeper help reports about the solution instead of a hint.
using THintKind = std::uint8_t;
constexpr THintKind hkNone = 0;
constexpr THintKind hkSingleOption = 1;       // a cell with a single option: place it
constexpr THintKind hkOnlyCell = 2;           // the only cell of its group for a digit: place it
constexpr THintKind hkExclusion = 3;          // a neighbouring group takes options from a cell
constexpr THintKind hkSubset = 4;             // a pair or triple of a group takes options from the others
constexpr THintKind hkBoundSubset = 5;        // a clique of bound cells takes options from cells bound to it
constexpr THintKind hkWhatIf = 6;             // a digit that runs into a contradiction: strike it out
constexpr THintKind hkSolutionDigit = 7;      // the digit of the solution in a cell: place it
constexpr THintKind hkCellForcing = 8;        // every option of a cell leads to one conclusion
constexpr THintKind hkGroupForcing = 9;       // every place of a digit in a group leads to one conclusion
constexpr THintKind hkWrongCells = 10;        // cells that disagree with the solution
constexpr THintKind hkNoSolution = 11;        // the givens have no solution
constexpr THintKind hkSeveralSolutions = 12;  // the givens have more than one
constexpr THintKind hkSolutionUnknown = 13;   // the search for the solution gave up

// Whether a step of this kind is a hint that changes the board when it is
// carried out. (The report hkWrongCells, carried out, gives options back.)
constexpr bool changesBoard(THintKind kind) { return kind >= hkSingleOption && kind <= hkGroupForcing; }

// Chains: how a what-if or a forcing step follows, shown so that a person
// can retrace it.

// The limits that the hint order tries first, in turn: every chain kind with
// chains of up to 6 steps before any with up to 8, then 10.
constexpr std::uint8_t chainTiers[3] = {6, 8, 10};
// The longest chain of those tiers: a chain of more steps is a long one.
constexpr std::uint8_t shortChainLength = 10;
// The longest chain that is followed at all.
constexpr std::uint8_t longestChain = 250;
// The most options that one step of a chain shows as taken away.
constexpr std::uint8_t maxStepRemovals = 12;
// The most cells that make one step: a bound subset of four.
constexpr std::uint8_t maxStepCells = 4;
// The most branches of a forcing step.
constexpr std::uint8_t maxChainBranches = 3;

// One step of a chain: a hint of a basic kind or a bound subset, carried out
// on the board as it stands after the assumption and the chain's earlier
// steps; or the assumption itself.
struct TChainStep {
  // hkSingleOption, hkOnlyCell, hkExclusion, hkSubset or hkBoundSubset;
  // hkNone for the assumption.
  THintKind kind;
  // The assumption, single option and only cell: the digit placed;
  // otherwise cell 0.
  TDigitHint placed;
  // The options that the step takes away and that later steps, or the end of
  // the branch, need: cells with their removeMask. A digit placed takes its
  // own cell's other options without their being listed.
  std::uint8_t removedCount;
  TOptionMark removed[maxStepRemovals];
  // Subset and bound subset: the cells whose options make the step (two to
  // four, in increasing number); none for the other kinds.
  std::uint8_t cellCount;
  std::uint8_t cells[maxStepCells];
};

// One branch: a digit assumed in a cell, and the steps that follow from it
// in the order in which they can be carried out.
struct TChainBranch {
  TDigitHint assumed;
  // By number: step 0 is the assumption (kind hkNone, the assumed digit
  // placed, with the options it takes away itself); steps 1 to
  // steps.size() - 1 follow from it.
  std::vector<TChainStep> steps;
  // checkConsistency's code for the contradiction at the end of a branch
  // that runs aground; 0 for a branch that reaches the conclusion.
  std::uint16_t contradiction;
};

// The steps of a branch after its assumption.
inline int stepsAfter(const TChainBranch& branch) { return branch.steps.empty() ? 0 : int(branch.steps.size()) - 1; }

struct TChain {
  // What the message counts: the steps of a what-if after its assumption;
  // for a forcing step the steps of all branches, each branch's assumption
  // among them.
  std::uint8_t length;
  std::uint8_t branches;  // 1 for a what-if, 2 or 3 for a forcing step
  std::array<TChainBranch, maxChainBranches> branch;
  // A forcing step's conclusion, reached by every branch that does not run
  // aground: with places, its digit placed in its cell; else struck out there.
  TDigitHint conclusion;
  bool places;
};

// A chain is shown in parts of at most chainPartSteps counted steps, one
// part a click. The counted steps in order are a what-if's steps 1 to N, and
// a forcing step's branches one after the other, each with its assumption
// (step 0) and its steps. Part k holds the counted steps 10 k - 9 to 10 k of
// that order; a what-if's assumption, which is not counted, lies in the first part.
// Each step keeps its number in its branch.
constexpr std::uint8_t chainPartSteps = 10;

// The number of parts of a chain: 1 for a chain of at most ten counted
// steps.
int chainParts(const TChain& chain);

// The part (1 to chainParts) that shows step s of branch b.
int chainPartOf(const TChain& chain, int b, int s);

// What the picture of a chain shows, one mark at a time.
using TChainMarkKind = std::uint8_t;
constexpr TChainMarkKind cmAssumed = 1;     // the assumed digit in its cell, labelled "?"
constexpr TChainMarkKind cmPlaced = 2;      // a digit that a step places, labelled with its number
constexpr TChainMarkKind cmStruck = 3;      // an option that a step takes away, struck out
constexpr TChainMarkKind cmFramed = 4;      // a cell that makes a subset or bound subset step, framed and numbered
constexpr TChainMarkKind cmCircled = 5;     // a cell of a branch's contradiction, circled red
constexpr TChainMarkKind cmConclusion = 6;  // a forcing step's conclusion: its digit placed or struck out

struct TChainMark {
  TChainMarkKind kind;
  std::uint8_t branch;  // 0 to branches - 1, which gives the colour
  std::uint8_t step;    // the step's number in its branch, 0 for the assumption
  std::uint8_t cell;
  std::uint8_t digit;  // the digit placed or struck out; 0 for frames and circles
  // Shown by an earlier part: drawn in a lighter shade of its colour.
  bool earlier;
  // A struck option in a cell where the picture shows a digit of the chain
  // (assumed or placed, in any branch): it has to be drawn beside that digit.
  bool underDigit;
};

// The picture of part `part` (1 to chainParts) of a chain on board b: every
// counted step of the parts up to it (and a what-if's assumption) with its
// digit placed, its options struck and the cells that make it; a branch's
// contradiction circled with the part of its last step; a forcing step's
// conclusion with the last part. Steps of earlier parts are marked earlier.
// Every step of a shown part has at least one mark of its own.
std::vector<TChainMark> chainPicture(const TBoard& b, const TChain& chain, int part);

// One step as found, with whatever its kind needs to show itself and to be
// carried out.
struct THint {
  THintKind kind;
  // hkSingleOption, hkOnlyCell, hkSolutionDigit: the cell and the digit to
  // place; hkWhatIf: the cell and the digit to strike out; hkCellForcing and
  // hkGroupForcing: the conclusion's cell and digit.
  TDigitHint digit;
  // hkExclusion and hkSubset: entries 1 to 6 as findExclusion and findSubset
  // give them (count 6); hkBoundSubset: the finder's list. Green options are
  // the reason, red ones go when the step is carried out.
  TMarkList marks;
  // hkWhatIf: the step in short, as chain tells it in full.
  TWhatIfHint whatIf;
  // hkWhatIf, hkCellForcing and hkGroupForcing: how the step follows.
  TChain chain;
  // hkWrongCells: the cells that disagree with the solution.
  TCellList wrong;
};

// The chain kinds: what-if, cell forcing and group forcing. Each follows
// assumptions: a digit D placed in an empty cell of a copy of the board, and
// the steps of single option, only cell, exclusion, subset and bound subset
// of two cells that follow from it, the steps with the shortest chains
// first. Every option taken away remembers its step, and every step the
// options whose going it needed; the chain of a contradiction (a cell
// without options, a group without a place for one of its digits) or of a
// conclusion is that trace back, each step a true step of its kind on the
// board after the assumption and the chain's steps before it. No step of a
// chain longer than the limit is taken.

// What-if: the option D of an empty cell whose contradiction has the
// shortest chain, of at most maxLength (up to longestChain) steps; among
// equals the one found after the fewest steps followed, then the lowest
// cell, then the lowest digit. The step strikes D out: hint.digit holds the
// cell and D, hint.chain its one branch, hint.whatIf the same in short. Only
// reads the board; the hint is untouched without a find, and on a board
// whose cells and group tables disagree nothing is found.
bool findWhatIf(const TBoard& b, std::uint8_t maxLength, THint& hint);

// The what-if of one option d of empty cell c, followed as findWhatIf
// follows every one: true when it runs aground with a chain of at most
// maxLength steps, the step then in hint and in followed the steps carried
// out until the contradiction was found, which findWhatIf compares among
// chains of the same length.
bool findWhatIfOf(const TBoard& b, std::uint8_t c, std::uint8_t d, std::uint8_t maxLength, THint& hint,
                  std::uint16_t& followed);

// Cell forcing (an empty cell with two or three options, each a branch) and
// group forcing (a digit not yet placed in a group that two or three
// members have, each place a branch): every branch runs aground or reaches
// one conclusion in a cell outside the branches' own, a digit placed or an
// option taken away. The length is the steps of all branches plus one for
// each branch, at most maxLength; the shortest wins, cell forcing before
// group forcing, lower cells and groups first, then within one a digit
// placed before an option taken away, the lower cell, the lower digit.
// hint.digit holds the conclusion, hint.chain the branches. Only reads the
// board.
bool findForcing(const TBoard& b, std::uint8_t maxLength, THint& hint);

// The chain kinds in the hint order: for each limit of chainTiers the
// what-if, then cell and group forcing; then, with longChains, the what-if
// with the shortest chain of any length up to longestChain, and where no
// option runs aground at all, the shortest forcing step up to that length.
// A search that would take too long gives up and finds nothing. known, when
// given, is a unique solution that the board agrees with: its digits cannot
// run aground, so the search for a what-if leaves them out (the step found
// is the same, found sooner).
bool findChainHint(const TBoard& b, THint& hint, const TSolution* known = nullptr, bool longChains = true);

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

// ---------------------------------------------------------------------------
// Puzzle generator
//
// Makes a puzzle of a board size and a level from a 64-bit seed: a layout of
// groups, a solution, and givens that leave that solution the only one. The
// same input gives the same puzzle on every machine: the random numbers are
// the generator's own and all of its arithmetic is on integers.

// Random numbers: xoshiro256** (Blackman and Vigna, 2018), its four words of
// state seeded from one 64-bit number through splitmix64.
struct TRandom {
  std::uint64_t state[4];
};

TRandom seedRandom(std::uint64_t seed);
std::uint64_t nextRandom(TRandom& random);
// A number from 0 to n - 1, for n of 1 or more: the upper 32 bits of the
// next number, scaled by n.
std::uint32_t randomBelow(TRandom& random, std::uint32_t n);

// A solution of the board's groups alone, as solveGivens works one out on a
// board without givens, with the options of each branch cell tried in random
// order. Returns 1 with the solution in solution; 0 when there is none or
// the search gave up after tryLimit tries.
std::uint8_t solveAtRandom(const TBoard& b, TSolution& solution, TRandom& random, std::uint32_t tryLimit);

using TPuzzleLevel = std::uint8_t;
constexpr TPuzzleLevel plBasic = 0;   // the four basic hint kinds solve it from the givens
constexpr TPuzzleLevel plDeep = 1;    // they do not; deeper help does with chains of at most ten steps
constexpr TPuzzleLevel plExpert = 2;  // deeper help needs a longer chain, but no solution digit
constexpr TPuzzleLevel plBeyond = 3;  // deeper help needs a solution digit, or cannot finish it

// The level of a puzzle, its givens on board b (digits played and options
// struck are left out), as the hint order plays it from the givens: basic
// when the four basic kinds finish it; deep when deeper help finishes it
// without a solution digit and shows no chain of more than ten steps;
// expert when it shows a longer one; beyond otherwise (no unique solution
// included). solution is the solution of the givens, as solveGivens gives
// it. A level above highest is not worked out: the answer is then beyond.
// The generator and the command line grade with it.
TPuzzleLevel gradePuzzle(const TBoard& b, const TSolution& solution, TPuzzleLevel highest = plBeyond);

struct TPuzzle {
  std::uint8_t width;
  std::uint8_t height;
  TPuzzleLevel level;
  std::uint8_t groupCount;
  std::uint8_t group[maxCells + 1];     // by cell: numbered as group tracing numbers them
  std::uint8_t solution[maxCells + 1];  // by cell
  std::uint8_t given[maxCells + 1];     // by cell: 0 or the given digit
};

// A layout of groups on a board of width x height: the group of every cell,
// numbered as group tracing numbers them (in the order of their first
// cells), and how many there are.
struct TGroupLayout {
  std::uint8_t width, height;
  std::uint8_t count;
  std::uint8_t group[maxCells + 1];
};

// Grows a layout at random: groups of one to five cells, at most 75 of them,
// at least 80 % of four or five cells and at most 7 % of one, and no cell
// outside a group of five that touches all five. False when a try misses
// those sizes; the next call, with the random numbers moved on, tries again.
bool growLayout(TGroupLayout& layout, TRandom& random, std::uint8_t width, std::uint8_t height);

// The tries of makePuzzle before it gives up: a try is one layout grown and
// filled and, for a deep or expert puzzle, its givens taken away and graded.
constexpr int puzzleTryLimit = 200;

// Makes a puzzle of width 5 to 15 and height 5 to 10 on boards of its own:
// a layout as growLayout grows it; a solution that is the only one; and
// givens for the level. A basic puzzle keeps a given only where the four
// basic kinds do not finish the puzzle without it (which also proves the
// solution the only one); a deep or expert puzzle keeps a given only where
// the solution is not the only one without it, and is one that gradePuzzle
// grades at that level. Expert puzzles are rare on small boards, where the
// tries may run out. False, with the puzzle untouched, for a size outside
// the limits, a level other than basic, deep and expert, or when tryLimit
// tries made none.
bool makePuzzle(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed, TPuzzle& puzzle,
                int tryLimit = puzzleTryLimit);

// The givens of a deep puzzle before it is graded: a puzzle whose givens
// leave its solution the only one, none of which can go, whichever hints
// it needs. For measuring the deeper hints on puzzles as they come; level is
// plDeep, though the puzzle may be basic, or beyond the deeper hints.
bool makeMinimalPuzzle(std::uint8_t width, std::uint8_t height, std::uint64_t seed, TPuzzle& puzzle);

// The clock in nanoseconds, as the seed of a new puzzle.
std::uint64_t clockSeed();

// The walls of cell a of a puzzle: the border, and every side between cells
// of different groups.
std::uint8_t puzzleWalls(const TPuzzle& puzzle, std::uint8_t a);

// Gives the board the puzzle's size and walls, as if drawn in grid mode: the
// border, and the sides between cells of different groups. Nothing but the
// walls changes (cells that come onto a growing board are emptied).
void layPuzzleWalls(TBoard& b, const TPuzzle& puzzle);

// Puts a puzzle on the board as the program plays it: the size, the walls,
// the groups traced, every cell with the options of its group, and the
// givens placed as given digits. The mode is left to the caller.
void placePuzzle(TBoard& b, const TPuzzle& puzzle);

// ---------------------------------------------------------------------------
// History
//
// The record of board changes behind undo and redo: a step keeps the board as
// it was before and after the change, so that it can be taken back and done
// again exactly by putting that state back. What a state keeps of a cell is
// all of it but the red-circle mark, which is no part of the history. The
// group tables and the mode are not kept: no step changes them (a change of
// mode starts a new history).

struct TCellState {
  std::uint8_t kind;
  std::uint8_t digit;
  std::uint8_t options;
  std::uint8_t group;
  std::uint8_t walls;

  bool operator==(const TCellState&) const = default;
};

// The board as the history keeps it: the size and all 150 cells, also those
// past the board, which a growing board empties.
struct TBoardState {
  std::uint8_t width;
  std::uint8_t height;
  TCellState cell[maxCells + 1];  // index 0 unused

  bool operator==(const TBoardState&) const = default;
};

// A board as it stands now.
TBoardState boardState(const TBoard& b);

// Given digits that wait for the grid to be traced: a puzzle brought in grid
// mode keeps its digits here until its groups are traced (cell, digit).
using TWaitingGivens = std::vector<TDigitHint>;
// Waiting givens as the game and its history hold them: one list shared by
// every step that keeps it, never changed once made; null for none.
using TSharedGivens = std::shared_ptr<const TWaitingGivens>;

// A whole board with its mode, for the steps that put a new puzzle in place.
struct TWholeBoard {
  TBoard board;
  TGameMode mode;
};

// One user action that changed the board. The cursor cells are the game's
// and are only kept here: 0 stands for no cursor. A step keeps the givens
// waiting for the grid as they were before and after it, shared with the
// game and the other steps that keep the same list. A step that put a
// whole new puzzle in place (a picture read) keeps both boards whole, with
// their group tables and modes; other steps keep neither.
struct THistoryStep {
  TBoardState before;
  TBoardState after;
  std::uint8_t cursorBefore, cursorAfter;
  TSharedGivens waitingBefore, waitingAfter;
  std::shared_ptr<const TWholeBoard> wholeBefore, wholeAfter;
};

// The most steps kept; beyond it the oldest step goes.
constexpr std::size_t historyLimit = 1000;
// The most steps with whole boards kept (about 3 kB more each); beyond it
// the steps up to the oldest of them go, so that a history stays under 2 MB
// however many puzzles are brought in.
constexpr std::size_t wholeBoardStepLimit = 50;

struct THistory {
  std::deque<THistoryStep> steps;  // oldest first
  std::size_t done = 0;            // steps before this one can be undone, the others redone
};

// Whether two lists of waiting givens hold the same givens (null: none).
bool sameGivens(const TSharedGivens& a, const TSharedGivens& b);

// Adds the step, unless it changes nothing (the same board and waiting
// givens before and after, and no whole boards): whatever could be redone
// goes, and the oldest step goes beyond the limit, as do the steps up to the
// oldest one with whole boards beyond theirs. Returns whether a step was
// added.
bool recordStep(THistory& history, THistoryStep step);
// The same for a step of the board alone, with no givens waiting.
bool recordStep(THistory& history, const TBoardState& before, const TBoardState& after, std::uint8_t cursorBefore,
                std::uint8_t cursorAfter);

// Puts the board of the last done step back on board b as it was before it
// (stepBack), or of the first undone step as it was after it (stepForward):
// the size and every cell, and for a step with whole boards the group tables
// as well; marks stay as they are. Returns that step, or
// nullptr when there is none, and then the board is left alone.
const THistoryStep* stepBack(THistory& history, TBoard& b);
const THistoryStep* stepForward(THistory& history, TBoard& b);

void emptyHistory(THistory& history);

// ---------------------------------------------------------------------------
// The game: the board that the window shows, with its mode, cursor, hints
// and history, and the one function that changes them.

#include "game.h"  // IWYU pragma: export
