// Chains: how a what-if or a forcing step follows, shown so that a person
// can retrace it; its parts, and the picture of a part.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board.h"
#include "hints.h"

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
