// Placeholder definitions of the window's command and input handlers, so that
// the window and the board view link while the commands are written on
// another branch. This file goes away when they land.
#include "Unit1.h"

std::uint8_t wallStroke = 0;
std::uint8_t sizeStep = 0;
THintKind pendingHint = hkNone;
std::uint8_t hintCount = 0;
std::uint8_t hoverCell = 0;
std::uint8_t hoverOption = 0;
TDigitHint singleHint = {};
TDigitHint onlyCellHint = {};
THintMarks exclusionHint = {};
THintMarks subsetHint = {};

void TForm1::gridBtnClick(QObject*) {}
void TForm1::PaintBox1MouseDown(QObject*, TMouseButton, int, int) {}
void TForm1::PaintBox1MouseMove(QObject*, int, int) {}
void TForm1::PaintBox1MouseUp(QObject*, TMouseButton, int, int) {}
void TForm1::PaintBox1MouseLeave(QObject*) {}
void TForm1::FormKeyDown(QObject*, std::uint16_t&) {}
void TForm1::loadBtnClick(QObject*) {}
void TForm1::storeBtnClick(QObject*) {}
void TForm1::helpBtnClick(QObject*) {}
void TForm1::clearBtnClick(QObject*) {}
void TForm1::hintBtnClick(QObject*) {}
void TForm1::CheckBox1Click(QObject*) {}
void TForm1::FormCreate(QObject*) {}
void TForm1::FormKeyPress(QObject*, char&) {}
void TForm1::playBtnClick(QObject*) {}
void TForm1::digitBtnClick(QObject*) {}
void TForm1::warningboxClick(QObject*) {}
void TForm1::Timer1Timer(QObject*) {}
void TForm1::hplusBtnMouseDown(QObject*, TMouseButton, int, int) {}
void TForm1::hplusBtnMouseUp(QObject*, TMouseButton, int, int) {}
void TForm1::optresetBtnClick(QObject*) {}

void resetWindowState() {
  cursorCell = 0;
  marksShown = 0;
  wallStroke = 0;
  sizeStep = 0;
  pendingHint = hkNone;
  hintCount = 0;
  hoverCell = 0;
  hoverOption = 0;
}
