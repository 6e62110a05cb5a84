// Following an assumption: a digit placed in an empty cell of a copy of the
// board, and the consequences that the basic kinds and the bound subset of
// two cells draw from it, with for every option taken away the step that took
// it and for every step the options whose going it needed. Shared by the
// what-if and the two forcing kinds (chain_hints.cpp).
//
// The steps are carried out shortest chain first: every rule instance waits
// with the number of steps that it and everything it needs take, and the one
// that waits with the fewest goes next. So a short chain is found even where
// many easy steps elsewhere on the board would come first in the order of the
// hint button, and no step whose chain is longer than the limit is taken.
#pragma once

#include <cstdint>

#include "board.h"
#include "bound_cells.h"
#include "chain.h"

// A fact: digit d no longer an option of cell c, numbered c * 8 + d.
constexpr unsigned factLimit = (maxCells + 1) * 8;
constexpr std::uint16_t factOf(unsigned c, unsigned d) { return std::uint16_t(c * 8 + d); }
constexpr std::uint8_t factCell(unsigned f) { return std::uint8_t(f >> 3); }
constexpr std::uint8_t factDigit(unsigned f) { return std::uint8_t(f & 7); }

// The most steps of one following: a following that reaches it stops there.
// Step 0 is the assumption itself.
constexpr unsigned followStepLimit = 255;
// The most rule instances that one following keeps waiting; more are
// dropped.
constexpr unsigned followWaitingLimit = 2047;

// A set of steps of one following, bit s for step s.
struct TStepSet {
  std::uint64_t word[(followStepLimit + 1) / 64];
};

// What every following on one board needs of its groups, built once.
struct TChainTables {
  std::uint8_t n;                      // board cells
  std::uint8_t groupOf[maxCells + 1];  // by cell
  std::uint8_t maskOf[maxCells + 1];   // by cell: the full options of its group
  TBoundCells bound;                   // same group or touching
  TCellSet touching[maxCells + 1];     // by cell: the cells that touch it, also diagonally
  std::uint8_t groups;
  TCellSet groupCells[maxGroups + 1];
  std::uint8_t size[maxGroups + 1];
  std::uint8_t member[maxGroups + 1][maxGroupSize];  // positions 0 to size - 1
  std::uint8_t position[maxCells + 1];               // by cell: its position in its group
  std::uint8_t options[maxCells + 1];                // the board's options and digits
  std::uint8_t digit[maxCells + 1];
  TCellSet having[maxGroupSize + 1];  // by digit: the empty cells that have it
};

// Fills the tables; false for a board whose cells and group tables do not
// agree (a damaged puzzle file), on which nothing is followed.
bool buildChainTables(const TBoard& b, TChainTables& tables);

// The kinds of rule instance that a following carries out.
constexpr std::uint8_t rkSingleOption = 1;  // cell: its last option, digit, is placed
constexpr std::uint8_t rkOnlyCell = 2;      // cell: the only place of digit in group
constexpr std::uint8_t rkExclusion = 3;     // group: every member with digit touches cell, which loses it
constexpr std::uint8_t rkSubset = 4;        // group: the members in pattern hold the digits of mask
constexpr std::uint8_t rkBoundPair = 5;     // cell and other, bound, both hold exactly the digits of mask
// The size cells of clique (three or four), bound to each other, hold as
// many digits together, those of mask, each cell those of its entry in
// options: a cell bound to every one of them that has a digit loses it.
constexpr std::uint8_t rkBoundClique = 6;

// The most cells of a bound clique in a following.
constexpr std::uint8_t followCliqueSize = 4;

struct TRule {
  std::uint8_t kind = 0;
  std::uint8_t cell = 0;
  std::uint8_t other = 0;    // rkBoundPair
  std::uint8_t group = 0;    // rkOnlyCell, rkExclusion, rkSubset
  std::uint8_t digit = 0;    // rkSingleOption, rkOnlyCell, rkExclusion
  std::uint8_t mask = 0;     // rkSubset, rkBoundPair, rkBoundClique
  std::uint8_t pattern = 0;  // rkSubset: bit k for member position k
  std::uint8_t size = 0;     // rkBoundClique: its cells
  std::uint8_t clique[followCliqueSize] = {};
  std::uint8_t options[followCliqueSize] = {};
  std::uint8_t length = 0;  // the steps of its chain, itself included
  std::uint8_t words = 0;   // the words of its chain's step set in use while it waits
  std::uint16_t next = 0;   // the next one waiting with the same length
};

// The contradiction that a following has to beat to matter: the length of
// its chain and the steps followed until it was found.
struct TPar {
  std::uint8_t length;
  std::uint16_t steps;
};
constexpr TPar noPar = {255, 0};

// The end of a following: the first contradiction with the shortest chain.
struct TFollowEnd {
  std::uint8_t length;  // its chain's steps; above the limit when none was found
  std::uint16_t steps;  // the steps carried out until it was found
  std::uint16_t code;   // as checkConsistency gives it
  TStepSet chain;
};

// How far a following went, whether or not it found a contradiction:
enum class TFollowed : std::uint8_t {
  // every step that followed from the assumption was taken: a following
  // that found no contradiction ends the same with any longer limit;
  all,
  // every step within the limit was taken, and some step or contradiction
  // had too long a chain: a longer limit may find more;
  limited,
  // it stopped before it had taken every step within the limit: at the step
  // limit, out of room for waiting rules, or behind par.
  cut,
};

struct TFollowing {
  const TChainTables* tables;
  std::uint8_t limit;   // the longest chain a step or a contradiction may have
  bool boundCliques;    // whether bound cliques are among the rules
  std::uint32_t* work;  // counts the steps carried out, over many followings
  std::uint8_t options[maxCells + 1];
  std::uint8_t digit[maxCells + 1];
  TCellSet having[maxGroupSize + 1];  // by digit: the empty cells that have it
  std::uint16_t stepOf[factLimit];    // 0: gone before the assumption, or by it
  // While a step settles: by cell the digits it lost, by group and digit the
  // positions of the members that lost it; 0 otherwise.
  std::uint8_t lostIn[maxCells + 1];
  std::uint8_t lostPlaces[maxGroups + 1][maxGroupSize + 1];
  std::uint16_t steps;  // carried out: 1 to steps
  TRule step[followStepLimit + 1];
  TStepSet chain[followStepLimit + 1];  // by step: it and the steps it needs
  // By step, where the facts it made begin in removed: step 0, the
  // assumption, from 0 to firstRemoved[1], step s up to firstRemoved[s + 1].
  std::uint16_t firstRemoved[followStepLimit + 2];
  std::uint16_t removed[factLimit];  // by step in order, the facts it made
  std::uint16_t removedCount;
  std::uint16_t waitingCount;
  TRule waiting[followWaitingLimit + 1];          // from 1; 0 ends a list
  TStepSet waitingChain[followWaitingLimit + 1];  // the steps each one needs: its words in use
  // By length, the first and the last rule waiting with it; no list below
  // shortest holds any.
  std::uint16_t head[longestChain + 1], tail[longestChain + 1];
  std::uint8_t shortest;
  TFollowEnd end;
  TFollowed followed;
  // The first of the shortest contradictions left out for being longer than
  // the limit, and the steps followed until it was found; noPar without
  // one. A longer limit finds it just so.
  TPar beyond;
};

// The most steps that the followings of one search carry out together, so
// that no click waits long: four times the most that any search took on
// the measured puzzles (some 20,000), some 50 ms of work. A search that
// reaches it gives up.
constexpr std::uint32_t chainWorkLimit = 80000;

// How a following goes: the longest chain of a step or a contradiction (at
// most longestChain), the contradiction it has to beat, the work after which
// it gives up, and whether bound cliques of three and four cells are among
// its rules (the chains of more than ten steps take them).
struct TFollowRules {
  std::uint8_t limit = longestChain;
  TPar par = noPar;
  std::uint32_t workLimit = chainWorkLimit;
  bool boundCliques = false;
};

// Places digit d in empty cell c of the tables' board and follows, taking
// only steps whose chain has at most rules.limit steps, until no step is
// left, the step limit is reached, or no waiting step can lead to a shorter
// contradiction than the one found, or to one that beats par: as short as
// par's, it must be found within par's steps. work counts the steps carried
// out; false when it reached the work limit before the end.
bool follow(TFollowing& f, const TChainTables& tables, std::uint8_t c, std::uint8_t d, const TFollowRules& rules,
            std::uint32_t& work);

// The length of the chain of a step set.
int chainLength(const TStepSet& set);

// Calls visit(fact) for every fact that a rule needs.
template <typename TVisit>
void forEachPremise(const TChainTables& t, const TRule& rule, TVisit visit) {
  switch (rule.kind) {
    case rkSingleOption:
      for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
        if (e != rule.digit && (t.maskOf[rule.cell] & digitBit(e))) visit(factOf(rule.cell, e));
      break;
    case rkOnlyCell:
    case rkExclusion:
      for (std::uint8_t k = 0; k < t.size[rule.group]; ++k) {
        const std::uint8_t m = t.member[rule.group][k];
        if (m == rule.cell || (rule.kind == rkExclusion && hasCell(t.touching[rule.cell], m))) continue;
        visit(factOf(m, rule.digit));
      }
      break;
    case rkBoundClique:
      for (std::uint8_t k = 0; k < rule.size && k < followCliqueSize; ++k)
        for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
          if ((t.maskOf[rule.clique[k]] & ~rule.options[k]) & digitBit(e)) visit(factOf(rule.clique[k], e));
      break;
    default: {
      std::uint8_t cells[3] = {rule.cell, rule.other, 0}, count = 2;
      if (rule.kind == rkSubset) {
        count = 0;
        for (std::uint8_t k = 0; k < t.size[rule.group]; ++k)
          if (rule.pattern & (1u << k)) cells[count++] = t.member[rule.group][k];
      }
      for (std::uint8_t k = 0; k < count; ++k)
        for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
          if ((t.maskOf[cells[k]] & ~rule.mask) & digitBit(e)) visit(factOf(cells[k], e));
    }
  }
}

// Calls visit(fact) for every fact that the contradiction of a code needs:
// every option of a cell gone, or a digit gone from every member of a group.
template <typename TVisit>
void forEachEndPremise(const TChainTables& t, std::uint16_t code, TVisit visit) {
  if (code & ccMissingDigit) {
    const std::uint8_t g = std::uint8_t(code & 0xFF), d = lowestDigit(std::uint8_t(code >> 8));
    for (std::uint8_t k = 0; k < t.size[g]; ++k) visit(factOf(t.member[g][k], d));
  } else {
    const std::uint8_t c = std::uint8_t(code & 0xFF);
    for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
      if (t.maskOf[c] & digitBit(e)) visit(factOf(c, e));
  }
}
