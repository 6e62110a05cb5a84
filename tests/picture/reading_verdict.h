// What a reading of a made picture came to, against the board drawn: read
// exactly and sure; in doubt but right; in doubt and wrong with every wrong
// place among its doubts, or with some not; refused; or wrong though sure,
// which must never be.
#pragma once

#include <string>

#include "board.h"
#include "picture_reader.h"

enum class TVerdict { exact, doubtRight, doubtNamed, doubtUnnamed, refused, silentlyWrong };
constexpr int verdictCount = 6;

const char* verdictName(TVerdict verdict);

struct TJudged {
  TVerdict verdict = TVerdict::refused;
  int wrongPlaces = 0;  // walls and digits read wrong (a wrong size counts every cell)
  int namedPlaces = 0;  // of those, the ones among the doubts
  std::string fault;    // the first difference, "" for none
};

// A player's digit left out is no fault; one read as a given, or read as
// another digit, is.
TJudged judgeReading(const TPictureReading& reading, const TBoard& drawn);
