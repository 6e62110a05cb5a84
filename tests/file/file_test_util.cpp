#include "file_test_util.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <sstream>
#include <stdexcept>

std::string snapshotDifference(const ModelSnapshot& e, const ModelSnapshot& a) {
  std::ostringstream out;
  if (e.width != a.width || e.height != a.height)
    out << "size " << int(e.width) << "x" << int(e.height) << " became " << int(a.width) << "x" << int(a.height);
  else if (e.mode != a.mode)
    out << "mode " << int(e.mode) << " became " << int(a.mode);
  else if (e.count != a.count)
    out << "groupCount " << int(e.count) << " became " << int(a.count);
  else if (std::memcmp(e.sizes, a.sizes, sizeof e.sizes) != 0)
    out << "groupSize changed";
  else if (std::memcmp(e.members, a.members, sizeof e.members) != 0)
    out << "groupMembers changed";
  else
    for (int i = 1; i <= maxCells; ++i)
      if (std::memcmp(&e.cellArray[i], &a.cellArray[i], sizeof(TCell)) != 0) {
        out << "cell " << i << " changed";
        break;
      }
  return out.str();
}

std::optional<TLoadResult> WindowRecorder::load(TFileChooser& dialog) {
  return loadPuzzle(
      dialog,
      [this](TGameMode m) {
        modes.push_back(m);
        cell1AtEnter.push_back(cells[1]);
        gameMode = m;
      },
      [this](const QString& caption) { captions.push_back(caption); });
}

QByteArray readFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read test file");
  return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write test file");
}

QByteArray imageBytes(const TFileImage& image) {
  return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

QStringList folderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
