// Hints: the kinds of step that the hint order gives, the records of the
// digits and options they mark, and the finders of the four basic kinds.
#pragma once

#include <cstdint>

#include "board.h"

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

// The largest cliques that the bound-subset finder tries: for the hint
// button, and inside the chain kinds' following.
constexpr std::uint8_t boundSubsetHintSize = 4;
constexpr std::uint8_t boundSubsetWhatIfSize = 2;

// Whether a step of this kind follows a chain: what-if, cell forcing and group
// forcing, which carry a chain to show.
constexpr bool isChainHint(THintKind kind) {
  return kind == hkWhatIf || kind == hkCellForcing || kind == hkGroupForcing;
}

// What a what-if step tells in short: the window's message and circles
// read it.
struct TWhatIfHint {
  std::uint8_t cell;   // the empty cell
  std::uint8_t digit;  // the option of it that leads to a contradiction
  std::uint8_t steps;  // the steps of its chain
  std::uint16_t code;  // checkConsistency's code for the contradiction at the chain's end
};
