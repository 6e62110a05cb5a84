// The main window and everything the user sees and does in it: the board view
// with its drawing and hit testing, the modes and commands, the board input,
// the warnings and the hint command.
//
// TForm1 is the program's one window class. It owns the game (game.h), which
// holds the board, the mode, the cursor, the hints and the history, and is
// their only writer: the window's operations are free functions that read
// the game, change it only by applying moves to it (applyMove), and draw
// what changed. What is the window's own (what is drawn under the mouse, a
// stroke or size button held, the controls) is kept beside it here.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "board.h"
#include "chain.h"
#include "controls.h"
#include "game.h"
#include "generator.h"
#include "help_window.h"
#include "hints.h"
#include "moves.h"
#include "picture_reader.h"

class QDragEnterEvent;
class QDropEvent;
class QPrintDialog;
class QPrinter;
class QTimer;
class QUrl;

// What the window keeps of its own beside the game: what is drawn and held.
struct TFormState {
  std::uint8_t marksShown = 0;   // 1 while some cell shows a red circle
  std::uint8_t wallStroke = 0;   // 0 none, 1 draw walls, 2 erase walls
  std::uint8_t sizeStep = 0;     // tag of the size button pressed last, 0 at start
  std::uint8_t hoverCell = 0;    // the cell whose option is framed under the mouse
  std::uint8_t hoverOption = 0;  // that option digit
  bool doubtsShown = false;      // red circles show the places in doubt of the last picture read
  // The puzzle being made away from the window, until it arrives (new_puzzle.cpp).
  QPointer<QObject> puzzleWatcher;
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, in declaration order.
  TPaintBox* PaintBox1;
  TButton* loadBtn;
  TButton* storeBtn;
  TSpeedButton* gridBtn;
  TSpeedButton* playBtn;
  TStaticText* StaticText1;
  TLabel* Label1;
  TStaticText* StaticText2;
  TLabel* Label2;
  TSpeedButton* hplusBtn;
  TSpeedButton* hminBtn;
  TSpeedButton* vplusBtn;
  TSpeedButton* vminBtn;
  TLabel* msglabel;
  TCheckBox* CheckBox1;
  TButton* clearBtn;
  TButton* hintBtn;
  TButton* helpBtn;
  TFileDialog* OpenDialog1;
  TFileDialog* SaveDialog1;
  TCheckBox* warningbox;
  TSpeedButton* digitBtn;
  QTimer* Timer1;
  TButton* optresetBtn;

  // The window's own canvas, outside the controls (the frame around the board).
  TCanvas* Canvas();

  // The window's own state.
  TFormState& state();

  // The game that the window shows, to read.
  const TGame& game() const;
  // Applies a move to the window's game: the one way in which the window
  // changes it.
  TChange apply(const TMove& move);

  // Sets the active control to none: no control keeps the keyboard focus.
  void clearActiveControl();

  // Event handlers, in declaration order. Sender is the control that raised
  // the event; mouse coordinates are pixels of the control.
  void gridBtnClick(QObject* Sender);
  void PaintBox1Paint(QObject* Sender);
  void PaintBox1MouseDown(QObject* Sender, TMouseButton Button, int X, int Y);
  void PaintBox1MouseMove(QObject* Sender, int X, int Y);
  void PaintBox1MouseUp(QObject* Sender, TMouseButton Button, int X, int Y);
  void FormKeyDown(QObject* Sender, std::uint16_t& Key);  // Key: a virtual key code (vk...)
  void loadBtnClick(QObject* Sender);
  void storeBtnClick(QObject* Sender);
  void helpBtnClick(QObject* Sender);
  void clearBtnClick(QObject* Sender);
  void hintBtnClick(QObject* Sender);
  void CheckBox1Click(QObject* Sender);
  void FormCreate(QObject* Sender);
  void FormKeyPress(QObject* Sender, char& Key);
  void playBtnClick(QObject* Sender);
  void digitBtnClick(QObject* Sender);
  void warningboxClick(QObject* Sender);
  void Timer1Timer(QObject* Sender);
  void hplusBtnMouseDown(QObject* Sender, TMouseButton Button, int X, int Y);
  void hplusBtnMouseUp(QObject* Sender, TMouseButton Button, int X, int Y);
  void optresetBtnClick(QObject* Sender);

  // Called when the mouse leaves the board (the hover frame is dropped then).
  void PaintBox1MouseLeave(QObject* Sender);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A file dropped on the window is opened as "open" opens a chosen one.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Impl;
  Impl* impl_;
};

// The one main window, alive from its creation to the end of the program.
extern TForm1* Form1;

// The main window's game, to read.
const TGame& game();
// The main window's own state.
TFormState& formState();

// Applies a move to the main window's game. When the move drops the pending
// hint while a chain's picture shows on the board, the picture goes too.
TChange applyMove(const TMove& move);

// Virtual key codes that the key handler looks at.
constexpr std::uint16_t vkBack = 8;
constexpr std::uint16_t vkSpace = 32;
constexpr std::uint16_t vkLeft = 37;
constexpr std::uint16_t vkUp = 38;
constexpr std::uint16_t vkRight = 39;
constexpr std::uint16_t vkDown = 40;
constexpr std::uint16_t vkDelete = 46;

// ---------------------------------------------------------------------------
// Window operations

void setMessage(const QString& text);  // one line in the message line; "" clears it
void enableSizeButtons(bool enabled);
void showSize();

// ---------------------------------------------------------------------------
// Board geometry and hit testing (pixels of the board, signed 16-bit)

constexpr int cellSize = 48;

struct TBoardPoint {
  std::int16_t x;
  std::int16_t y;
};

struct TOptionHit {
  std::uint8_t cell;   // 0: no option under the point
  std::uint8_t digit;  // 1 to 5; 0 with cell 0
};

struct TRect32 {
  std::int32_t left, top, right, bottom;
};

// Option digits stand like the five spots of a die (index 0 unused).
constexpr std::uint8_t optionDx[6] = {0, 5, 32, 20, 5, 32};
constexpr std::uint8_t optionDy[6] = {0, 5, 5, 16, 28, 28};
constexpr TRect32 optionRect[6] = {{0, 0, 0, 0},     {4, 5, 15, 21},  {31, 5, 42, 21},
                                   {19, 16, 30, 32}, {4, 28, 15, 44}, {31, 28, 43, 44}};

TBoardPoint cellOrigin(std::uint8_t cell);
std::uint8_t cellAt(std::int16_t x, std::int16_t y);
TOptionHit optionAt(std::int16_t x, std::int16_t y);

// ---------------------------------------------------------------------------
// Board rendering

// The cell with the cursor frame is the game's cursorCell (0 for none).

void drawGridLines();
void drawWalls(std::uint8_t cell);
void clearCellImage(std::uint8_t cell);
void drawCursor(std::uint8_t cell, bool on);
void hideCursor();
void moveCursor(std::uint8_t cell);
void drawDigit(std::uint8_t cell);
void drawOptions(std::uint8_t cell);
void markCell(std::uint8_t cell);
void markGroup(std::uint8_t g);
void drawCell(std::uint8_t cell);
void drawAllCells();
void clearMarks();
void drawFrame(TColor colour);
void fitBoard();

// ---------------------------------------------------------------------------
// Grid editing and grid size

void strokeWall(std::int16_t x, std::int16_t y);
void setWall(std::uint8_t cell, std::uint8_t bits);

// ---------------------------------------------------------------------------
// Modes and commands

using TCommand = std::uint8_t;
constexpr TCommand cmGrid = 0;
constexpr TCommand cmDigits = 1;
constexpr TCommand cmPlay = 2;
constexpr TCommand cmClear = 3;
constexpr TCommand cmSolved = 5;

// The hint shown and not yet carried out, and the count of hints shown since
// play mode began, are the game's pendingHint and hintCount.

// Enters a mode: the game's mode, the cursor (none in grid mode, on cell 1
// in digits mode), and the mode's look (showMode).
void setMode(TGameMode m);
// The window's part of entering a mode that the game is now in: the
// cursor and the mode's look, as setMode shows them.
void showEnteredMode(TGameMode m);
// The look of a mode that the game is in: the caption, the message line,
// the pressed mode button and the size buttons.
void showMode(TGameMode m);
void runCommand(TCommand c);
bool checkGrid();
void deleteAtCursor();
// Place a digit with option elimination, redraw, and report what follows
// (solved mode, warnings); both return whether the digit was placed.
bool playDigit(std::uint8_t cell, std::uint8_t d);
bool giveDigit(std::uint8_t cell, std::uint8_t d);
// What follows a played digit, whoever placed it: the board drawn, and
// solved mode when every cell holds a digit, else the warnings when
// "waarschuwingen" is ticked.
void showPlayedDigit();

// The address the help button hands to the desktop: the build setting
// QUOR_HELP_PAGE_ADDRESS, or else the help page installed with the program;
// in English the page quor-eng.html in place of quor-ned.html.
QString helpPageAddress();
// How the help button hands the address over (openWithDesktop by default);
// when the opener answers that the desktop did not open it, the button shows
// the installed page in the program's own help window (help_window.h).
void setUrlOpener(TUrlOpener opener);

// ---------------------------------------------------------------------------
// New puzzles

// Ctrl+N (a basic puzzle) and Ctrl+Shift+N (a deep one): in grid mode a new
// puzzle of the board's size, from the next seed; in the other modes
// nothing. Returns whether the key was one of the two.
bool newPuzzleKey(int qtKey, Qt::KeyboardModifiers modifiers);
// Makes a puzzle of the board's size in grid mode, away from the window, and
// once it is made takes it in (takePuzzle) as one board action: unless
// another one was asked for since, or the board left grid mode or changed
// its size meanwhile.
void newPuzzle(TPuzzleLevel level, std::uint64_t seed);
// Whether the puzzle last asked for is still being made.
bool puzzleBeingMade();
// Takes a puzzle in as the user would: its walls drawn, "cijfers", its
// givens typed, "zoek..".
void takePuzzle(const TPuzzle& puzzle);
// Where the seeds of new puzzles come from: the clock in nanoseconds
// (clockSeed) unless a test sets another source (none puts the clock back).
void setPuzzleSeedSource(std::function<std::uint64_t()> source);

// ---------------------------------------------------------------------------
// Puzzles from pictures

// Ctrl+V, in every mode: the picture on the clipboard read as a puzzle
// (takePicture), or a message that there is none. Returns whether the key
// was Ctrl+V.
bool pasteKey(int qtKey, Qt::KeyboardModifiers modifiers);
// When path names a file whose content is a picture, whatever its name:
// reads it as a puzzle (takePicture) and returns true. Otherwise false, and
// nothing happens.
bool openPictureFile(const QString& path);
// Takes a picture's reading in as one board action: a puzzle read replaces
// the board, in play mode when the reading is sure, else in grid mode for a
// wall in doubt or digits mode for a digit in doubt, with the places in
// doubt circled red until the board next changes; the message line says
// what was read. A reading without a puzzle changes nothing and says why.
// path is the picture's file, for the caption and the printout; empty for a
// pasted picture.
void takePicture(const TPictureReading& reading, const QString& path);
// Wipes those circles: the board changed.
void forgetDoubts();

// ---------------------------------------------------------------------------
// Printing

// Ctrl+P, in every mode: printBoard. Returns whether the key was Ctrl+P.
bool printKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The desktop's print dialog, and on its acceptance the board as it stands
// on paper (paper.h), under a caption of the file's name (or "WxH"). A
// cancelled dialog changes nothing.
void printBoard();
// The puzzle file whose name the printout's caption shows: set when a
// puzzle is opened or saved, emptied by a new puzzle.
void setPrintName(const QString& path);
// Where printing to a PDF file proposes to write: the folder and name of the
// puzzle file, with .pdf for its ending ("/home/a/quor_x.pdf"); empty where
// there is none, and the dialog proposes its own.
QString pdfProposal();
// Puts the proposal into the print dialog's field for the PDF file.
void proposePdfFile(QPrintDialog& dialog);
// How the print dialog is shown: it sets the printer up and answers whether
// to print. None puts the desktop's dialog back; tests give their own.
using TPrintChooser = std::function<bool(QPrinter&)>;
void setPrintChooser(TPrintChooser chooser);

// ---------------------------------------------------------------------------
// Board input

// Forgets the option under the mouse and wipes its frame.
void dropHover();

// ---------------------------------------------------------------------------
// Warnings and the hint command

bool showWarnings();
// Opens the puzzle file at path in the window as the "open" button does when
// the user has chosen that path in its dialog: the same name rule, checks,
// messages, caption and result, and the dialog starts from it next time. A
// relative path counts from the current folder.
void openAtStart(const QString& path);

// Circles the cells of a contradiction that checkConsistency reported: the
// cell without options, or every cell of the group that lacks a digit.
void markContradiction(std::uint16_t code);

// Carries out the pending hint (the game's carryOutHint) and draws what it
// changed.
void applyHint();
void drawHintMarks(THintMarks marks);
// The picture of a part of a chain over the board (chain_view.cpp), from the
// marks the model lists for it (chainPicture): the assumed digits and the
// digits the chain places in the colours of their branches, labelled with
// "?" and their step numbers; the options its steps take away struck
// through; the cells that make a subset step framed; its contradictions
// circled. The steps of earlier parts show in a lighter shade. It changes no
// cell; eraseChain draws the cells of every part again, which wipes it.
void drawChain(const TChain& chain, int part);
void eraseChain(const TChain& chain);
// The colour of a chain's branch (0 to 2), lighter for earlier parts.
TColor chainBranchColour(int branch, bool earlier = false);
void drawHintMarks(const TMarkList& marks);

// Deeper help: when a hint click ends without a hint ("geen hints gevonden",
// or a contradiction), the next click on an unchanged board, with "opties"
// ticked, switches it on; from then on such clicks go on with the solution
// check, bound subset, what-if and solution digit. It stays on while hints
// carried out by the hint button are the only changes to the board. Its
// state is the game's (deeperHelp, hintStalled).

// Every press on the board and every key forgets the hint shown and not yet
// carried out as it begins (the rule of its action, arKeyOrPress), and
// TForm1::apply wipes its chain's picture.

// ---------------------------------------------------------------------------
// Undo and redo
//
// Every user event that may change the board runs as one action of the game
// (TMoveKind::beginAction, TMoveKind::endAction), with the rule that the wiring of the
// window's events gives it; the game says what its change means and keeps
// the history. A wall stroke and a held size button hold their action open
// from press to release.

// Ctrl+Z and Ctrl+Y: the board as before the last step, or as after the step
// undone last, and the window drawn anew. Nothing happens when there is none,
// or while a stroke or a size button is held.
void undoStep();
void redoStep();

// Puts the main window's own state back to its start values (marks shown,
// stroke, size step, hover, print name); a new window starts with them.
void resetWindowState();
