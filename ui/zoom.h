// A window that grows. The window starts at 746 x 664 with cells of 48
// pixels; it can be resized and maximised, and the board, with everything
// drawn on it, and the message line below it grow with the window: the cells
// take the largest whole number of pixels from 48 up at which the board's
// area (720 x 480 at cells of 48, its top-left corner at (8, 120)) and the
// message line fit the window. The controls above the board keep their
// places. The board is still drawn and hit in its own pixels of 48-pixel
// cells; only the paint box shows them larger (TPaintBox::setScale).
#pragma once

#include <QSize>
#include <Qt>

class QSettings;
class TForm1;

constexpr int startCellPixels = 48;
constexpr int largestCellPixels = 240;
constexpr int zoomStep = 8;  // Ctrl+plus and Ctrl+minus go by multiples of this

// The client size of the window whose cells have the given size.
QSize windowSizeFor(int cellPixels);
// The cell size for a client size: the largest from 48 to largestCellPixels
// whose window fits in it; 48 where not even that one fits.
int cellPixelsFor(QSize clientSize);
// The cell size one zoom step up, as far as a window fits in room; the size
// itself where none larger fits.
int zoomedIn(int cellPixels, QSize room);
// The cell size one zoom step down, never below 48.
int zoomedOut(int cellPixels);

// Lets the window grow from its start size, with a maximise button, and the
// board and the message line follow its size from then on.
void makeWindowGrow(TForm1* form);
// The cell size that the main window shows now (48 without a window).
int shownCellPixels();

// Ctrl+plus (or Ctrl+=, or the keypad's plus), Ctrl+minus and Ctrl+0: the
// main window one zoom step larger (as far as the screen has room), one step
// smaller, or back at its start size, un-maximised. Returns whether the key
// was one of them.
bool zoomKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The window's size between runs, the one setting the program keeps: its
// size when not maximised and whether it is maximised. A size kept is
// restored within the room of the screen, never below the start size.
void restoreWindowSize(TForm1* form, QSettings& settings);
void keepWindowSize(const TForm1* form, QSettings& settings);
