// The solver: counts the solutions of a board up to a limit and keeps the
// first one found; the solution check and the choice of a solution digit.
//
// The search places digits with the program's own rules: a placed digit
// leaves the options of its group and of the touching cells, a cell with a
// single option takes it, a digit that one cell of a group alone can take
// goes there, and a digit that several cells of a group can take leaves every
// cell bound to all of them (the exclusion hint's rule, which keeps the search
// small on boards with few digits). When the rules stall, it tries each
// option of the empty cell with the fewest options (the lowest-numbered on a
// tie) in increasing order (in random order when it fills an empty layout
// for the puzzle generator), on an explicit stack of board states: one level
// per placed cell at most, and nothing allocated while it runs. A count gives
// up after a limit of tries (solverTryLimit unless the caller says otherwise),
// which no real puzzle comes near.
#include "solver.h"

#include <bit>
#include <cstring>

#include "board.h"
#include "bound_cells.h"
#include "generator.h"
#include "hints.h"

namespace {

// A cell is bound to at most 8 touching cells and 4 more members of its group.
constexpr int maxPeers = 12;

// What does not change while one board is solved: the cells bound to each
// cell (its peers), and the cells of each group.
struct TPeers {
  std::uint8_t n;
  std::uint8_t groups;
  std::uint8_t peerCount[maxCells + 1];
  std::uint8_t peer[maxCells + 1][maxPeers];
  std::uint8_t size[maxGroups + 1];
  std::uint8_t member[maxGroups + 1][maxGroupSize];
  std::uint8_t groupOf[maxCells + 1];
  TBoundCells bound;
};

// One state of the search. A placed cell has its digit and that digit's bit
// as options; open counts the empty cells. The groups whose cells changed
// since the rules were last applied to them are marked in unsettled (bit g).
struct TState {
  std::uint8_t options[maxCells + 1];
  std::uint8_t digit[maxCells + 1];
  std::uint8_t open;
  std::uint64_t unsettled[2];
};

void markUnsettled(TState& s, std::uint8_t g) { s.unsettled[g >> 6] |= std::uint64_t(1) << (g & 63); }

// Builds the peer tables from the cells' group numbers and the group tables;
// false when they disagree (groupTablesAgree).
bool buildPeers(const TBoard& b, TPeers& peers) {
  std::memset(&peers, 0, sizeof peers);
  if (!groupTablesAgree(b)) return false;
  const std::uint8_t n = boardCells(b);
  peers.n = n;
  peers.groups = b.groupCount;
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t g = b.cells[i].group;
    peers.member[g][peers.size[g]++] = i;
    peers.groupOf[i] = g;
  }

  buildBoundCells(b, peers.bound);
  for (std::uint8_t i = 1; i <= n; ++i)
    forEachCell(peers.bound.bound[i], [&](std::uint8_t p) {
      peers.peer[i][peers.peerCount[i]++] = p;
      return true;
    });
  return true;
}

// The cells that a placement made single, waiting to be placed.
struct TQueue {
  std::uint8_t cell[maxCells + 1];
  std::uint8_t count;
};

// Takes digit bit from the options of empty cell p; false when none are left.
// A cell left with a single option waits in the queue to be placed.
bool take(TState& s, const TPeers& peers, std::uint8_t p, std::uint8_t bit, TQueue& queue) {
  if (s.digit[p] != 0 || (s.options[p] & bit) == 0) return true;
  s.options[p] &= std::uint8_t(~bit);
  markUnsettled(s, peers.groupOf[p]);
  if (s.options[p] == 0) return false;
  if ((s.options[p] & (s.options[p] - 1)) == 0) queue.cell[queue.count++] = p;
  return true;
}

// Places d in cell c and takes d from the cells bound to it; false on a
// contradiction: d is no option of c, or a bound cell is left without any.
bool place(TState& s, const TPeers& peers, std::uint8_t c, std::uint8_t d, TQueue& queue) {
  const std::uint8_t bit = digitBit(d);
  if (s.digit[c] != 0) return s.digit[c] == d;
  if ((s.options[c] & bit) == 0) return false;
  s.digit[c] = d;
  s.options[c] = bit;
  --s.open;
  markUnsettled(s, peers.groupOf[c]);
  for (std::uint8_t k = 0; k < peers.peerCount[c]; ++k)
    if (!take(s, peers, peers.peer[c][k], bit, queue)) return false;
  return true;
}

// Applies the rules to group g: a digit of the group that none of its empty
// cells can take is a contradiction; a digit that one cell alone can take is
// placed there; a digit that several can take leaves every cell bound to all
// of them. Returns false on a contradiction.
bool settleGroup(TState& s, const TPeers& peers, std::uint8_t g, TQueue& queue) {
  const std::uint8_t size = peers.size[g];
  const std::uint8_t* member = peers.member[g];
  std::uint8_t once = 0, twice = 0, held = 0;
  for (std::uint8_t k = 0; k < size; ++k) {
    const std::uint8_t options = s.options[member[k]];
    if (s.digit[member[k]] != 0) {
      held |= options;
    } else {
      twice |= once & options;
      once |= options;
    }
  }
  const std::uint8_t needed = fullMask[size] & std::uint8_t(~held);
  if ((needed & ~once) != 0) return false;
  for (std::uint8_t digits = needed; digits != 0; digits &= std::uint8_t(digits - 1)) {
    const std::uint8_t d = lowestDigit(digits), bit = digitBit(d);
    if ((twice & bit) == 0) {
      for (std::uint8_t k = 0; k < size; ++k) {
        if (s.digit[member[k]] == 0 && (s.options[member[k]] & bit) != 0) {
          if (!place(s, peers, member[k], d, queue)) return false;
          break;
        }
      }
      continue;
    }
    // The cells of the group that can take d; when a placement above took d
    // from the last of them, the group cannot hold d.
    TCellSet reach = {{~std::uint64_t(0), ~std::uint64_t(0), ~std::uint64_t(0)}};
    bool anyCell = false;
    for (std::uint8_t k = 0; k < size; ++k) {
      if (s.digit[member[k]] == 0 && (s.options[member[k]] & bit) != 0) {
        reach = reach & peers.bound.bound[member[k]];
        anyCell = true;
      }
    }
    if (!anyCell) return false;
    const bool alive = forEachCell(reach, [&](std::uint8_t p) { return take(s, peers, p, bit, queue); });
    if (!alive) return false;
  }
  return true;
}

// Applies the rules until they change nothing more; false on a
// contradiction. A group is looked at again only when one of its cells has
// changed since: the rules find nothing new in the others. Whatever the
// order, the rules end in the same state.
bool settle(TState& s, const TPeers& peers, TQueue& queue) {
  for (;;) {
    while (queue.count != 0) {
      const std::uint8_t c = queue.cell[--queue.count];
      if (s.digit[c] == 0 && !place(s, peers, c, lowestDigit(s.options[c]), queue)) return false;
    }
    const int w = s.unsettled[0] != 0 ? 0 : 1;
    if (s.unsettled[w] == 0) return true;
    const std::uint8_t g = std::uint8_t(w * 64 + std::countr_zero(s.unsettled[w]));
    s.unsettled[w] &= s.unsettled[w] - 1;
    if (!settleGroup(s, peers, g, queue)) return false;
  }
}

// The empty cell with the fewest options, the lowest-numbered on a tie.
std::uint8_t branchCell(const TState& s, std::uint8_t n) {
  std::uint8_t best = 0, fewest = 6;
  for (std::uint8_t i = 1; i <= n; ++i) {
    if (s.digit[i] != 0) continue;
    const std::uint8_t count = countDigits(s.options[i]);
    if (count < fewest) {
      best = i;
      fewest = count;
      if (count == 2) break;  // settle leaves no cell with fewer
    }
  }
  return best;
}

// One level of the search: the state before the branch, the cell and the
// options of it not yet tried.
struct TLevel {
  TState before;
  std::uint8_t cell;
  std::uint8_t untried;
};

struct TSearch {
  TPeers peers;
  TState start;
  TQueue queue;
  TLevel level[maxCells + 1];
};

// Counts the solutions from start, up to limit, or until the search has
// tried tryLimit digits. pick(untried) chooses which of a branch cell's
// untried options comes next.
template <typename TPick>
std::uint8_t search(TSearch& w, std::uint8_t limit, TSolution& solution, std::uint32_t tryLimit, TPick pick) {
  std::memset(&solution, 0, sizeof solution);
  solution.decided = 1;
  if (limit == 0) return 0;
  std::uint32_t tries = 0;
  const std::uint8_t n = w.peers.n;
  // The first settle starts from the single cells that startSearch queued.
  TState s = w.start;
  bool alive = settle(s, w.peers, w.queue);
  int depth = 0;
  for (;;) {
    if (alive) {
      if (s.open == 0) {
        if (solution.count == 0) std::memcpy(solution.digit, s.digit, sizeof s.digit);
        if (++solution.count >= limit) return solution.count;
      } else {
        // Every placement of a level fills at least its cell, so the stack
        // never holds more levels than there are cells.
        TLevel& next = w.level[depth++];
        next.before = s;
        next.cell = branchCell(s, n);
        next.untried = s.options[next.cell];
      }
    }
    // The next untried option of the deepest level that has one.
    while (depth > 0 && w.level[depth - 1].untried == 0) --depth;
    if (depth == 0) return solution.count;
    TLevel& top = w.level[depth - 1];
    const std::uint8_t d = pick(top.untried);
    top.untried &= std::uint8_t(~digitBit(d));
    s = top.before;
    w.queue.count = 0;
    if (++tries > tryLimit) {
      solution.decided = 0;
      return solution.count;
    }
    alive = place(s, w.peers, top.cell, d, w.queue) && settle(s, w.peers, w.queue);
  }
}

// Sets up the start of a search: every board cell empty with its group's
// full options narrowed by keep(cell), then the digits that place(cell) gives
// placed. False when a placed digit contradicts the board already.
template <typename TKeep, typename TPlaced>
bool startSearch(const TBoard& b, TSearch& w, TKeep keep, TPlaced placed) {
  if (!buildPeers(b, w.peers)) return false;
  const std::uint8_t n = w.peers.n;
  TState& s = w.start;
  std::memset(&s, 0, sizeof s);
  s.open = n;
  for (std::uint8_t g = 1; g <= w.peers.groups; ++g) markUnsettled(s, g);
  for (std::uint8_t i = 1; i <= n; ++i) s.options[i] = groupFullMask(b, b.cells[i].group) & keep(i);
  w.queue.count = 0;
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t d = placed(i);
    if (d == 0) continue;
    if (d > maxGroupSize || !place(s, w.peers, i, d, w.queue)) return false;
  }
  // The cells left single, for the search's first settle.
  w.queue.count = 0;
  for (std::uint8_t i = 1; i <= n; ++i) {
    if (s.digit[i] != 0) continue;
    if (s.options[i] == 0) return false;
    if ((s.options[i] & (s.options[i] - 1)) == 0) w.queue.cell[w.queue.count++] = i;
  }
  return true;
}

std::uint8_t solveFrom(TSearch& w, bool alive, std::uint8_t limit, std::uint32_t tryLimit, TSolution& solution) {
  if (alive) return search(w, limit, solution, tryLimit, lowestDigit);
  std::memset(&solution, 0, sizeof solution);
  solution.decided = 1;
  return 0;
}

}  // namespace

std::uint8_t solveBoard(const TBoard& b, TSolution& solution, std::uint8_t limit, std::uint32_t tryLimit) {
  TSearch work;
  const bool alive = startSearch(
      b, work, [&b](std::uint8_t i) { return b.cells[i].digit == 0 ? b.cells[i].options : std::uint8_t(0xFF); },
      [&b](std::uint8_t i) { return b.cells[i].digit; });
  return solveFrom(work, alive, limit, tryLimit, solution);
}

std::uint8_t solveGivens(const TBoard& b, TSolution& solution, std::uint8_t limit, std::uint32_t tryLimit) {
  TSearch work;
  const bool alive = startSearch(
      b, work, [](std::uint8_t) { return std::uint8_t(0xFF); },
      [&b](std::uint8_t i) { return b.cells[i].kind == dkGiven ? b.cells[i].digit : std::uint8_t(0); });
  return solveFrom(work, alive, limit, tryLimit, solution);
}

std::uint8_t checkSolution(const TBoard& b, const TSolution& solution, TCellList& wrong) {
  std::memset(&wrong, 0, sizeof wrong);
  if (solution.count != 1 || solution.decided == 0) return 0;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TCell& cell = b.cells[i];
    const std::uint8_t d = solution.digit[i];
    const bool agrees = cell.digit != 0 ? cell.digit == d : d <= maxGroupSize && (cell.options & digitBit(d)) != 0;
    if (!agrees) wrong.cell[++wrong.count] = i;
  }
  return wrong.count;
}

bool findSolutionDigit(const TBoard& b, const TSolution& solution, TDigitHint& hint) {
  if (solution.count != 1 || solution.decided == 0) return false;
  const std::uint8_t n = boardCells(b);
  std::uint8_t best = 0, fewest = 0xFF;
  for (std::uint8_t i = 1; i <= n; ++i) {
    if (b.cells[i].digit != 0) continue;
    const std::uint8_t count = countDigits(b.cells[i].options);
    if (count < fewest) {
      best = i;
      fewest = count;
    }
  }
  if (best == 0) return false;
  hint.cell = best;
  hint.digit = solution.digit[best];
  return true;
}

std::uint8_t solveAtRandom(const TBoard& b, TSolution& solution, TRandom& random, std::uint32_t tryLimit) {
  TSearch work;
  const bool alive = startSearch(
      b, work, [](std::uint8_t) { return std::uint8_t(0xFF); }, [](std::uint8_t) { return std::uint8_t(0); });
  if (!alive) return solveFrom(work, false, 1, tryLimit, solution);
  // Any one of the untried options, each as likely as the others.
  const auto pick = [&random](std::uint8_t untried) {
    std::uint8_t d = lowestDigit(untried);
    for (std::uint32_t skip = randomBelow(random, countDigits(untried)); skip > 0; --skip)
      d = lowestDigit(std::uint8_t(untried & ~((2u << d) - 1)));
    return d;
  };
  return search(work, 1, solution, tryLimit, pick);
}
