// The puzzle file: 608 bytes that hold the board's size, the mode and every
// cell, so that a puzzle can be saved at any stage and taken up again.
#pragma once

#include <QString>

// A file dialog as the file operations see it: it is shown by Execute, which
// returns false when the user cancels, and it keeps the chosen path in
// FileName for its next use.
class TFileChooser {
 public:
  virtual ~TFileChooser() = default;
  virtual bool Execute() = 0;
  QString FileName;
};
