// The message line's texts that are not hint steps: the mode's own line, a
// refused grid, a contradiction, a new puzzle, a picture read, and what a
// hint click says when it has no step. The window shows them; the command
// line prints some.
#pragma once

#include <QString>
#include <cstdint>

#include "board.h"
#include "generator.h"
#include "picture_reader.h"

// The line that a mode shows when it is entered: what to do next, and in
// solved mode the congratulation with the number of hints used.
QString modeMessage(TGameMode mode, std::uint8_t hintCount);

// The message of a grid that buildGroups refused (its code).
QString gridCheckMessage(std::uint8_t code);

// The message of a contradiction that checkConsistency reported (its code).
QString contradictionMessage(std::uint16_t code);

// The message of a new puzzle taken in: its level.
QString newPuzzleMessage(TPuzzleLevel level);

// What a hint click says when the order has no step: without "opties" it
// asks for them, with them there is nothing more to find.
QString noHintMessage(bool options);

// What became of a picture: a puzzle read for sure ("plaatje gelezen: 15 ×
// 10, 33 groepen, 38 cijfers"), a puzzle with places in doubt and how many
// solutions it has as read, or why no puzzle was read.
QString pictureMessage(const TPictureReading& reading);

// A paste with no picture on the clipboard.
QString noClipboardPictureMessage();
