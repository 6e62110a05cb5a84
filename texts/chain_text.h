// A chain in words: one line a step, as the picture numbers them, for the
// window's message line to show on request and for the command line.
#pragma once

#include <QString>
#include <QStringList>

#include "board.h"
#include "chain.h"

// The lines of part `part` of a chain on board b (1 to chainParts; 0: every
// part): each step with its number, the cell it concerns, why it holds and
// the options it takes away ("3. r4c1 = 3 — enige optie; weg: r4c2:{3}"),
// a branch's contradiction where it runs aground, and with the last part a
// forcing step's conclusion. The steps of a forcing step's branches begin
// with the branch ("tak 2 · 3. ...").
QStringList chainLines(const TBoard& b, const TChain& chain, int part);
