// Small boards for the tests of the consistency check and the hint finders,
// and comparisons of hint results.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "board.h"
#include "hints.h"
#include "puzzle_data.h"

// The option mask of a list of digits: "134" is {1, 3, 4}.
inline std::uint8_t digits(const char* list) {
  std::uint8_t mask = 0;
  for (const char* d = list; *d != 0; ++d) mask |= std::uint8_t(1u << (*d - '0'));
  return mask;
}

// A 5 x 5 board in play with options struck by hand, whose forcing step
// places a digit: group B (cells 2, 3, 4, 5, 7) has 2 only in cells 2 and 7,
// and either of them leads to 3 in cell 4.
inline TBoard forcingPlacesBoard() {
  TBoard b = tracedBoard(5, 5,
                         "ABBBB"
                         "ABCCC"
                         "ADDCC"
                         "ADDEE"
                         "ADEEE");
  const char* options[] = {"134",   "2345",  "145",  "345",  "145",  "135",  "1245",  "145", "12345",
                           "1235",  "12345", "1235", "1235", "2345", "345",  "12345", "135", "145",
                           "12345", "123",   "245",  "1245", "1235", "1245", "2345"};
  for (int a = 1; a <= 25; ++a) b.cells[a].options = digits(options[a - 1]);
  return b;
}

// Options of single cells: {cell, "digits"}.
using TOptionList = std::initializer_list<std::pair<int, const char*>>;

inline void setOptions(TBoard& b, TOptionList list) {
  for (const auto& [cell, options] : list) b.cells[cell].options = digits(options);
}

inline void setEveryOption(TBoard& b, std::uint8_t mask) {
  for (int i = 1; i <= boardCells(b); ++i) b.cells[i].options = mask;
}

// Puts a digit into a cell as if it had been placed, without eliminating it
// anywhere.
inline void putDigit(TBoard& b, int cell, std::uint8_t d) {
  b.cells[cell].digit = d;
  b.cells[cell].kind = dkGiven;
  b.cells[cell].options = std::uint8_t(1u << d);
}

// A hint list from its entries 1, 2, ... in order; the rest stay empty.
inline THintMarks marksOf(std::initializer_list<TOptionMark> entries) {
  THintMarks marks = {};
  int k = 1;
  for (const TOptionMark& e : entries) marks.entry[k++] = e;
  return marks;
}

inline bool operator==(const TOptionMark& a, const TOptionMark& b) {
  return a.cell == b.cell && a.reasonMask == b.reasonMask && a.removeMask == b.removeMask;
}

// Entries 1 to 6; entry 0 is not part of a list.
inline bool operator==(const THintMarks& a, const THintMarks& b) {
  for (int k = 1; k <= hintMarkCount; ++k)
    if (!(a.entry[k] == b.entry[k])) return false;
  return true;
}

inline void PrintTo(const THintMarks& marks, std::ostream* os) {
  for (int k = 1; k <= hintMarkCount; ++k) {
    const TOptionMark& e = marks.entry[k];
    *os << (k > 1 ? " " : "") << "[" << int(e.cell) << " green " << int(e.reasonMask) << " red " << int(e.removeMask)
        << "]";
  }
}

inline bool operator==(const TDigitHint& a, const TDigitHint& b) { return a.cell == b.cell && a.digit == b.digit; }

inline void PrintTo(const TDigitHint& hint, std::ostream* os) {
  *os << "cell " << int(hint.cell) << " digit " << int(hint.digit);
}
