// Following an assumption with the steps it needs (see chain_follow.h).
#include "chain_follow.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

TCellSet without(const TCellSet& a, const TCellSet& b) {
  return TCellSet{{a.word[0] & ~b.word[0], a.word[1] & ~b.word[1], a.word[2] & ~b.word[2]}};
}

bool isEmpty(const TCellSet& set) { return (set.word[0] | set.word[1] | set.word[2]) == 0; }

void dropCell(TCellSet& set, unsigned cell) { set.word[cell >> 6] &= ~(std::uint64_t(1) << (cell & 63)); }

// Adds the steps of set to into; the words from words on are 0 in set.
void addSteps(TStepSet& into, const TStepSet& set, unsigned words) {
  for (unsigned w = 0; w < words; ++w) into.word[w] |= set.word[w];
}

// The words of a step set that the steps of a following so far can fill.
unsigned usedWords(const TFollowing& f) { return (f.steps >> 6) + 1u; }

// The group tables of a board as the tables keep them; false when they do
// not agree with the cells (groupTablesAgree).
bool takeGroups(const TBoard& b, TChainTables& t) {
  if (!groupTablesAgree(b)) return false;
  t.groups = b.groupCount;
  for (std::uint8_t a = 1; a <= t.n; ++a) {
    t.groupOf[a] = b.cells[a].group;
    addCell(t.groupCells[t.groupOf[a]], a);
  }
  for (std::uint8_t g = 1; g <= b.groupCount; ++g) {
    t.size[g] = b.groupSize[g];
    for (std::uint8_t k = 0; k < t.size[g]; ++k) {
      const std::uint8_t m = b.groupMembers[k + 1][g];
      t.member[g][k] = m;
      t.position[m] = k;
    }
  }
  for (std::uint8_t a = 1; a <= t.n; ++a) t.maskOf[a] = fullMask[t.size[t.groupOf[a]]];
  return true;
}

// Every digit within its group's size, a placed digit its cell's only
// option, and no option outside the group's digits.
bool takeCells(const TBoard& b, TChainTables& t) {
  for (std::uint8_t a = 1; a <= t.n; ++a) {
    const TCell& cell = b.cells[a];
    if ((cell.options & ~t.maskOf[a]) != 0) return false;
    if (cell.digit != 0 && ((digitBit(cell.digit) & t.maskOf[a]) == 0 || cell.options != digitBit(cell.digit)))
      return false;
    t.options[a] = cell.options;
    t.digit[a] = cell.digit;
    for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
      if (cell.digit == 0 && (cell.options & digitBit(e))) addCell(t.having[e], a);
  }
  return true;
}

void takeTouching(const TBoard& b, TChainTables& t) {
  for (std::uint8_t a = 1; a <= t.n; ++a)
    forEachTouchingCell(b.width, t.n, a, [&](std::uint8_t other) { addCell(t.touching[a], other); });
}

}  // namespace

bool buildChainTables(const TBoard& b, TChainTables& tables) {
  std::memset(&tables, 0, sizeof tables);
  if (b.width < minWidth || b.width > maxWidth || b.height < minHeight || b.height > maxHeight) return false;
  tables.n = boardCells(b);
  if (!takeGroups(b, tables) || !takeCells(b, tables)) return false;
  takeTouching(b, tables);
  buildBoundCells(b, tables.bound);
  return true;
}

namespace {

// The set bits of a word. Written out, as the machines the program is built
// for need not have an instruction for it, and the library's call costs a
// quarter of a following.
int bitCount(std::uint64_t w) {
  w -= (w >> 1) & 0x5555555555555555u;
  w = (w & 0x3333333333333333u) + ((w >> 2) & 0x3333333333333333u);
  w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return int((w * 0x0101010101010101u) >> 56);
}

// The steps in the first words of a set.
int chainLength(const TStepSet& set, unsigned words) {
  int count = 0;
  for (unsigned w = 0; w < words; ++w)
    if (set.word[w] != 0) count += bitCount(set.word[w]);
  return count;
}

}  // namespace

int chainLength(const TStepSet& set) { return chainLength(set, unsigned(std::size(set.word))); }

namespace {

// The steps that the facts a rule needs were made by, with theirs.
TStepSet premiseSteps(const TFollowing& f, const TRule& rule) {
  TStepSet set = {};
  const unsigned words = usedWords(f);
  forEachPremise(*f.tables, rule, [&](std::uint16_t fact) { addSteps(set, f.chain[f.stepOf[fact]], words); });
  return set;
}

// Notes how far a following went: a later note can only say it went less
// far.
void noteFollowed(TFollowing& f, TFollowed followed) { f.followed = std::max(f.followed, followed); }

// Puts a rule found to wait with the length of its chain, and the steps of
// that chain, unless that is over the limit or no shorter than the
// contradiction found.
void await(TFollowing& f, TRule rule) {
  const unsigned words = usedWords(f);
  const TStepSet set = premiseSteps(f, rule);
  rule.length = std::uint8_t(std::min(chainLength(set, words) + 1, 255));
  if (rule.length > f.limit) {
    noteFollowed(f, TFollowed::limited);
    return;
  }
  if (f.waitingCount == followWaitingLimit) {
    noteFollowed(f, TFollowed::cut);
    return;
  }
  if (rule.length >= f.end.length) return;
  const std::uint16_t k = ++f.waitingCount;
  rule.next = 0;
  rule.words = std::uint8_t(words);
  f.waiting[k] = rule;
  for (unsigned w = 0; w < words; ++w) f.waitingChain[k].word[w] = set.word[w];
  if (f.tail[rule.length] != 0)
    f.waiting[f.tail[rule.length]].next = k;
  else
    f.head[rule.length] = k;
  f.tail[rule.length] = k;
  f.shortest = std::min(f.shortest, rule.length);
}

void noteContradiction(TFollowing& f, std::uint16_t code) {
  TStepSet set = {};
  const unsigned words = usedWords(f);
  forEachEndPremise(*f.tables, code, [&](std::uint16_t fact) { addSteps(set, f.chain[f.stepOf[fact]], words); });
  const int length = std::min(chainLength(set, words), 255);
  if (length > f.limit) {
    noteFollowed(f, TFollowed::limited);
    if (length < f.beyond.length) f.beyond = TPar{.length = std::uint8_t(length), .steps = f.steps};
    return;
  }
  if (length >= f.end.length) return;
  f.end = TFollowEnd{.length = std::uint8_t(length), .steps = f.steps, .code = code, .chain = set};
}

// The subset of group g of the members in pattern (bit k for position k),
// when their options together hold just as many digits, none of those that
// cell c lost in this step among them (else the subset was there before as
// far as c goes), and another member has one of them.
void awaitSubset(TFollowing& f, std::uint8_t g, unsigned pattern, int members, std::uint8_t lost) {
  const TChainTables& t = *f.tables;
  std::uint8_t inside = 0, outside = 0;
  for (std::uint8_t k = 0; k < t.size[g]; ++k) {
    const std::uint8_t m = t.member[g][k];
    if ((pattern >> k) & 1u)
      inside |= f.options[m];
    else if (f.digit[m] == 0)
      outside |= f.options[m];
  }
  if (countDigits(inside) == members && (inside & lost) == 0 && (inside & outside) != 0)
    await(f, TRule{.kind = rkSubset, .group = g, .mask = inside, .pattern = std::uint8_t(pattern)});
}

// The subsets of group g (four or five cells) that cell c, at position at,
// forms with one other member, or in a group of five with two, every member
// empty with two or more options, now that c lost the digits of lost. Only
// members whose options together with c's are few enough are looked at
// closer.
void awaitSubsets(TFollowing& f, std::uint8_t g, std::uint8_t at, std::uint8_t lost) {
  const TChainTables& t = *f.tables;
  const std::uint8_t s = t.size[g], mine = f.options[t.member[g][at]];
  if (countDigits(mine) > 3) return;
  std::uint8_t with[maxGroupSize];  // by position: c's options and the member's together
  unsigned open = 0;                // positions of the other empty members with two or three options
  for (std::uint8_t k = 0; k < s; ++k) {
    const std::uint8_t m = t.member[g][k], count = countDigits(f.options[m]);
    with[k] = mine | f.options[m];
    if (k != at && f.digit[m] == 0 && count >= 2 && count <= 3 && countDigits(with[k]) <= 3) open |= 1u << k;
  }
  for (unsigned y = 0; y < s; ++y) {
    if (((open >> y) & 1u) == 0) continue;
    if (countDigits(with[y]) == 2) awaitSubset(f, g, (1u << at) | (1u << y), 2, lost);
    for (unsigned z = y + 1; s == 5 && z < s; ++z)
      if (((open >> z) & 1u) && countDigits(with[y] | with[z]) == 3)
        awaitSubset(f, g, (1u << at) | (1u << y) | (1u << z), 3, lost);
  }
}

// The bound pairs that cell c, now down to two options, forms with the
// cells bound to it that hold the same two, when some cell bound to both
// has one of them.
void awaitBoundPairs(TFollowing& f, std::uint8_t c) {
  const TChainTables& t = *f.tables;
  const std::uint8_t pair = f.options[c];
  forEachCell(t.bound.bound[c], [&](std::uint8_t y) {
    if (f.digit[y] != 0 || f.options[y] != pair) return true;
    const TCellSet both = t.bound.bound[c] & t.bound.bound[y];
    bool losers = false;
    for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
      if ((pair & digitBit(e)) && !isEmpty(f.having[e] & both)) losers = true;
    if (losers) await(f, TRule{.kind = rkBoundPair, .cell = c, .other = y, .mask = pair});
    return true;
  });
}

// The cells that a bound clique takes digit e from: those outside it that
// have e and are bound to every cell of it that had e when it began to wait.
TCellSet cliqueLosers(const TFollowing& f, const TRule& rule, std::uint8_t e) {
  const TChainTables& t = *f.tables;
  TCellSet losers = f.having[e];
  for (std::uint8_t k = 0; k < rule.size && k < followCliqueSize; ++k) {
    if (rule.options[k] & digitBit(e)) losers = losers & t.bound.bound[rule.clique[k]];
    dropCell(losers, rule.clique[k]);
  }
  return losers;
}

bool openForClique(const TFollowing& f, std::uint8_t x) {
  const int count = countDigits(f.options[x]);
  return f.digit[x] == 0 && count >= 2 && count <= followCliqueSize;
}

// The clique rule of the cells of rule.clique so far, when it holds as many
// digits as cells and takes some digit from a cell.
void awaitClique(TFollowing& f, TRule rule, std::uint8_t together) {
  rule.kind = rkBoundClique;
  rule.cell = rule.clique[0];
  rule.mask = together;
  for (std::uint8_t k = 0; k < rule.size; ++k) rule.options[k] = f.options[rule.clique[k]];
  for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
    if ((together & digitBit(e)) && !isEmpty(cliqueLosers(f, rule, e))) {
      await(f, rule);
      return;
    }
}

// Grows the clique of rule.clique (size cells so far, holding the digits of
// together) by each candidate in turn, a cell bound to all of them, and
// takes the cliques of three and four cells that hold as many digits. (A
// clique that held these digits before may take more now: which of its
// cells have a digit decides where the digit goes.)
void growClique(TFollowing& f, TRule& rule, std::uint8_t together, const TCellSet& candidates) {
  const TChainTables& t = *f.tables;
  forEachCell(candidates, [&](std::uint8_t y) {
    const std::uint8_t u = together | f.options[y];
    if (!openForClique(f, y) || countDigits(u) > followCliqueSize) return true;
    const std::uint8_t size = rule.size;
    rule.clique[rule.size++] = y;
    if (rule.size >= 3 && countDigits(u) == rule.size) awaitClique(f, rule, u);
    if (rule.size < followCliqueSize) growClique(f, rule, u, above(candidates & t.bound.bound[y], y));
    rule.size = size;
    return true;
  });
}

// The bound cliques of three and four cells that cell c, now down to at
// most four options, forms with cells bound to it and to each other, empty
// with two to four options, that hold as many digits as cells.
void awaitBoundCliques(TFollowing& f, std::uint8_t c) {
  TRule rule;
  rule.clique[0] = c;
  rule.size = 1;
  growClique(f, rule, f.options[c], f.tables->bound.bound[c]);
}

// What cell c's losing the digits of lost brings about in the cell itself.
void afterCellLost(TFollowing& f, std::uint8_t c, std::uint8_t lost) {
  if (f.digit[c] != 0) return;
  const int count = countDigits(f.options[c]);
  if (count == 0) {
    noteContradiction(f, std::uint16_t(ccNoOptions + c));
  } else if (count == 1) {
    await(f, TRule{.kind = rkSingleOption, .cell = c, .digit = lowestDigit(f.options[c])});
  } else {
    if (count == 2) awaitBoundPairs(f, c);
    if (f.boundCliques && count <= followCliqueSize) awaitBoundCliques(f, c);
    const std::uint8_t g = f.tables->groupOf[c];
    if (f.tables->size[g] >= 4) awaitSubsets(f, g, f.tables->position[c], lost);
  }
}

// What group g's losing places for digit d (the members at the positions of
// lost) brings about: no place left, one place left, or cells outside g
// that have d and touch every member still having it, and did not touch
// every one that had it before: group g excludes d from them.
void afterGroupLost(TFollowing& f, std::uint8_t g, std::uint8_t d, std::uint8_t lost) {
  const TChainTables& t = *f.tables;
  TCellSet targets = without(f.having[d], t.groupCells[g]), before = targets;
  std::uint8_t count = 0, place = 0;
  for (std::uint8_t k = 0; k < t.size[g]; ++k) {
    const std::uint8_t m = t.member[g][k];
    const bool now = (f.options[m] & digitBit(d)) != 0;
    if (now || ((lost >> k) & 1u)) before = before & t.touching[m];
    if (!now) continue;
    targets = targets & t.touching[m];
    ++count;
    place = m;
  }
  if (count == 0) {
    noteContradiction(f, std::uint16_t(ccMissingDigit | (unsigned(digitBit(d)) << 8) | g));
    return;
  }
  const bool onlyCell = count == 1 && f.digit[place] == 0 && t.size[g] >= 3;
  if (onlyCell) await(f, TRule{.kind = rkOnlyCell, .cell = place, .group = g, .digit = d});
  forEachCell(without(targets, before), [&](std::uint8_t target) {
    // With one place left, a target that touches no other member needs all
    // that the only cell needs, and loses d by its placement as soon.
    TCellSet others = t.groupCells[g] & t.touching[target];
    dropCell(others, place);
    if (!onlyCell || !isEmpty(others)) await(f, TRule{.kind = rkExclusion, .cell = target, .group = g, .digit = d});
    return true;
  });
}

// Takes digit d out of cell c's options as a fact made by a step; what that
// brings about is looked at once the step is done (settle).
void removeFact(TFollowing& f, std::uint8_t c, std::uint8_t d, std::uint16_t step) {
  f.options[c] &= std::uint8_t(~digitBit(d));
  dropCell(f.having[d], c);
  const std::uint16_t fact = factOf(c, d);
  f.stepOf[fact] = step;
  f.removed[f.removedCount++] = fact;
}

// What the facts made since from bring about, each cell that lost options
// and each digit of a group that lost places looked at once, on the board
// as the whole step leaves it.
void settle(TFollowing& f, std::uint16_t from) {
  const TChainTables& t = *f.tables;
  std::uint8_t cells[maxCells], cellCount = 0;
  std::uint16_t groupDigits[maxCells], groupCount = 0;  // g * 8 + d
  for (std::uint16_t k = from; k < f.removedCount; ++k) {
    const std::uint8_t c = factCell(f.removed[k]), d = factDigit(f.removed[k]), g = t.groupOf[c];
    if (f.lostIn[c] == 0 && cellCount < maxCells) cells[cellCount++] = c;
    f.lostIn[c] |= digitBit(d);
    if (f.lostPlaces[g][d] == 0 && groupCount < maxCells) groupDigits[groupCount++] = std::uint16_t(g * 8 + d);
    f.lostPlaces[g][d] |= std::uint8_t(1u << t.position[c]);
  }
  for (std::uint8_t k = 0; k < cellCount; ++k) {
    afterCellLost(f, cells[k], f.lostIn[cells[k]]);
    f.lostIn[cells[k]] = 0;
  }
  for (std::uint16_t k = 0; k < groupCount; ++k) {
    const std::uint8_t g = std::uint8_t(groupDigits[k] >> 3), d = std::uint8_t(groupDigits[k] & 7);
    afterGroupLost(f, g, d, f.lostPlaces[g][d]);
    f.lostPlaces[g][d] = 0;
  }
}

// Digit d placed in cell c by a step: the cell's other options go, and d
// goes from every empty cell bound to it.
void placeAt(TFollowing& f, std::uint8_t c, std::uint8_t d, std::uint16_t step) {
  const std::uint16_t from = f.removedCount;
  f.digit[c] = d;
  for (TCellSet& set : f.having) dropCell(set, c);
  for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
    if (e != d && (f.options[c] & digitBit(e))) removeFact(f, c, e, step);
  const TCellSet losers = f.having[d] & f.tables->bound.bound[c];
  forEachCell(losers, [&](std::uint8_t x) {
    removeFact(f, x, d, step);
    return true;
  });
  settle(f, from);
}

// The cells that a rule of the three kinds that only take options away
// takes digit e from.
TCellSet losersOf(const TFollowing& f, const TRule& rule, std::uint8_t e) {
  const TChainTables& t = *f.tables;
  if (rule.kind == rkExclusion) {
    TCellSet target = {};
    if (e == rule.digit && hasCell(f.having[e], rule.cell)) addCell(target, rule.cell);
    return target;
  }
  if (rule.kind == rkBoundPair) return f.having[e] & t.bound.bound[rule.cell] & t.bound.bound[rule.other];
  if (rule.kind == rkBoundClique) return cliqueLosers(f, rule, e);
  TCellSet subset = {};
  for (std::uint8_t k = 0; k < t.size[rule.group]; ++k)
    if ((rule.pattern >> k) & 1u) addCell(subset, t.member[rule.group][k]);
  return without(f.having[e] & t.groupCells[rule.group], subset);
}

std::uint8_t digitsTaken(const TRule& rule) { return rule.kind == rkExclusion ? digitBit(rule.digit) : rule.mask; }

bool placesDigit(const TRule& rule) { return rule.kind == rkSingleOption || rule.kind == rkOnlyCell; }

// Whether the cells that a rule rests on still look as they did when it
// began to wait: a subset's members still hold all of its digits, a pair's
// cells both of theirs, an excluding group still has the digit. A chain
// shows its steps on a board that has only the chain's own steps carried
// out, where a cell has every option it has here or more; a rule that still
// holds here holds there in the same shape.
bool stillHolds(const TFollowing& f, const TRule& rule) {
  const TChainTables& t = *f.tables;
  std::uint8_t together = 0;
  switch (rule.kind) {
    case rkSubset:
      for (std::uint8_t k = 0; k < t.size[rule.group]; ++k)
        if ((rule.pattern >> k) & 1u) together |= f.options[t.member[rule.group][k]];
      return together == rule.mask;
    case rkBoundPair: return f.options[rule.cell] == rule.mask && f.options[rule.other] == rule.mask;
    case rkBoundClique:
      // Each cell's options are still within those it had (they only
      // shrink), and together still as many digits as cells.
      for (std::uint8_t k = 0; k < rule.size && k < followCliqueSize; ++k) {
        if (f.digit[rule.clique[k]] != 0) return false;
        together |= f.options[rule.clique[k]];
      }
      return together == rule.mask;
    case rkExclusion:
      for (std::uint8_t k = 0; k < t.size[rule.group]; ++k) together |= f.options[t.member[rule.group][k]];
      return (together & digitBit(rule.digit)) != 0;
    default: return true;
  }
}

// Whether the rule still holds and changes something: steps taken since it
// began to wait may have done its work.
bool stillNew(const TFollowing& f, const TRule& rule) {
  if (placesDigit(rule)) return f.digit[rule.cell] == 0 && (f.options[rule.cell] & digitBit(rule.digit)) != 0;
  if (!stillHolds(f, rule)) return false;
  for (std::uint8_t e = 1; e <= maxGroupSize; ++e)
    if ((digitsTaken(rule) & digitBit(e)) && !isEmpty(losersOf(f, rule, e))) return true;
  return false;
}

// Carries out the waiting rule k, unless steps since have done its work.
void carryOut(TFollowing& f, std::uint16_t k) {
  const TRule& rule = f.waiting[k];
  if (!stillNew(f, rule)) return;
  const std::uint16_t id = ++f.steps;
  ++*f.work;
  f.step[id] = rule;
  f.chain[id] = TStepSet{};
  for (unsigned w = 0; w < rule.words; ++w) f.chain[id].word[w] = f.waitingChain[k].word[w];
  f.chain[id].word[id >> 6] |= std::uint64_t(1) << (id & 63);
  if (placesDigit(rule)) {
    placeAt(f, rule.cell, rule.digit, id);
  } else {
    const std::uint16_t from = f.removedCount;
    for (std::uint8_t e = 1; e <= maxGroupSize; ++e) {
      if ((digitsTaken(rule) & digitBit(e)) == 0) continue;
      forEachCell(losersOf(f, rule, e), [&](std::uint8_t x) {
        removeFact(f, x, e, id);
        return true;
      });
    }
    settle(f, from);
  }
  f.firstRemoved[id + 1] = f.removedCount;
}

// The rule that waits with the shortest chain, the first to wait among
// equals, taken from its list; 0 when none waits.
std::uint16_t nextWaiting(TFollowing& f) {
  for (unsigned length = f.shortest; length <= f.limit; ++length) {
    const std::uint16_t k = f.head[length];
    if (k == 0) continue;
    f.shortest = std::uint8_t(length);
    f.head[length] = f.waiting[k].next;
    if (f.waiting[k].next == 0) f.tail[length] = 0;
    return k;
  }
  f.shortest = std::uint8_t(f.limit + 1);
  return 0;
}

void startFollowing(TFollowing& f, const TChainTables& tables, const TFollowRules& rules, std::uint32_t& work) {
  f.tables = &tables;
  f.limit = std::min(rules.limit, longestChain);
  f.boundCliques = rules.boundCliques;
  f.work = &work;
  std::memcpy(f.options, tables.options, sizeof f.options);
  std::memcpy(f.digit, tables.digit, sizeof f.digit);
  std::memcpy(f.having, tables.having, sizeof f.having);
  // Only the facts of the last following were set.
  for (std::uint16_t k = 0; k < f.removedCount; ++k) f.stepOf[f.removed[k]] = 0;
  std::memset(f.head, 0, sizeof f.head);
  std::memset(f.tail, 0, sizeof f.tail);
  std::memset(&f.chain[0], 0, sizeof f.chain[0]);
  f.shortest = std::uint8_t(f.limit + 1);
  f.steps = 0;
  f.removedCount = 0;
  f.waitingCount = 0;
  f.firstRemoved[0] = 0;
  f.followed = TFollowed::all;
  f.beyond = noPar;
  f.end = TFollowEnd{};
  f.end.length = std::uint8_t(f.limit + 1);
}

}  // namespace

bool follow(TFollowing& f, const TChainTables& tables, std::uint8_t c, std::uint8_t d, const TFollowRules& rules,
            std::uint32_t& work) {
  startFollowing(f, tables, rules, work);
  const TPar par = rules.par;
  if (c == 0 || c > tables.n || f.digit[c] != 0 || (f.options[c] & digitBit(d)) == 0) return true;
  placeAt(f, c, d, 0);
  f.firstRemoved[1] = f.removedCount;
  for (std::uint16_t k = nextWaiting(f); k != 0 && f.waiting[k].length < f.end.length; k = nextWaiting(f)) {
    if (work >= rules.workLimit) return false;
    // Past the steps of par, a contradiction as long as par's comes too
    // late, and every one from here on would be at least as long.
    const bool behindPar = f.waiting[k].length >= par.length && f.steps >= par.steps;
    if (f.steps == followStepLimit || behindPar) {
      noteFollowed(f, TFollowed::cut);
      break;
    }
    carryOut(f, k);
  }
  return true;
}
