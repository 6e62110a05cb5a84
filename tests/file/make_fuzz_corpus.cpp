// Writes the fuzzer's seed files: good puzzle files of test puzzles in each
// of the four modes, named quor_<puzzle>_<mode>, into the folder given as the
// only argument.
#include <QString>
#include <cstdio>

#include "io_unit.h"
#include "puzzle_data.h"
#include "puzzle_states.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  const char* modeNames[] = {"grid", "digits", "play", "solved"};
  const char* puzzles[] = {"basic-6x6-1", "basic-8x8-1", "deep-15x10-2"};
  int written = 0;
  for (const char* id : puzzles) {
    for (TGameMode m = gmGrid; m <= gmSolved; ++m) {
      const ModelSnapshot state = puzzleState(testPuzzle(id), m);
      TNamedFile dialog(QString("%1/quor_%2_%3").arg(argv[1], id, modeNames[m]));
      if (savePuzzle(dialog, state.board, state.mode) != srSaved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dialog.FileName));
        return 1;
      }
      ++written;
    }
  }
  std::printf("%d files written\n", written);
  return 0;
}
