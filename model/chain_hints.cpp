// The chain kinds of the hint order: the what-if, cell forcing and group
// forcing. One search follows every option of every empty cell as an
// assumption (chain_follow.cpp); the what-if takes the assumption whose
// contradiction has the shortest chain, and both forcing kinds combine the
// followings of the options of a cell, or of the places of a digit in a
// group, that the search keeps.
#include "chain_hints.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board.h"
#include "chain.h"
#include "chain_follow.h"
#include "hint.h"
#include "hints.h"
#include "solver.h"

namespace {

// Where an assumption of a search stands.
enum class TAssumed : std::uint8_t {
  unfollowed,  // not followed yet
  deferred,    // a digit of the known solution, left out of the last pass
  aground,     // ran aground within its limit
  limited,     // took every step within its limit and found no contradiction
  cut,         // stopped before it had taken every step within its limit
  settled,     // took every step there was and found no contradiction: no limit changes that
};

// One assumption of a search: a digit of an empty cell, the limit it was
// followed with, what the following ended with, and where the facts it
// reached lie in the search's list.
struct TAssumption {
  std::uint8_t cell = 0, digit = 0;
  TAssumed state = TAssumed::unfollowed;
  std::uint8_t limit = 0;
  std::uint8_t length = 0;  // aground: its contradiction's chain; else limit + 1
  std::uint16_t steps = 0;  // aground: the steps carried out until the contradiction; limited: all it took
  std::uint16_t code = 0;
  TPar beyond = noPar;  // the following's first shortest contradiction beyond its limit
  std::uint32_t firstReached = 0, reachedCount = 0;
};

bool runsAground(const TAssumption& a) { return a.state == TAssumed::aground; }

// A fact that a following reached, or with placed a digit that it placed
// (the fact of that cell and digit), and the steps of its chain.
struct TReached {
  std::uint16_t fact;
  std::uint8_t length;
  bool placed;
};

constexpr unsigned reachedKeys = factLimit * 2;
unsigned keyOf(const TReached& r) { return r.fact * 2u + (r.placed ? 1u : 0u); }

struct TChainSearch {
  TChainTables tables;
  TFollowing following;
  std::uint32_t work;
  std::vector<TAssumption> assumptions;  // by cell, then digit
  // The assumptions in the order in which they are followed: those of
  // cells with more options first, which as measured run aground soonest,
  // so that the others are followed only as far as they could beat them.
  std::vector<std::uint16_t> order;
  std::uint16_t firstOf[maxCells + 1];  // by cell: its first assumption
  std::vector<TReached> reached;
  // A unique solution that the board agrees with, or none: its digits
  // never run aground, so the what-if need not follow them.
  const TSolution* known;
  // Whether the followings take bound cliques of three and four cells:
  // those of chains of more than ten steps do.
  bool boundCliques;
  // Scratch of commonConclusion, all 0 between calls: by branch and fact,
  // the length of the fact's chain in that branch plus one.
  std::uint8_t lengthIn[maxChainBranches][reachedKeys];
};

bool startSearch(const TBoard& b, TChainSearch& s, const TSolution* known = nullptr) {
  if (!buildChainTables(b, s.tables)) return false;
  s.known = known;
  s.boundCliques = false;
  s.work = 0;
  s.assumptions.clear();
  for (std::uint8_t a = 1; a <= s.tables.n; ++a) {
    s.firstOf[a] = std::uint16_t(s.assumptions.size());
    if (s.tables.digit[a] != 0) continue;
    for (std::uint8_t d = 1; d <= maxGroupSize; ++d)
      if (s.tables.options[a] & digitBit(d)) s.assumptions.push_back(TAssumption{.cell = a, .digit = d});
  }
  s.order.clear();
  for (std::uint8_t options = maxGroupSize; options >= 1; --options)
    for (std::size_t i = 0; i < s.assumptions.size(); ++i)
      if (countDigits(s.tables.options[s.assumptions[i].cell]) == options) s.order.push_back(std::uint16_t(i));
  return true;
}

// Keeps what the following of an assumption reached with chains short
// enough to serve as a branch of a forcing step within its limit: with the
// other branch and one step for each, two more.
void keepReached(TChainSearch& s, TAssumption& a) {
  const TFollowing& f = s.following;
  a.firstReached = std::uint32_t(s.reached.size());
  for (std::uint16_t k = 0; k < f.removedCount; ++k) {
    const std::uint16_t fact = f.removed[k], step = f.stepOf[fact];
    const std::uint8_t length = step == 0 ? 0 : f.step[step].length;
    if (length + 2 <= f.limit) s.reached.push_back(TReached{.fact = fact, .length = length, .placed = false});
  }
  for (std::uint16_t step = 1; step <= f.steps; ++step) {
    const TRule& rule = f.step[step];
    if ((rule.kind == rkSingleOption || rule.kind == rkOnlyCell) && rule.length + 2 <= f.limit)
      s.reached.push_back(TReached{.fact = factOf(rule.cell, rule.digit), .length = rule.length, .placed = true});
  }
  a.reachedCount = std::uint32_t(s.reached.size() - a.firstReached);
}

// Whether assumption a runs aground with a shorter chain than b, or as
// short after fewer steps.
bool shorterWhatIf(const TAssumption& a, const TAssumption& b) {
  if (a.length != b.length) return a.length < b.length;
  if (a.steps != b.steps) return a.steps < b.steps;
  return a.cell != b.cell ? a.cell < b.cell : a.digit < b.digit;
}

// Follows an assumption with chains of up to limit steps and keeps how it
// ends; false when the search runs out of work.
bool followOne(TChainSearch& s, TAssumption& a, std::uint8_t limit, bool keep, TPar par = noPar) {
  const TFollowing& f = s.following;
  const TFollowRules rules = {.limit = limit, .par = par, .boundCliques = s.boundCliques};
  if (!follow(s.following, s.tables, a.cell, a.digit, rules, s.work)) return false;
  a.limit = limit;
  a.length = f.end.length;
  a.code = f.end.code;
  a.beyond = f.beyond;
  if (f.end.length <= limit) {
    a.state = TAssumed::aground;
    a.steps = f.end.steps;
  } else {
    a.state = f.followed == TFollowed::all       ? TAssumed::settled
              : f.followed == TFollowed::limited ? TAssumed::limited
                                                 : TAssumed::cut;
    a.steps = f.steps;
  }
  a.reachedCount = 0;
  if (keep) keepReached(s, a);
  return true;
}

// Whether assumption a, followed before as far as its limit allowed, cannot
// beat the best what-if: followed further it takes the same steps up to
// there and finds the same first shortest contradiction beyond it, and
// every other one has a longer chain than that limit, after more steps.
bool cannotBeat(const TAssumption& a, const TAssumption& best) {
  if (a.state != TAssumed::limited) return false;
  TAssumption found = a;
  found.length = a.beyond.length;
  found.steps = a.beyond.steps;
  if (shorterWhatIf(found, best)) return false;
  found.length = std::uint8_t(a.limit + 1);
  found.steps = std::uint16_t(a.steps + 1);
  return found.length > best.length || (found.length == best.length && found.steps > best.steps);
}

// How a pass over all assumptions goes on once one runs aground: whether
// the others are followed only as far as they could still beat it, and
// whether what they reach is still kept.
struct TPass {
  bool prune;
  bool keepAll;
};

// Follows every assumption with chains of up to limit steps, in the
// search's order, but for those that ended without a contradiction before
// any limit held them back, and for digits of the known solution, which are
// deferred.
// Returns the index of the best what-if, -1 when none runs aground;
// complete turns false when the search runs out of work.
int followAll(TChainSearch& s, std::uint8_t limit, TPass pass, bool& complete) {
  int best = -1;
  std::uint8_t bound = limit;
  for (std::size_t k = 0; k < s.order.size() && complete; ++k) {
    const std::size_t i = s.order[k];
    TAssumption& a = s.assumptions[i];
    if (a.state == TAssumed::settled) continue;
    if (s.known != nullptr && s.known->digit[a.cell] == a.digit) {
      a = TAssumption{.cell = a.cell,
                      .digit = a.digit,
                      .state = TAssumed::deferred,
                      .limit = limit,
                      .length = std::uint8_t(limit + 1)};
      continue;
    }
    TPar par = noPar;
    if (pass.prune && best >= 0) {
      if (cannotBeat(a, s.assumptions[std::size_t(best)])) continue;
      par = TPar{.length = s.assumptions[std::size_t(best)].length, .steps = s.assumptions[std::size_t(best)].steps};
    }
    complete = followOne(s, a, bound, pass.keepAll || best < 0, par);
    if (complete && runsAground(a) && (best < 0 || shorterWhatIf(a, s.assumptions[std::size_t(best)]))) {
      best = int(i);
      if (pass.prune) bound = a.length;
    }
  }
  return complete ? best : -1;
}

// Follows the digits of the known solution that the last pass left out,
// keeping what they reach, for the forcing kinds; false when the search
// runs out of work.
bool followDeferred(TChainSearch& s, std::uint8_t limit) {
  for (TAssumption& a : s.assumptions)
    if (a.state == TAssumed::deferred && !followOne(s, a, limit, true)) return false;
  return true;
}

THintKind shownKind(std::uint8_t ruleKind) {
  switch (ruleKind) {
    case rkSingleOption: return hkSingleOption;
    case rkOnlyCell: return hkOnlyCell;
    case rkExclusion: return hkExclusion;
    case rkSubset: return hkSubset;
    default: return hkBoundSubset;
  }
}

// Adds digit e of cell c to a step's list of options taken away.
void addRemoved(TChainStep& step, std::uint8_t c, std::uint8_t e) {
  for (std::uint8_t k = 0; k < step.removedCount; ++k)
    if (step.removed[k].cell == c) {
      step.removed[k].removeMask |= digitBit(e);
      return;
    }
  if (step.removedCount < maxStepRemovals)
    step.removed[step.removedCount++] = TOptionMark{.cell = c, .reasonMask = 0, .removeMask = digitBit(e)};
}

// A rule as a step of a chain: its kind, the digit it places, and the cells
// whose options make a subset or a bound pair.
TChainStep stepOf(const TChainTables& t, const TRule& rule) {
  TChainStep step = {};
  step.kind = shownKind(rule.kind);
  if (rule.kind == rkSingleOption || rule.kind == rkOnlyCell)
    step.placed = TDigitHint{.cell = rule.cell, .digit = rule.digit};
  if (rule.kind == rkBoundPair) {
    step.cells[0] = std::min(rule.cell, rule.other);
    step.cells[1] = std::max(rule.cell, rule.other);
    step.cellCount = 2;
  }
  if (rule.kind == rkBoundClique) {
    step.cellCount = std::min(rule.size, maxStepCells);
    std::copy(rule.clique, rule.clique + step.cellCount, step.cells);
    std::sort(step.cells, step.cells + step.cellCount);
  }
  if (rule.kind == rkSubset) {
    // Members in increasing number: a group's member list is in that order.
    for (std::uint8_t k = 0; k < t.size[rule.group] && step.cellCount < maxStepCells; ++k)
      if ((rule.pattern >> k) & 1u) step.cells[step.cellCount++] = t.member[rule.group][k];
  }
  return step;
}

// The options that the facts from index first to last of a following take
// away and that the chain needs (needed, by fact), into a step's list; none
// in the cell that the step fills.
void takeRemoved(const TFollowing& f, std::uint16_t first, std::uint16_t last, const bool* needed, TChainStep& step) {
  for (std::uint16_t k = first; k < last; ++k) {
    const std::uint16_t fact = f.removed[k];
    if (needed[fact] && factCell(fact) != step.placed.cell) addRemoved(step, factCell(fact), factDigit(fact));
  }
}

// The steps of a chain in the order in which they were carried out, after
// the assumption of digit d in cell c, each with the options it takes away
// that a step of the chain or the end needs (needed, by fact).
void takeSteps(const TFollowing& f, std::uint8_t c, std::uint8_t d, const TStepSet& chain, const bool* needed,
               TChainBranch& branch) {
  branch.assumed = TDigitHint{.cell = c, .digit = d};
  branch.steps.clear();
  TChainStep assumption = {};
  assumption.placed = branch.assumed;
  takeRemoved(f, f.firstRemoved[0], f.firstRemoved[1], needed, assumption);
  branch.steps.push_back(assumption);
  for (std::uint16_t s = 1; s <= f.steps; ++s) {
    if (((chain.word[s >> 6] >> (s & 63)) & 1u) == 0) continue;
    TChainStep step = stepOf(*f.tables, f.step[s]);
    takeRemoved(f, f.firstRemoved[s], f.firstRemoved[s + 1], needed, step);
    branch.steps.push_back(step);
  }
}

// The facts that the steps of a chain need, and the end's.
template <typename TEnd>
void markNeeded(const TFollowing& f, const TStepSet& chain, TEnd forEachEndFact, bool* needed) {
  for (std::uint16_t s = 1; s <= f.steps; ++s)
    if ((chain.word[s >> 6] >> (s & 63)) & 1u)
      forEachPremise(*f.tables, f.step[s], [&](std::uint16_t fact) { needed[fact] = true; });
  forEachEndFact([&](std::uint16_t fact) { needed[fact] = true; });
}

// The branch of a following that ran aground, up to its contradiction.
void takeContradiction(const TFollowing& f, std::uint8_t c, std::uint8_t d, TChainBranch& branch) {
  bool needed[factLimit] = {};
  markNeeded(
      f, f.end.chain, [&](auto mark) { forEachEndPremise(*f.tables, f.end.code, mark); }, needed);
  branch.contradiction = f.end.code;
  takeSteps(f, c, d, f.end.chain, needed, branch);
}

// The step of a following that placed the conclusion's digit, or took it
// away; -1 when it did not, or with too long a chain to serve a forcing
// step (as keepReached keeps them).
int concludingStep(const TFollowing& f, TDigitHint conclusion, bool places) {
  int step = -1;
  if (!places && (f.options[conclusion.cell] & digitBit(conclusion.digit)) == 0)
    step = f.stepOf[factOf(conclusion.cell, conclusion.digit)];
  for (std::uint16_t s = 1; places && s <= f.steps; ++s)
    if ((f.step[s].kind == rkSingleOption || f.step[s].kind == rkOnlyCell) && f.step[s].cell == conclusion.cell)
      step = s;
  if (step > 0 && f.step[step].length + 2 > f.limit) step = -1;
  return step;
}

// The branch of a following that reached a conclusion, up to the step that
// placed its digit or took it away.
void takeConclusion(const TFollowing& f, std::uint8_t c, std::uint8_t d, TDigitHint conclusion, bool places,
                    TChainBranch& branch) {
  const TStepSet& chain = f.chain[concludingStep(f, conclusion, places)];
  bool needed[factLimit] = {};
  markNeeded(
      f, chain,
      [&](auto mark) {
        if (!places) mark(factOf(conclusion.cell, conclusion.digit));
      },
      needed);
  branch.contradiction = 0;
  takeSteps(f, c, d, chain, needed, branch);
}

// The what-if of an assumption that runs aground as a step: the following
// is done again, as it was, to take its chain.
THint whatIfHint(TChainSearch& s, const TAssumption& a) {
  std::uint32_t work = 0;
  follow(s.following, s.tables, a.cell, a.digit, TFollowRules{.limit = a.limit, .boundCliques = s.boundCliques}, work);
  THint hint = {};
  hint.kind = hkWhatIf;
  hint.digit = TDigitHint{.cell = a.cell, .digit = a.digit};
  TChain& chain = hint.chain;
  takeContradiction(s.following, a.cell, a.digit, chain.branch[0]);
  chain.branches = 1;
  chain.length = std::uint8_t(stepsAfter(chain.branch[0]));
  chain.conclusion = hint.digit;
  chain.places = false;
  hint.whatIf = TWhatIfHint{.cell = a.cell, .digit = a.digit, .steps = chain.length, .code = a.code};
  return hint;
}

// A forcing step found: its kind, its chain's length, its branches (by
// assumption) and the conclusion they share.
struct TForcing {
  THintKind kind;
  std::uint8_t length;
  std::uint8_t branches;
  std::uint16_t branch[maxChainBranches];
  TDigitHint conclusion;
  bool places;
};

THint forcingHint(TChainSearch& s, const TForcing& found) {
  THint hint = {};
  hint.kind = found.kind;
  hint.digit = found.conclusion;
  TChain& chain = hint.chain;
  chain.branches = found.branches;
  chain.conclusion = found.conclusion;
  chain.places = found.places;
  chain.length = found.branches;
  for (std::uint8_t k = 0; k < found.branches; ++k) {
    const TAssumption& a = s.assumptions[found.branch[k]];
    std::uint32_t work = 0;
    follow(s.following, s.tables, a.cell, a.digit, TFollowRules{.limit = a.limit, .boundCliques = s.boundCliques},
           work);
    if (concludingStep(s.following, found.conclusion, found.places) < 0)
      takeContradiction(s.following, a.cell, a.digit, chain.branch[k]);
    else
      takeConclusion(s.following, a.cell, a.digit, found.conclusion, found.places, chain.branch[k]);
    chain.length = std::uint8_t(chain.length + stepsAfter(chain.branch[k]));
  }
  return hint;
}

// A conclusion and the steps of its chain over all branches: a digit placed
// comes before a digit taken away of the same length, then the lower cell,
// then the lower digit.
struct TConclusion {
  std::uint8_t length;
  TDigitHint digit;
  bool places;
};

bool betterConclusion(const TConclusion& a, const TConclusion& b) {
  if (a.length != b.length) return a.length < b.length;
  if (a.places != b.places) return a.places;
  if (a.digit.cell != b.digit.cell) return a.digit.cell < b.digit.cell;
  return a.digit.digit < b.digit.digit;
}

// Marks (on) or clears what the following of assumption a reached in
// lengthIn[k].
void markReached(TChainSearch& s, const TAssumption& a, std::uint8_t k, bool on) {
  for (std::uint32_t j = 0; j < a.reachedCount; ++j) {
    const TReached& r = s.reached[a.firstReached + j];
    s.lengthIn[k][keyOf(r)] = on ? std::uint8_t(r.length + 1) : 0;
  }
}

// The steps that branch k needs to reach a fact (key): its chain there, or
// for a branch that runs aground and did not reach it the contradiction's;
// -1 when it does neither.
int branchLength(const TChainSearch& s, const TAssumption& a, std::uint8_t k, unsigned key) {
  if (s.lengthIn[k][key] != 0) return s.lengthIn[k][key] - 1;
  return runsAground(a) ? a.length : -1;
}

// The best conclusion that every branch reaches in a cell outside excluded,
// with all branches' chains and one for each branch at most limit steps,
// among the facts of the first branch that does not run aground; false when
// none fits, or every branch runs aground.
bool commonConclusion(TChainSearch& s, const std::uint16_t* branch, std::uint8_t k, const TCellSet& excluded,
                      std::uint8_t limit, TConclusion& best) {
  int first = -1;
  for (std::uint8_t i = 0; i < k; ++i) {
    markReached(s, s.assumptions[branch[i]], i, true);
    if (first < 0 && !runsAground(s.assumptions[branch[i]])) first = i;
  }
  bool found = false;
  const TAssumption& a = s.assumptions[branch[first < 0 ? 0 : first]];
  for (std::uint32_t j = 0; first >= 0 && j < a.reachedCount; ++j) {
    const TReached& r = s.reached[a.firstReached + j];
    if (hasCell(excluded, factCell(r.fact))) continue;
    int length = k;
    for (std::uint8_t i = 0; i < k && length <= limit; ++i) {
      const int part = branchLength(s, s.assumptions[branch[i]], i, keyOf(r));
      length = part < 0 ? limit + 1 : length + part;
    }
    const TConclusion c = {.length = std::uint8_t(length),
                           .digit = TDigitHint{.cell = factCell(r.fact), .digit = factDigit(r.fact)},
                           .places = r.placed};
    if (length <= limit && (!found || betterConclusion(c, best))) {
      best = c;
      found = true;
    }
  }
  for (std::uint8_t i = 0; i < k; ++i) markReached(s, s.assumptions[branch[i]], i, false);
  return found;
}

// Keeps the forcing step of these branches when it is shorter than the best
// so far, which wins ties.
void consider(TChainSearch& s, THintKind kind, const std::uint16_t* branch, std::uint8_t k, const TCellSet& excluded,
              std::uint8_t limit, TForcing& best) {
  TConclusion c = {};
  if (!commonConclusion(s, branch, k, excluded, limit, c) || c.length >= best.length) return;
  best = TForcing{
      .kind = kind, .length = c.length, .branches = k, .branch = {}, .conclusion = c.digit, .places = c.places};
  for (std::uint8_t i = 0; i < k; ++i) best.branch[i] = branch[i];
}

// The assumption of digit d in cell c.
std::uint16_t assumptionOf(const TChainSearch& s, std::uint8_t c, std::uint8_t d) {
  return std::uint16_t(s.firstOf[c] + countDigits(std::uint8_t(s.tables.options[c] & (digitBit(d) - 1))));
}

// Cell forcing: the empty cells with two or three options, in increasing
// number, each option a branch; the conclusion lies in another cell.
void cellForcing(TChainSearch& s, std::uint8_t limit, TForcing& best) {
  for (std::uint8_t c = 1; c <= s.tables.n; ++c) {
    const std::uint8_t k = countDigits(s.tables.options[c]);
    if (s.tables.digit[c] != 0 || k < 2 || k > maxChainBranches) continue;
    std::uint16_t branch[maxChainBranches];
    for (std::uint8_t i = 0; i < k; ++i) branch[i] = std::uint16_t(s.firstOf[c] + i);
    TCellSet excluded = {};
    addCell(excluded, c);
    consider(s, hkCellForcing, branch, k, excluded, limit, best);
  }
}

// Group forcing: in increasing group number and digit, a digit not yet
// placed in the group that two or three members have, each a branch; the
// conclusion lies in none of them.
void groupForcing(TChainSearch& s, std::uint8_t limit, TForcing& best) {
  const TChainTables& t = s.tables;
  for (std::uint8_t g = 1; g <= t.groups; ++g) {
    for (std::uint8_t d = 1; d <= t.size[g]; ++d) {
      std::uint16_t branch[maxGroupSize];
      std::uint8_t k = 0;
      TCellSet places = {};
      bool placed = false;
      for (std::uint8_t j = 0; j < t.size[g]; ++j) {
        const std::uint8_t m = t.member[g][j];
        placed = placed || t.digit[m] == d;
        if (t.digit[m] != 0 || (t.options[m] & digitBit(d)) == 0) continue;
        branch[k++] = assumptionOf(s, m, d);
        addCell(places, m);
      }
      if (!placed && k >= 2 && k <= maxChainBranches) consider(s, hkGroupForcing, branch, k, places, limit, best);
    }
  }
}

// The forcing step with the shortest chain of at most limit steps: cell
// forcing before group forcing among equals.
bool bestForcing(TChainSearch& s, std::uint8_t limit, TForcing& best) {
  best = TForcing{};
  best.length = std::uint8_t(limit + 1);
  cellForcing(s, limit, best);
  groupForcing(s, limit, best);
  return best.length <= limit;
}

std::uint8_t chainLimit(std::uint8_t maxLength) { return std::min(maxLength, longestChain); }

// How a part of the search for a chain step ended.
enum class TFound : std::uint8_t { step, none, outOfWork };

// Puts the assumptions that ran aground beyond the last pass's limit first,
// the shortest contradiction first: one of them is likely the best, and the
// others are then followed only as far as they could beat it.
void shortestBeyondFirst(TChainSearch& s) {
  std::stable_sort(s.order.begin(), s.order.end(), [&](std::uint16_t i, std::uint16_t j) {
    return s.assumptions[i].beyond.length < s.assumptions[j].beyond.length;
  });
}

// The tiers of at most ten steps. The first pass finds most steps, and once
// a what-if is found follows the rest only as far as they could beat it.
// The second follows every assumption as far as the longest chain of the
// tiers and keeps what they reach: the best what-if up to a limit is the
// best of that pass when its chain is no longer, and every forcing step that
// can come before it is built from facts with shorter chains than that,
// which the pass kept.
TFound shortChains(TChainSearch& s, THint& hint) {
  int best = -1;
  for (std::size_t tier = 0; tier < std::size(chainTiers); ++tier) {
    const std::uint8_t limit = chainTiers[tier], passLimit = tier == 0 ? limit : shortChainLength;
    if (tier == 1) shortestBeyondFirst(s);
    if (tier <= 1) {
      bool complete = true;
      best = followAll(s, passLimit, TPass{.prune = true, .keepAll = tier != 0}, complete);
      if (!complete) return TFound::outOfWork;
    }
    if (best >= 0 && s.assumptions[std::size_t(best)].length <= limit) {
      hint = whatIfHint(s, s.assumptions[std::size_t(best)]);
      return TFound::step;
    }
    TForcing found;
    if (!followDeferred(s, passLimit)) return TFound::outOfWork;
    if (bestForcing(s, limit, found)) {
      hint = forcingHint(s, found);
      return TFound::step;
    }
  }
  return TFound::none;
}

// Chains of more than ten steps, where the tiers found nothing: the what-if
// with the shortest chain of any length; where no option runs aground at
// all, the forcing step with the shortest chain. Their followings take
// bound cliques of three and four cells too, so nothing that the tiers'
// followings found without them holds for these: every assumption is
// followed afresh.
TFound longChains(TChainSearch& s, THint& hint) {
  shortestBeyondFirst(s);
  s.boundCliques = true;
  for (TAssumption& a : s.assumptions)
    if (a.state != TAssumed::deferred) a.state = TAssumed::unfollowed;
  bool complete = true;
  const int best = followAll(s, longestChain, TPass{.prune = true, .keepAll = false}, complete);
  if (!complete) return TFound::outOfWork;
  if (best >= 0) {
    hint = whatIfHint(s, s.assumptions[std::size_t(best)]);
    return TFound::step;
  }
  TForcing found;
  if (!followDeferred(s, longestChain)) return TFound::outOfWork;
  if (!bestForcing(s, longestChain, found)) return TFound::none;
  hint = forcingHint(s, found);
  return TFound::step;
}

}  // namespace

bool findWhatIf(const TBoard& b, std::uint8_t maxLength, THint& hint) {
  const auto s = std::make_unique<TChainSearch>();
  if (!startSearch(b, *s)) return false;
  bool complete = true;
  const int best = followAll(*s, chainLimit(maxLength), TPass{.prune = true, .keepAll = false}, complete);
  if (best < 0) return false;
  hint = whatIfHint(*s, s->assumptions[std::size_t(best)]);
  return true;
}

bool findWhatIfOf(const TBoard& b, std::uint8_t c, std::uint8_t d, std::uint8_t maxLength, THint& hint,
                  std::uint16_t& followed) {
  const auto s = std::make_unique<TChainSearch>();
  if (!startSearch(b, *s)) return false;
  for (TAssumption& a : s->assumptions) {
    if (a.cell != c || a.digit != d) continue;
    if (!followOne(*s, a, chainLimit(maxLength), false) || !runsAground(a)) return false;
    followed = a.steps;
    hint = whatIfHint(*s, a);
    return true;
  }
  return false;
}

bool findForcing(const TBoard& b, std::uint8_t maxLength, THint& hint) {
  const auto s = std::make_unique<TChainSearch>();
  if (!startSearch(b, *s)) return false;
  bool complete = true;
  followAll(*s, chainLimit(maxLength), TPass{.prune = false, .keepAll = true}, complete);
  TForcing found;
  if (!complete || !bestForcing(*s, chainLimit(maxLength), found)) return false;
  hint = forcingHint(*s, found);
  return true;
}

bool findChainHint(const TBoard& b, THint& hint, const TSolution* known, bool longChainsToo) {
  const auto s = std::make_unique<TChainSearch>();
  if (!startSearch(b, *s, known)) return false;
  const TFound found = shortChains(*s, hint);
  if (found != TFound::none || !longChainsToo) return found == TFound::step;
  return longChains(*s, hint) == TFound::step;
}
