/*
 * Gives each control of a window the accessible name and description worked out from the dialog's
 * description, and makes Qt report the top-level DialogWidget with the dialog role. A
 * function-local static installs the factory on the first call only. Each call then walks the
 * template's controls, skipping any with no widget and leaving any empty text unset.
 */
#include "framework/qt/screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "framework/dialog_manager/screen_reader_text.h"
#include "framework/qt/seam_text.h"

namespace framework::qt {
namespace {

// Our top-level window is a plain widget, which Qt announces as a filler; it is a dialog.
QAccessibleInterface* DialogInterface(const QString& /*className*/, QObject* object) {
  // Any other object gets null, so Qt falls back to its own interfaces.
  if (auto* dialog = dynamic_cast<DialogWidget*>(object)) {
    return new QAccessibleWidget(dialog, QAccessible::Dialog);
  }
  return nullptr;
}

}  // namespace

void DescribeForScreenReaders(PlatformWindow& window) {
  static const bool installed = [] {
    QAccessible::installFactory(&DialogInterface);
    return true;
  }();
  static_cast<void>(installed);

  for (const ControlTemplate& control : window.dialog.controls) {
    QWidget* widget = window.Control(control.id);
    if (widget == nullptr) {
      continue;
    }
    const ScreenReaderText said = ScreenReaderTextOf(window.dialog, control);
    if (!said.name.empty()) {
      widget->setAccessibleName(FromUtf8(said.name));
    }
    if (!said.description.empty()) {
      widget->setAccessibleDescription(FromUtf8(said.description));
    }
  }
}

}  // namespace framework::qt
