// Helpers of the puzzle file tests: a dialog that answers without showing
// anything, a copy of the whole model to compare against, the actions a load
// takes from the window, and small file helpers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game_unit.h"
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

// What a load did to the window: the modes it entered, with the board cell 1
// as it was at that moment, and the captions it set. Entering a mode stores
// it in gameMode, as the window's mode change does.
struct WindowRecorder {
  std::vector<TGameMode> modes;
  std::vector<TCell> cell1AtEnter;
  std::vector<QString> captions;

  std::optional<TLoadResult> load(TFileChooser& dialog);
};

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
QByteArray imageBytes(const TFileImage& image);

// The names in a folder, hidden ones included, sorted.
QStringList folderEntries(const QString& folder);
