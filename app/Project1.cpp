// The program: the application, its one window, and the event loop.
#include <QApplication>
#include <cstdio>

#include "Unit1.h"

namespace {

bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!hasDisplay()) {
    std::fprintf(stderr,
                 "quorvane-helper: no display to open the window on (DISPLAY, WAYLAND_DISPLAY and "
                 "QT_QPA_PLATFORM are all unset); start it from a desktop session, or without one "
                 "as: xvfb-run -a quorvane-helper\n");
    return 1;
  }
  // Positions and sizes are pixels; the window does not grow with the screen's DPI.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvane-helper"));
  Form1 = new TForm1;
  Form1->show();
  const int status = QApplication::exec();
  delete Form1;
  return status;
}
