// Small puzzles made for these tests, each with its layout (equal letters form
// a group), its given digits ('0' for an empty cell) and, where it has one,
// its unique solution; and the ways to put them on the board.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "board.h"
#include "hints.h"
#include "next_step.h"
#include "puzzle_data.h"
#include "solver.h"

struct TMadePuzzle {
  int width, height;
  const char* layout;
  const char* givens;
  const char* solution;  // "" when it has none or more than one
};

// Groups: C = the strip 1, 6, 11, 16, 21; B = 2, 3, 4, 7, 8; F = 5, 9, 10,
// 14, 15; E = 12 alone; D = 13, 17, 18, 22, 23; A = 19, 20, 24, 25.
constexpr TMadePuzzle fiveByFive = {5, 5,
                                    "CBBBF"
                                    "CBBFF"
                                    "CEDFF"
                                    "CDDAA"
                                    "CDDAA",
                                    "03001"
                                    "00030"
                                    "00000"
                                    "40010"
                                    "00003",
                                    "13141"
                                    "25232"
                                    "31454"
                                    "42312"
                                    "51543"};

// The same layout with the given 3 of cell 25 left out: two solutions.
constexpr TMadePuzzle twoSolutions = {5, 5, fiveByFive.layout,
                                      "03001"
                                      "00030"
                                      "00000"
                                      "40010"
                                      "00000",
                                      ""};

// The same with 4 in place of the given 1 of cell 5: the consistency check
// finds nothing, yet no solution exists.
constexpr TMadePuzzle noSolution = {5, 5, fiveByFive.layout,
                                    "03004"
                                    "00030"
                                    "00000"
                                    "40010"
                                    "00003",
                                    ""};

// Thirty vertical strips of five cells (the layout of stripLayout) with 19
// givens and a unique solution, made by the benchmarks' puzzle maker (seed
// 4). The basic kinds stall on it many times; the deeper steps finish it
// with bound subsets of three to seven cells and what-ifs.
constexpr TMadePuzzle stripPuzzle = {15, 10,
                                     "ABCDEFGHIJKLMNO"
                                     "ABCDEFGHIJKLMNO"
                                     "ABCDEFGHIJKLMNO"
                                     "ABCDEFGHIJKLMNO"
                                     "ABCDEFGHIJKLMNO"
                                     "PQRSTUVWXYZabcd"
                                     "PQRSTUVWXYZabcd"
                                     "PQRSTUVWXYZabcd"
                                     "PQRSTUVWXYZabcd"
                                     "PQRSTUVWXYZabcd",
                                     "000000000000004"
                                     "200400000500000"
                                     "040000000200000"
                                     "020000000030001"
                                     "400000000000000"
                                     "010000000000000"
                                     "000000000000000"
                                     "000000000000412"
                                     "100003030000200"
                                     "000000000400000",
                                     "313514512321534"
                                     "252423234543212"
                                     "141351451215453"
                                     "525242323432121"
                                     "434135145154345"
                                     "212542323232123"
                                     "343135454545354"
                                     "525421212121412"
                                     "131353535353235"
                                     "454214141414541"};

// The same strips with six digits scattered at random: the solver gives up
// before it knows whether they have a solution. The basic kinds stall after
// 14 hints, and neither a bound subset nor a what-if is found then.
constexpr TMadePuzzle undecidedStrips = {15, 10, stripPuzzle.layout,
                                         "000000000020000"
                                         "000000000000000"
                                         "030000000000000"
                                         "000000000000000"
                                         "000000000000000"
                                         "000000000000000"
                                         "000000000000000"
                                         "005000000300000"
                                         "000000000100000"
                                         "000000000400000",
                                         ""};

// The puzzle's board: the layout traced, every cell with its group's
// options, and the givens placed as given digits.
inline TBoard madeBoard(const TMadePuzzle& p) {
  TBoard b = tracedBoard(p.width, p.height, p.layout);
  const int n = p.width * p.height;
  for (int i = 0; i < n; ++i) {
    if (p.givens[i] != '0' && !placeDigit(b, std::uint8_t(i + 1), std::uint8_t(p.givens[i] - '0'), dkGiven))
      ADD_FAILURE() << "given digit of cell " << i + 1 << " refused";
  }
  return b;
}

// The puzzle as the window tests enter it.
inline TestPuzzle asTestPuzzle(const TMadePuzzle& p, const std::string& id) {
  TestPuzzle t;
  t.id = id;
  t.width = p.width;
  t.height = p.height;
  t.layout = p.layout;
  const int n = p.width * p.height;
  for (int i = 0; i < n; ++i) t.givens.push_back(std::uint8_t(p.givens[i] - '0'));
  for (const char* s = p.solution; *s != 0; ++s) t.solution.push_back(std::uint8_t(*s - '0'));
  return t;
}

// The digit of cell i in a solution string.
inline std::uint8_t solutionDigit(const TMadePuzzle& p, int i) { return std::uint8_t(p.solution[i - 1] - '0'); }

// Every board cell holds a digit 1 to its group's size, the givens are kept,
// each group holds each of its digits once, and no two touching cells hold
// the same digit.
inline ::testing::AssertionResult obeysTheRules(const TBoard& board, const TSolution& s) {
  const int n = boardCells(board);
  const TCell* cells = board.cells;
  for (int a = 1; a <= n; ++a) {
    const int d = s.digit[a];
    if (d < 1 || d > board.groupSize[cells[a].group])
      return ::testing::AssertionFailure() << "cell " << a << " holds " << d;
    if (cells[a].kind == dkGiven && cells[a].digit != d)
      return ::testing::AssertionFailure() << "given of cell " << a << " changed";
    for (int b = a + 1; b <= n; ++b)
      if (s.digit[b] == d &&
          (cells[b].group == cells[a].group || isNeighbour(board, std::uint8_t(a), std::uint8_t(b))))
        return ::testing::AssertionFailure() << "cells " << a << " and " << b << " both hold " << d;
  }
  return ::testing::AssertionSuccess();
}

// The solution's digits as a string, cell 1 first.
inline std::string digitsOf(const TBoard& board, const TSolution& s) {
  std::string out;
  for (int i = 1; i <= boardCells(board); ++i) out += char('0' + s.digit[i]);
  return out;
}

// The four basic kinds until they find nothing more.
inline void carryOutBasicHints(TBoard& b) {
  while (carryOutNextHint(b, 0) != hkNone) {
  }
}
