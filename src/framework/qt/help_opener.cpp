#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <set>

#include "framework/qt/qt_backend.h"
#include "framework/qt/seam_text.h"

namespace framework::qt {
namespace {

// Long enough for an opener that fails at once to say so; a viewer that starts stays open.
constexpr int kOpenerAnswerMilliseconds = 1500;

std::set<QProcess*>& RunningOpeners() {
  static auto* running = new std::set<QProcess*>;  // never destroyed: see below
  return *running;
}

}  // namespace

bool OpenHelpFileWithDesktopOpener(WindowHandle /*owner*/, std::string_view helpFile,
                                   unsigned /*command*/, std::uintptr_t /*topic*/) {
  // xdg-open opens a file and takes no topic: of the request it can use only the path, so
  // the command (kHelpTopic) and the help number go no further than here. A viewer that
  // can show a topic takes this engine's place with the whole request (SetHelpEngine).
  // An argument vector, never a shell: the path is one argument whatever it holds.
  auto* opener = new QProcess;
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({FromUtf8(helpFile)});
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->start();
  if (!opener->waitForStarted()) {
    delete opener;
    return false;
  }
  // While the opener has not answered, the window goes on painting and answering the
  // window manager; what the user types waits until the request is done, as during any
  // handler.
  QEventLoop answer;
  QObject::connect(opener, &QProcess::finished, &answer, &QEventLoop::quit);
  QTimer patience;
  patience.setSingleShot(true);
  QObject::connect(&patience, &QTimer::timeout, &answer, &QEventLoop::quit);
  patience.start(kOpenerAnswerMilliseconds);
  if (opener->state() != QProcess::NotRunning) {
    answer.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (opener->state() == QProcess::NotRunning) {
    const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    delete opener;
    return opened;
  }
  // Still running: the viewer took the file. It goes on by itself and outlives the program,
  // which never ends it: the opener is kept, not destroyed (that would kill it), until it
  // ends.
  RunningOpeners().insert(opener);
  QObject::connect(opener, &QProcess::finished, opener, [opener] {
    RunningOpeners().erase(opener);
    opener->deleteLater();
  });
  return true;
}

}  // namespace framework::qt
