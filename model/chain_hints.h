// The deeper hint finders: the bound subset, and the chain kinds (what-if,
// cell forcing, group forcing).
#pragma once

#include <cstdint>

#include "board.h"
#include "hint.h"
#include "solver.h"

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
