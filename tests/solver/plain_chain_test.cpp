// The chain search against a plain one that shares nothing with it: each
// assumption is placed on a copy of the board and followed breadth first,
// every step of the kinds that the chains take applied at once in rounds,
// straight from their definitions on the board as it stands, until a
// contradiction or nothing more. On boards where deeper help comes to the
// chain kinds, an assumption runs aground in the chain search exactly when
// it does here, its chain has no fewer steps than the rounds it took here,
// and no digit of the solution ever runs aground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board.h"
#include "chain.h"
#include "chain_follow.h"
#include "generator.h"
#include "hint.h"
#include "hint_order.h"
#include "solver.h"

namespace {

bool isBound(const TBoard& b, int a, int c) {
  return a != c && (b.cells[a].group == b.cells[c].group || isNeighbour(b, std::uint8_t(a), std::uint8_t(c)));
}

bool emptyCell(const TBoard& b, int a) { return b.cells[a].digit == 0; }

bool has(const TBoard& b, int a, int d) { return (b.cells[a].options & digitBit(std::uint8_t(d))) != 0; }

// What one round does: the digits placed and the options taken away, each
// found on the board as the round began.
struct TRound {
  std::vector<std::pair<int, int>> place;   // cell, digit
  std::vector<std::pair<int, int>> strike;  // cell, digit
};

void findPlacements(const TBoard& b, TRound& round) {
  const int n = boardCells(b);
  for (int a = 1; a <= n; ++a)
    if (emptyCell(b, a) && countDigits(b.cells[a].options) == 1)
      round.place.emplace_back(a, lowestDigit(b.cells[a].options));
  for (int g = 1; g <= b.groupCount; ++g) {
    if (b.groupSize[g] < 3) continue;
    for (int d = 1; d <= b.groupSize[g]; ++d) {
      int places = 0, at = 0;
      for (int k = 1; k <= b.groupSize[g]; ++k)
        if (has(b, b.groupMembers[k][g], d)) ++places, at = b.groupMembers[k][g];
      if (places == 1 && emptyCell(b, at)) round.place.emplace_back(at, d);
    }
  }
}

// A group whose every cell with digit d touches cell t, outside the group,
// takes d from t.
void findExclusions(const TBoard& b, TRound& round) {
  const int n = boardCells(b);
  for (int t = 1; t <= n; ++t)
    for (int d = 1; d <= 5; ++d) {
      if (!emptyCell(b, t) || !has(b, t, d)) continue;
      for (int g = 1; g <= b.groupCount; ++g) {
        if (g == b.cells[t].group) continue;
        bool any = false, all = true;
        for (int k = 1; k <= b.groupSize[g]; ++k) {
          const int m = b.groupMembers[k][g];
          if (!has(b, m, d)) continue;
          any = true;
          all = all && isNeighbour(b, std::uint8_t(m), std::uint8_t(t));
        }
        if (any && all) round.strike.emplace_back(t, d);
      }
    }
}

// Two or three empty members of a group of four or five, each with two or
// three options, that hold as many digits together take them from the
// group's other members.
void findSubsets(const TBoard& b, TRound& round) {
  for (int g = 1; g <= b.groupCount; ++g) {
    const int s = b.groupSize[g];
    if (s < 4) continue;
    for (unsigned pattern = 1; pattern < (1u << s); ++pattern) {
      const int members = __builtin_popcount(pattern);
      if (members < 2 || members > 3) continue;
      std::uint8_t together = 0;
      bool open = true;
      for (int k = 0; k < s; ++k) {
        if (((pattern >> k) & 1u) == 0) continue;
        const int m = b.groupMembers[k + 1][g], count = countDigits(b.cells[m].options);
        open = open && emptyCell(b, m) && count >= 2 && count <= 3;
        together |= b.cells[m].options;
      }
      if (!open || countDigits(together) != members) continue;
      for (int k = 0; k < s; ++k) {
        const int m = b.groupMembers[k + 1][g];
        if (((pattern >> k) & 1u) == 0 && emptyCell(b, m))
          for (int d = 1; d <= 5; ++d)
            if ((together & digitBit(std::uint8_t(d))) && has(b, m, d)) round.strike.emplace_back(m, d);
      }
    }
  }
}

// Two, or with cliques also three or four, empty cells bound to each other,
// each with two to four options, that hold as many digits together: a cell
// bound to every one of them that has a digit loses it. (Two cells hold the
// same two digits.)
void findBoundSubsets(const TBoard& b, bool cliques, TRound& round) {
  const int n = boardCells(b);
  std::vector<int> open;
  for (int a = 1; a <= n; ++a) {
    const int count = countDigits(b.cells[a].options);
    if (emptyCell(b, a) && count >= 2 && count <= 4) open.push_back(a);
  }
  std::vector<int> clique;
  const auto take = [&](std::uint8_t together) {
    for (int d = 1; d <= 5; ++d) {
      if ((together & digitBit(std::uint8_t(d))) == 0) continue;
      for (int x = 1; x <= n; ++x) {
        if (!emptyCell(b, x) || !has(b, x, d)) continue;
        bool all = true;
        for (int q : clique) all = all && x != q && (!has(b, q, d) || isBound(b, x, q));
        if (all) round.strike.emplace_back(x, d);
      }
    }
  };
  const auto grow = [&](const auto& self, std::size_t from, std::uint8_t together) -> void {
    for (std::size_t i = from; i < open.size(); ++i) {
      const int y = open[i];
      bool bound = true;
      for (int q : clique) bound = bound && isBound(b, q, y);
      const std::uint8_t u = together | b.cells[y].options;
      if (!bound || countDigits(u) > 4) continue;
      clique.push_back(y);
      const int size = int(clique.size());
      const bool pair = size == 2 && b.cells[clique[0]].options == b.cells[y].options && countDigits(u) == 2;
      if (pair || (cliques && size >= 3 && countDigits(u) == size)) take(u);
      if (size < (cliques ? 4 : 2)) self(self, i + 1, u);
      clique.pop_back();
    }
  };
  grow(grow, 0, 0);
}

// The rounds that the assumption of digit d in cell c takes to run aground,
// breadth first; -1 when it never does.
int roundsToContradiction(TBoard b, int c, int d, bool cliques) {
  placeDigit(b, std::uint8_t(c), std::uint8_t(d), dkPlayed);
  for (int round = 1; round <= 200; ++round) {
    if (checkConsistency(b) != 0) return round - 1;
    TRound found;
    findPlacements(b, found);
    findExclusions(b, found);
    findSubsets(b, found);
    findBoundSubsets(b, cliques, found);
    if (found.place.empty() && found.strike.empty()) return -1;
    for (const auto& [a, e] : found.strike) b.cells[a].options &= std::uint8_t(~digitBit(std::uint8_t(e)));
    for (const auto& [a, e] : found.place) {
      if (b.cells[a].digit == e) continue;  // found twice
      // Another digit placed there this round, or this one taken from it:
      // the cell cannot hold it.
      if (b.cells[a].digit != 0 || !has(b, a, e)) return round;
      placeDigit(b, std::uint8_t(a), std::uint8_t(e), dkPlayed);
    }
  }
  return -1;
}

struct TCompared {
  int boards = 0, assumptions = 0, aground = 0;
};

// Every assumption of the board, in both searches, with and without cliques.
void compare(const TBoard& b, const TSolution& solution, const std::string& name, TCompared& seen) {
  const auto tablesKept = std::make_unique<TChainTables>();
  const auto followingKept = std::make_unique<TFollowing>();
  TChainTables& tables = *tablesKept;
  TFollowing& following = *followingKept;
  ASSERT_TRUE(buildChainTables(b, tables)) << name;
  ++seen.boards;
  for (int c = 1; c <= boardCells(b); ++c)
    for (int d = 1; d <= 5; ++d) {
      if (!emptyCell(b, c) || !has(b, c, d)) continue;
      for (const bool cliques : {false, true}) {
        const std::string where =
            name + ": " + std::to_string(c) + "=" + std::to_string(d) + (cliques ? " with cliques" : "");
        const int rounds = roundsToContradiction(b, c, d, cliques);
        std::uint32_t work = 0;
        ASSERT_TRUE(follow(following, tables, std::uint8_t(c), std::uint8_t(d),
                           TFollowRules{.limit = longestChain, .workLimit = 1000000, .boundCliques = cliques}, work))
            << where;
        const bool aground = following.end.length <= longestChain;
        ASSERT_NE(following.followed, TFollowed::cut) << where;
        EXPECT_EQ(aground, rounds >= 0) << where;
        if (aground) {
          EXPECT_GE(following.end.length, rounds) << where;
        }
        if (solution.digit[c] == d) {
          EXPECT_EQ(rounds, -1) << where << " is the solution's";
        }
        seen.assumptions += cliques;
        seen.aground += cliques && aground;
      }
    }
}

// The boards of made puzzles with minimal givens where deeper help comes to
// the chain kinds, up to perPuzzle of each.
void comparePuzzles(int width, int height, int puzzles, int perPuzzle, TCompared& seen) {
  for (std::uint64_t seed = 1; seed <= std::uint64_t(puzzles); ++seed) {
    TPuzzle puzzle;
    ASSERT_TRUE(makeMinimalPuzzle(std::uint8_t(width), std::uint8_t(height), seed, puzzle));
    TBoard b = emptyBoard();
    placePuzzle(b, puzzle);
    TSolution solution;
    ASSERT_EQ(solveGivens(b, solution), 1);
    THintRequest request;
    request.deeper = true;
    request.solution = &solution;
    int compared = 0;
    for (int step = 0; step < 1000 && !isSolved(b) && compared < perPuzzle; ++step) {
      const THint hint = nextHint(b, request);
      if (hint.chain.branches != 0) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height) + " seed " +
                                 std::to_string(seed) + " step " + std::to_string(step);
        ASSERT_NO_FATAL_FAILURE(compare(b, solution, name, seen));
        ++compared;
      }
      ASSERT_TRUE(carryOutHint(b, hint));
    }
  }
}

TEST(PlainChainTest, RunsAgroundJustWhenThePlainSearchDoes) {
  TCompared seen;
  comparePuzzles(6, 6, 600, 3, seen);
  comparePuzzles(8, 8, 250, 3, seen);
  EXPECT_GE(seen.boards, 250);
  EXPECT_GT(seen.aground, seen.assumptions / 10);
}

}  // namespace
