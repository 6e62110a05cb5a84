// The fonts that the run command installs (scripts/setup.sh app) give Qt's
// own dialogs, such as the print dialog, a proportional font, as on Debian's
// desktops: a fontconfig of its own that knows only the fonts of those
// packages stands for a minimal system where nothing else brought fonts,
// and the default font of a Qt application under it is looked at in a child
// process of this program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// The child's answer: the family of the application's default font, and
// "fixed" or "proportional".
constexpr const char* reportVariable = "QUOR_FONT_REPORT";

int reportDefaultFont(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  const QFontInfo font(QGuiApplication::font());
  std::printf("%s\n%s\n", font.family().toUtf8().constData(), font.fixedPitch() ? "fixed" : "proportional");
  return 0;
}

// The standard output of a command; a failed test when it does not succeed.
QString output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(RunCommandFonts, GiveQtsDialogsAProportionalFont) {
  const QStringList packages = output(QStringLiteral("bash"), {QStringLiteral(QUOR_SETUP_SCRIPT), "--list", "app"})
                                   .split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(packages.isEmpty());
  QSet<QString> folders;
  for (const QString& package : packages)
    for (const QString& file : output(QStringLiteral("dpkg"), {"-L", package}).split(u'\n', Qt::SkipEmptyParts))
      if (file.endsWith(QLatin1String(".ttf")) || file.endsWith(QLatin1String(".otf")))
        folders.insert(QFileInfo(file).path());
  ASSERT_FALSE(folders.isEmpty()) << "the run command installs no font";

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
  for (const QString& folder : folders) config += QStringLiteral("  <dir>%1</dir>\n").arg(folder);
  config += QStringLiteral(
                "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                "  <cachedir>%1</cachedir>\n</fontconfig>\n")
                .arg(dir.filePath(QStringLiteral("cache")));
  QFile file(dir.filePath(QStringLiteral("fonts.conf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(config.toUtf8()) > 0);
  file.close();

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FONTCONFIG_FILE"), file.fileName());
  env.insert(QString::fromLatin1(reportVariable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  const QStringList report = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(report.size(), 2);
  EXPECT_EQ(report[1].toStdString(), "proportional") << "the default font is " << report[0].toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv(reportVariable) != nullptr) return reportDefaultFont(argc, argv);
  const QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
