// The help button's opener and the program's own help window.
#include "help_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

namespace {

constexpr const char* helpWindowName = "helpWindow";

}  // namespace

void openWithDesktop(const QUrl& url, const std::function<void(bool opened)>& reply) {
  const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (xdgOpen.isEmpty()) {
    reply(QDesktopServices::openUrl(url));
    return;
  }
  // xdg-open ends with 0 once a program has taken the page, and with another
  // code when it found none (no browser set up). It may wait for the browser;
  // the answer comes whenever it ends.
  auto* process = new QProcess;
  process->setProgram(xdgOpen);
  process->setArguments({url.toString()});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process, [process, reply](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    reply(status == QProcess::NormalExit && code == 0);
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, reply](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    reply(false);
  });
  process->start();
}

QTextBrowser* showHelpWindow(QWidget* owner, const QString& pagePath) {
  auto* browser = owner->findChild<QTextBrowser*>(QLatin1String(helpWindowName), Qt::FindDirectChildrenOnly);
  if (browser == nullptr) {
    browser = new QTextBrowser(owner);
    browser->setObjectName(QLatin1String(helpWindowName));
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->resize(760, 640);
    browser->setOpenExternalLinks(false);
    // The page's own style sheet is written for web browsers; these rules give
    // the rich-text view the same accents where it cannot follow it.
    browser->document()->setDefaultStyleSheet(QStringLiteral(
        "h1, h2 { color: #2f4858; }"
        ".knop { font-weight: bold; background-color: #f0f0f0; white-space: pre; }"
        ".melding { font-family: 'Liberation Mono', monospace; background-color: #fff8dc; white-space: pre; }"
        ".vakje { font-weight: bold; }"
        "kbd { font-family: 'Liberation Mono', monospace; background-color: #f0f0f0; }"
        ".let-op { background-color: #fff6e0; }"
        "th { background-color: #eef1f3; }"
        "table { border-collapse: collapse; }"
        "th, td { border: 1px solid #d6d3cc; padding: 3px 6px; }"));
    browser->document()->setDocumentMargin(16);
    // The window's own face: a desktop with few fonts may otherwise give the
    // page a typewriter face.
    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(15);
    browser->document()->setDefaultFont(face);
    if (QFile::exists(pagePath)) {
      browser->setSource(QUrl::fromLocalFile(pagePath));
    } else {
      browser->setPlainText(
          QCoreApplication::translate("helpWindow", "De hulppagina is niet gevonden: %1").arg(pagePath));
    }
    const QString title = browser->documentTitle();
    browser->setWindowTitle(title.isEmpty() ? QCoreApplication::translate("helpWindow", "quorvane-helper – hulp")
                                            : title);
  }
  browser->show();
  browser->raise();
  browser->activateWindow();
  return browser;
}
