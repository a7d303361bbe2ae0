// fokuro-window-shot MODE PATH: shows the main window on the X display, saves to PATH (PNG)
// what the X server shows of its client area, and prints the platform theme plugin loaded
// ("theme: none" when there is none).
//   MODE program: the Qt backend makes the application object, as the program does.
//   MODE toolkit-defaults: the application object is made first, so Qt starts its own way
//   (the system's fontconfig configuration, the desktop's settings and theme).
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/converter_app.h"
#include "framework/qt/qt_backend.h"
#include "framework/resources.h"
#include "ui/converter_dlg.h"
#include "ui/program_resources.h"

namespace {

std::string LoadedThemePlugin() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) {
    return "unknown";
  }
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype at = line.indexOf("/platformthemes/");
    if (at >= 0) {
      return line.mid(at + 16).toStdString();
    }
  }
  return "none";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace framework;
  if (argc != 3 ||
      (std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "toolkit-defaults") != 0)) {
    std::fprintf(stderr, "usage: fokuro-window-shot program|toolkit-defaults PATH.png\n");
    return 2;
  }
  framework::SetResources(fokuro::ProgramResources());
  std::unique_ptr<QApplication> application;
  if (std::strcmp(argv[1], "toolkit-defaults") == 0) {
    static int count = 1;
    application = std::make_unique<QApplication>(count, argv);
  }
  framework::qt::QtBackend backend(argv[0]);
  framework::SetBackend(&backend);
  // The window takes its icon from the application object.
  const fokuro::CConverterApp app;

  const QString path = QString::fromLocal8Bit(argv[2]);
  bool saved = false;
  fokuro::CConverterDlg dialog;
  // Polls until the window is on the screen, then leaves the first paint time to finish.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* window = framework::qt::QtBackend::WindowWidget(dialog.m_hWnd);
    if (window == nullptr || window->windowHandle() == nullptr ||
        !window->windowHandle()->isExposed()) {
      return;
    }
    poll.stop();
    QTimer::singleShot(300, [&, window] {
      saved = window->screen()->grabWindow(window->winId()).save(path, "PNG");
      dialog.EndDialog(IDCANCEL);
    });
  });
  poll.start();
  dialog.DoModal();
  framework::SetBackend(nullptr);
  std::printf("theme: %s\n", LoadedThemePlugin().c_str());
  if (!saved) {
    std::fprintf(stderr, "fokuro-window-shot: could not save %s\n", argv[2]);
    return 1;
  }
  return 0;
}
