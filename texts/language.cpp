// The language of the window's texts: chosen from the desktop's languages,
// and the English translation installed from the program's resources.
#include "language.h"

#include <QCoreApplication>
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
    language = lnEnglish;
  } else {
    QCoreApplication::removeTranslator(&english);
    language = lnDutch;
  }
  return true;
}

TLanguage currentLanguage() { return language; }

QString helpPageName() {
  return language == lnEnglish ? QStringLiteral("quor-eng.html") : QStringLiteral("quor-ned.html");
}
