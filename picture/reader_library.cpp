// The reader's library: the reading functions behind the one function that
// the program looks up when the first picture comes.
#include "reader_library.h"

extern "C" __attribute__((visibility("default"))) const TReaderLibrary* quorvaneReaderLibrary() {
  static const TReaderLibrary library = {readerLibraryCheck, &readPictureFile, &readPicture};
  return &library;
}
