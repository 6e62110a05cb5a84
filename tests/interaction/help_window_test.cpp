// Help that always shows: where the desktop does not open the help page, the
// help button shows it in the program's own window. The opener is replaced by
// one that answers as the test says, and the desktop's own opener is run
// against a stand-in xdg-open.
#include "help_window.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <functional>

#include "window_fixture.h"

namespace {

QTextBrowser* helpWindow() { return Form1->findChild<QTextBrowser*>(); }

class HelpWindowTest : public WindowTest {
 protected:
  // The help button with an opener that keeps the address and its reply.
  void clickHelpAndKeepTheReply() {
    setUrlOpener([this](const QUrl& url, std::function<void(bool)> reply) {
      openedUrls.push_back(url);
      reply_ = std::move(reply);
    });
    click(Form1->helpBtn);
    ASSERT_EQ(openedUrls.size(), 1u);
    ASSERT_TRUE(reply_);
  }
  std::function<void(bool)> reply_;
};

TEST_F(HelpWindowTest, OpenedByTheDesktopShowsNoWindowOfItsOwn) {
  clickHelpAndKeepTheReply();
  reply_(true);
  EXPECT_EQ(helpWindow(), nullptr);
}

TEST_F(HelpWindowTest, NotOpenedShowsTheInstalledPageInTheProgramsOwnWindow) {
  clickHelpAndKeepTheReply();
  EXPECT_EQ(helpWindow(), nullptr) << "nothing before the desktop has answered";
  reply_(false);

  QTextBrowser* help = helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isWindow());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(help));
  EXPECT_EQ(help->source(), QUrl::fromLocalFile(localHelpPage()));
  EXPECT_EQ(help->windowTitle(), QStringLiteral("quorvane-helper – hulp"));
  EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Fase 1: rooster")));
  EXPECT_TRUE(Form1->isVisible()) << "the main window stays";

  // A second failed open raises the same window.
  reply_ = nullptr;
  openedUrls.clear();
  clickHelpAndKeepTheReply();
  reply_(false);
  EXPECT_EQ(Form1->findChildren<QTextBrowser*>().size(), 1);
}

TEST_F(HelpWindowTest, AnAnswerAfterTheWindowClosedDoesNothing) {
  clickHelpAndKeepTheReply();
  delete Form1;
  Form1 = nullptr;
  reply_(false);  // must not touch the window that is gone
  Form1 = new TForm1;
  EXPECT_EQ(helpWindow(), nullptr);
}

TEST_F(HelpWindowTest, AMissingPageIsNamedInTheWindow) {
  QTextBrowser* help = showHelpWindow(Form1, QStringLiteral("/nonexistent/quor-ned.html"));
  EXPECT_EQ(help->toPlainText(), QStringLiteral("De hulppagina is niet gevonden: /nonexistent/quor-ned.html"));
}

// The page must read well in the window: its links inside the page lead to
// their places, and no text is drawn in the colour of its background.
TEST_F(HelpWindowTest, ThePageReadsWell) {
  QTextBrowser* help = showHelpWindow(Form1, localHelpPage());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  EXPECT_FALSE(QFontInfo(help->document()->defaultFont()).fixedPitch()) << "a typewriter face for running text";
  const QColor paper = help->palette().color(QPalette::Base);
  for (QTextBlock block = help->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QColor ink =
          f.foreground().style() == Qt::NoBrush ? help->palette().color(QPalette::Text) : f.foreground().color();
      const QColor behind = f.background().style() == Qt::NoBrush ? paper : f.background().color();
      EXPECT_NE(ink.rgb(), behind.rgb()) << "invisible text: " << it.fragment().text().toStdString();
    }
  }
  help->scrollToAnchor(QStringLiteral("hints"));
  EXPECT_GT(help->verticalScrollBar()->value(), 0) << "the link to the hints leads somewhere";
}

// The desktop's opener against a stand-in xdg-open that records what it was
// given and ends with the exit code of the test.
class DesktopOpener : public ::testing::TestWithParam<int> {};

TEST_P(DesktopOpener, AnswersWhetherXdgOpenOpenedThePage) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QString log = bin.filePath("args");
  QFile script(bin.filePath("xdg-open"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\nexit %2\n").arg(log).arg(GetParam()).toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
  std::optional<bool> opened;
  openWithDesktop(QUrl(QStringLiteral("file:///usr/share/quorvane-helper/quor-ned.html")),
                  [&opened](bool answer) { opened = answer; });
  const bool answered = QTest::qWaitFor([&opened] { return opened.has_value(); }, 30000);
  qputenv("PATH", path);

  ASSERT_TRUE(answered);
  EXPECT_EQ(*opened, GetParam() == 0);
  QFile args(log);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(args.readAll(), QByteArray("file:///usr/share/quorvane-helper/quor-ned.html\n"));
}

// 0: a program took the page; 3: xdg-open found none (no browser); 4: it failed.
INSTANTIATE_TEST_SUITE_P(ExitCodes, DesktopOpener, ::testing::Values(0, 3, 4));

}  // namespace
