#include <QProcess>
#include <QString>

#include "framework/qt/qt_backend.h"
#include "framework/qt/seam_text.h"

namespace framework::qt {

bool OpenAddressWithDesktopOpener(std::string_view address) {
  // Not QDesktopServices: it makes a runtime folder to look for a sandbox first. An argument
  // vector, never a shell: the address is one argument whatever it holds.
  QProcess opener;
  opener.setProgram(QStringLiteral("xdg-open"));
  opener.setArguments({FromUtf8(address)});
  opener.setStandardInputFile(QProcess::nullDevice());
  opener.setStandardOutputFile(QProcess::nullDevice());
  return opener.startDetached();
}

}  // namespace framework::qt
