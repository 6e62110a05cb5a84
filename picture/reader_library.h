// The reader's library as the program loads it: one function, found by its
// name, gives the reading functions. The library and the program are built
// together; the check word catches a library of another build.
#pragma once

#include <QImage>
#include <QString>
#include <cstddef>

#include "picture_reader.h"

struct TReaderLibrary {
  std::size_t check;  // readerLibraryCheck of the library's build
  TPictureReading (*readFile)(const QString& path);
  TPictureReading (*readImage)(const QImage& picture);
};

// Changes with the layout of what crosses between the program and the
// library.
constexpr std::size_t readerLibraryCheck = sizeof(TReaderLibrary) * 1000003 + sizeof(TPictureReading);

// The name of the library's one function.
constexpr const char* readerLibraryEntry = "quorvaneReaderLibrary";
using TReaderLibraryEntry = const TReaderLibrary* (*)();
