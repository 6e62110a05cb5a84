// The language of the window's texts: chosen from the desktop's languages,
// and the English translation installed from the program's resources.
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where the build puts the compiled translation (translations/CMakeLists.txt).
const QString englishTranslation = QStringLiteral(":/i18n/quorvane-helper_en.qm");

TLanguage language = lnDutch;

QTranslator& translator() {
  static QTranslator instance;
  return instance;
}

// Qt's own texts, those of its file and print dialogs, in Dutch: Qt's
// translation as the system installs it (Debian's qt6-translations-l10n).
// Qt's texts are English without it.
QTranslator& qtTranslator() {
  static QTranslator instance;
  return instance;
}

void useQtDutch(bool on) {
  QTranslator& qt = qtTranslator();
  QCoreApplication::removeTranslator(&qt);
  if (!on) return;
  if (qt.isEmpty() && !qt.load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QCoreApplication::installTranslator(&qt);
}

// The language part of an entry such as "en-US", "en_GB.UTF-8" or "nl": its
// leading letters, in lower case.
QString languagePart(const QString& entry) {
  qsizetype letters = 0;
  while (letters < entry.size() && entry.at(letters).isLetter()) ++letters;
  return entry.left(letters).toLower();
}

}  // namespace

TLanguage chooseLanguage(const QStringList& uiLanguages) {
  for (const QString& entry : uiLanguages) {
    const QString part = languagePart(entry);
    if (part == QLatin1String("en")) return lnEnglish;
    if (part == QLatin1String("nl")) return lnDutch;
  }
  return lnDutch;
}

TLanguage desktopLanguage() { return chooseLanguage(QLocale::system().uiLanguages()); }

bool setLanguage(TLanguage wanted) {
  QTranslator& english = translator();
  if (wanted == lnEnglish) {
    if (english.isEmpty() && !english.load(englishTranslation)) return false;
    // Installed once: a second install would put it in the list twice.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::installTranslator(&english);
    useQtDutch(false);
    language = lnEnglish;
  } else {
    QCoreApplication::removeTranslator(&english);
    useQtDutch(true);
    language = lnDutch;
  }
  return true;
}

TLanguage currentLanguage() { return language; }

QString helpPageName() {
  return language == lnEnglish ? QStringLiteral("quor-eng.html") : QStringLiteral("quor-ned.html");
}
