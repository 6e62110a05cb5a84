// Help that always shows: the help page is handed to the desktop, and when the
// desktop cannot open it the program shows the page in a window of its own.
#pragma once

#include <QString>
#include <functional>

class QTextBrowser;
class QUrl;
class QWidget;

// How an address is handed to the desktop. The opener answers through reply
// whether the desktop opened it; the answer may come later, from the event
// loop, and comes once.
using TUrlOpener = std::function<void(const QUrl& url, std::function<void(bool opened)> reply)>;

// The desktop's opener: xdg-open where it is installed, whose exit code tells
// whether a program took the page (without a browser it fails); elsewhere
// Qt's own hand-over, which tells at once.
void openWithDesktop(const QUrl& url, const std::function<void(bool opened)>& reply);

// The help page installed with the program, in the window's language:
// share/quorvane-helper/quor-ned.html (quor-eng.html in English) in the folder
// above the program's own.
QString localHelpPage();

// Shows the help page at pagePath in the program's own help window, a small
// window of owner that closes with it; a second call raises the same window.
// Returns the window.
QTextBrowser* showHelpWindow(QWidget* owner, const QString& pagePath);
