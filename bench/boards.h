// Boards of 15 x 10 cells for the benchmarks: wall layouts, and the state in
// which the consistency check and all four hint finders run to their end.
#pragma once

#include <cstdint>
#include <string>

#include "board.h"

namespace bench {

constexpr int width = 15, height = 10;

// Prints what went wrong and ends the program: a benchmark that measures the
// wrong state must not report a figure.
[[noreturn]] void fail(const char* program, const char* what);

// An empty 15 x 10 board with the walls of a layout: one character per cell
// row by row, equal characters forming a group.
TBoard layoutBoard(const std::string& layout);

// Thirty groups of five: columns of rows 1-5 and of rows 6-10.
std::string verticalStrips();
// Thirty groups of five: each row split into three runs of five cells.
std::string horizontalStrips();
// Thirty groups of five, each a 2 x 2 square with one more cell.
std::string compactGroups();
// Every cell a group of its own: 150 groups.
std::string singleCells();

// The layout traced, every cell empty with the five options of its group,
// and checked that neither the consistency check nor any finder finds
// anything on it (see boards.cpp). Ends the program otherwise.
TBoard worstCaseBoard(const std::string& layout, const char* program);

}  // namespace bench
