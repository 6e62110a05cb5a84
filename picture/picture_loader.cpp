// The program's reading functions: the reader's library (OpenCV and the
// reader's own code) is loaded when the first picture comes, so that the
// program's start pays nothing for it. It lies in the library folder beside
// the program's folder, as installed and in the build tree alike.
#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include "reader_library.h"

namespace {

// QUOR_READER_PATH: the library's path from the program's folder.
QByteArray libraryPath() {
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return QFile::encodeName(QFileInfo(program).path() + QStringLiteral("/" QUOR_READER_PATH));
}

// The library's functions, or none, said once on standard error, when it
// cannot be loaded or comes from another build.
const TReaderLibrary* loadLibrary() {
  void* handle = ::dlopen(libraryPath().constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    qCritical("the picture reader cannot be loaded: %s", ::dlerror());
    return nullptr;
  }
  // dlsym gives the function as a data pointer.
  const auto entry = reinterpret_cast<TReaderLibraryEntry>(::dlsym(handle, readerLibraryEntry));
  const TReaderLibrary* library = entry != nullptr ? entry() : nullptr;
  if (library == nullptr || library->check != readerLibraryCheck) {
    qCritical("the picture reader cannot be loaded: %s is of another build", libraryPath().constData());
    return nullptr;
  }
  return library;
}

const TReaderLibrary* library() {
  static const TReaderLibrary* const loaded = loadLibrary();
  return loaded;
}

TPictureReading noReader() {
  TPictureReading reading;
  reading.status = psNoPicture;
  reading.fault = pfNoReader;
  return reading;
}

}  // namespace

TPictureReading readPictureFile(const QString& path) {
  const TReaderLibrary* reader = library();
  return reader != nullptr ? reader->readFile(path) : noReader();
}

TPictureReading readPicture(const QImage& picture) {
  const TReaderLibrary* reader = library();
  return reader != nullptr ? reader->readImage(picture) : noReader();
}
