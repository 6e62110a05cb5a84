// Helpers of the puzzle file tests: a dialog that answers without showing
// anything, a copy of a game's board and mode to compare against, an open as
// the window's "open" button does it on its game, and small file helpers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board.h"
#include "game.h"
#include "io_unit.h"
#include "model_snapshot.h"

// A dialog that returns the path it is given, or is cancelled when it has
// none. Like the window's dialogs it keeps FileName when cancelled.
class FakeChooser : public TFileChooser {
 public:
  explicit FakeChooser(std::optional<QString> answer = std::nullopt) : answer_(std::move(answer)) {}
  bool Execute() override {
    ++shown;
    if (!answer_) return false;
    FileName = *answer_;
    return true;
  }
  int shown = 0;

 private:
  std::optional<QString> answer_;
};

// "" when both are equal, else the first difference in words.
std::string snapshotDifference(const ModelSnapshot& expected, const ModelSnapshot& actual);

// A file opened as the window's "open" button opens it: loaded into a puzzle,
// which on lrLoaded comes into the game as one open move, under the window's
// caption for the file. Records the mode of the game after each open and the
// captions set; a load that fails must leave the puzzle it was given alone,
// and puzzleTouched tells when one did not.
struct WindowRecorder {
  explicit WindowRecorder(TGame& game) : game(game) {}

  TGame& game;
  std::vector<TGameMode> modes;
  std::vector<QString> captions;
  bool puzzleTouched = false;

  std::optional<TLoadResult> load(TFileChooser& dialog);
};

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
QByteArray imageBytes(const TFileImage& image);

// The names in a folder, hidden ones included, sorted.
QStringList folderEntries(const QString& folder);
