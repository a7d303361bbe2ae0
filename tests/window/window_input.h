// Input as a user gives it: keys go to the widget that holds the keyboard focus, clicks go
// through the window's platform window so that Qt picks the widget under the mouse itself.
#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "converter_recording_dialog.h"
#include "framework/dialog.h"

namespace fokuro::testing {

// RunModal, with the steps starting once the window is the active one (the window system
// activates it after it shows), and ending the window when a failed step left it open.
framework::LRESULT RunActive(framework::CDialog& dialog, const std::function<void()>& steps);

// A key pressed where the window's focus is, as the keyboard would deliver it.
void PressKey(const framework::CWnd& window, Qt::Key key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Typed where the application's focus is.
void Type(const QString& text);
// Focuses the field with a click, goes to the end of its text and types `text`.
void TypeInto(const framework::CWnd& window, int control, std::string_view text);

// `at` is in the widget's own coordinates; the middle when left out.
void ClickAt(QWidget* widget, QPoint at);
void Click(QWidget* widget);
void Click(const framework::CWnd& window, int control);

// The checked crop-class buttons, in number order.
std::vector<int> CheckedClasses(const framework::CWnd& window);

}  // namespace fokuro::testing
