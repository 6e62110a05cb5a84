// The language of the window's texts. The texts in the code are Dutch; the
// English ones come from the translation built into the program
// (translations/quorvane-helper_en.ts), which Qt's translate functions find
// once it is installed.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

using TLanguage = std::uint8_t;
constexpr TLanguage lnDutch = 0;    // the texts as they stand in the code
constexpr TLanguage lnEnglish = 1;  // the English translation

// The language for a list of the user's languages, most wanted first, as
// QLocale::uiLanguages gives them ("en-US", "nl", "C", ...): English when an
// English entry comes before any Dutch one, Dutch otherwise, also for an
// empty list, the C locale and languages without a translation.
TLanguage chooseLanguage(const QStringList& uiLanguages);

// The language of the desktop: chooseLanguage of the system locale's list,
// which Qt reads from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
TLanguage desktopLanguage();

// Makes the language the one of every text looked up from now on: English
// installs the translation in the application, Dutch removes it and installs
// Qt's own Dutch for its dialogs, where the system has it. Texts already
// shown keep their language. Needs the application object; returns false
// when the English translation could not be loaded (the texts stay Dutch).
bool setLanguage(TLanguage wanted);

// The language that setLanguage made current; Dutch at start.
TLanguage currentLanguage();

// The file name of the help page in the current language: quor-ned.html or
// quor-eng.html.
QString helpPageName();
