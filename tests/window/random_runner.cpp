/*
 * Drives the real converter dialog and a WindowModel through the same actions and compares what
 * each shows after every step. The constructor silences two expected Qt warnings and records help
 * requests in a list instead of opening anything. Run opens a fresh dialog and stops at the first
 * disagreement or once the model says the window closed. Where the model cannot predict a caret or
 * selection, the window's field is checked against looser rules and then adopted into the model.
 * Replay and Explore both go through Run, and Shrink replays ever shorter sequences that still
 * disagree.
 */
#include "random_runner.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <sstream>

#include "app/converter_app.h"
#include "behaviour_steps.h"
#include "framework/dialog_manager/dialog_geometry.h"
#include "framework/qt/dialog_font.h"
#include "framework/types.h"
#include "ui/converter_dlg.h"
#include "ui/converter_template.h"
#include "ui/resource.h"
#include "window_fixture.h"
#include "window_input.h"
#include "window_model.h"

namespace fokuro::testing {

namespace {

constexpr std::uintptr_t kHelpNumber = 131174;  // 0x20000 + the template number 102

// Keys that the focused control does not take are normal here; QTest would warn on each.
QtMessageHandler gPreviousHandler = nullptr;

// Drops the two messages that normal runs produce and passes every other one on; gPreviousHandler
// must be set before this is installed, which the constructor does in the same call.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("Keyboard event not accepted")) ||
      message.startsWith(QLatin1String("This plugin does not support raise()"))) {
    return;
  }
  gPreviousHandler(type, context, message);
}

}  // namespace

// State shared by every episode of one runner: the application object, the help calls the
// recording engine captures and the addresses opened, which Observe reports as web requests.
struct RandomWindowRunner::Environment {
  CConverterApp app;
  std::vector<HelpCall> helpCalls;
  OpenedAddresses opened;
};

// The help engine records each call and answers true, so the dialog proceeds as if help opened.
RandomWindowRunner::RandomWindowRunner() : m_environment(new Environment) {
  gPreviousHandler = qInstallMessageHandler(&QuietHandler);
  m_environment->app.SetProgramNames(Backend().ModuleNames());
  Backend().SetHelpEngine(
      [this](framework::HWND, std::string_view file, unsigned command, std::uintptr_t data) {
        m_environment->helpCalls.push_back({std::string(file), command, data});
        return true;
      });
}

// Puts the desktop help opener back before deleting the environment the recording lambda writes
// into, then restores the previous message handler.
RandomWindowRunner::~RandomWindowRunner() {
  Backend().SetHelpEngine(&framework::qt::OpenHelpFileWithDesktopOpener);
  qInstallMessageHandler(gPreviousHandler);
  delete m_environment;
}

namespace {

// Converts each template control's rectangle from dialog units to pixels with the base units of
// the window's font, in template order; controls with the IDC_STATIC id get -1.
std::vector<std::pair<int, QRect>> ControlRects(const QWidget& window) {
  const framework::BaseUnits base = framework::qt::BaseUnitsOf(window.font());
  std::vector<std::pair<int, QRect>> rects;
  for (const framework::ControlTemplate& control : ConverterDialogTemplate().controls) {
    const framework::Rect r = framework::ControlRectInPixels(control, base);
    rects.emplace_back(control.id == framework::IDC_STATIC ? -1 : control.id,
                       QRect(r.left, r.top, r.Width(), r.Height()));
  }
  return rects;
}

// A missing edit gives a default FieldState. With a selection the anchor is the end away from the
// caret: selection 2 to 5 with the caret at 5 gives anchor 2, with the caret at 2 gives anchor 5;
// with none, anchor equals caret.
FieldState FieldOf(const framework::CWnd& dialog, int control) {
  const QLineEdit* edit = EditOf(dialog, control);
  FieldState field;
  if (edit == nullptr) {
    return field;
  }
  field.text = edit->text();
  field.cursor = edit->cursorPosition();
  field.anchor = field.cursor;
  if (edit->hasSelectedText()) {
    const int start = edit->selectionStart();
    const int end = edit->selectionEnd();
    field.anchor = field.cursor == start ? end : start;
  }
  return field;
}

ObservedWindow Observe(const CConverterDlg& dialog, const std::vector<HelpCall>& helpCalls,
                       const std::string& helpFile, const OpenedAddresses& opened) {
  ObservedWindow seen;
  const std::vector<int> checked = CheckedClasses(dialog);
  seen.checkedCount = static_cast<int>(checked.size());
  // The class is 0 unless exactly one is checked; the count is kept so Differences can report the
  // other cases.
  seen.checkedClass = checked.size() == 1 ? checked[0] : 0;
  for (std::size_t i = 0; i < kFieldControls.size(); ++i) {
    seen.fields[i] = FieldOf(dialog, kFieldControls[i]);
  }
  const QWidget* window = WindowOf(dialog);
  // Open means the dialog still has a handle and its widget exists and is visible.
  seen.open = dialog.m_hWnd != nullptr && window != nullptr && window->isVisible();
  seen.minimized = window != nullptr && window->isMinimized();
  seen.focus = FocusedControl(dialog);
  seen.webRequests = opened.addresses;
  for (const HelpCall& call : helpCalls) {
    // A request with the wrong file, command or number counts as none.
    const bool right = call.file == helpFile && call.command == framework::HELP_CONTEXT &&
                       call.data == kHelpNumber;
    seen.helpRequests += right ? 1 : 0;
  }
  // The clipboard is read back on every step so copy and cut can be compared with the model.
  seen.clipboard = QApplication::clipboard()->text();
  seen.messageBoxes = static_cast<int>(VisibleMessageBoxes().size());
  return seen;
}

// Texts over 60 units show their first 60 and the total, so a 35,000-digit clipboard stays a short
// line.
std::string Quoted(const QString& text) {
  std::ostringstream out;
  constexpr qsizetype kShown = 60;
  if (text.size() > kShown) {
    out << '"' << text.left(kShown).toStdString() << "...\" (" << text.size() << " characters)";
  } else {
    out << '"' << text.toStdString() << '"';
  }
  return out.str();
}

std::string DescribeField(const FieldState& field) {
  std::ostringstream out;
  out << Quoted(field.text) << " caret " << field.cursor << " anchor " << field.anchor;
  return out.str();
}

// Empty when the two agree; else one line per difference, window first.
std::string Differences(const ObservedWindow& window, const ObservedWindow& model) {
  // Builds one line per field that differs and returns them all together, so a report shows every
  // mismatch of a step at once.
  std::ostringstream out;
  if (window.open != model.open) {
    out << "open: window " << window.open << ", model " << model.open << "\n";
  }
  // A window with no class or several classes checked is reported even when the model's class
  // matches.
  if (window.checkedCount != 1 || window.checkedClass != model.checkedClass) {
    out << "checked class: window " << window.checkedClass << " (" << window.checkedCount
        << " checked), model " << model.checkedClass << "\n";
  }
  for (std::size_t i = 0; i < kFieldControls.size(); ++i) {
    if (window.fields[i] != model.fields[i]) {
      out << "field " << kFieldControls[i] << ": window " << DescribeField(window.fields[i])
          << ", model " << DescribeField(model.fields[i]) << "\n";
    }
  }
  // A hidden window has no focus to compare.
  if (model.open && window.open && window.focus != model.focus) {
    out << "focus: window " << window.focus << ", model " << model.focus << "\n";
  }
  if (window.minimized != model.minimized) {
    out << "minimized: window " << window.minimized << ", model " << model.minimized << "\n";
  }
  // Compared in full but reported by count only.
  if (window.webRequests != model.webRequests) {
    out << "web requests: window " << window.webRequests.size() << ", model "
        << model.webRequests.size() << "\n";
  }
  if (window.helpRequests != model.helpRequests) {
    out << "help requests: window " << window.helpRequests << ", model " << model.helpRequests
        << "\n";
  }
  if (window.clipboard != model.clipboard) {
    out << "clipboard: window " << Quoted(window.clipboard) << ", model " << Quoted(model.clipboard)
        << "\n";
  }
  // Any visible message box is reported, whatever the model holds.
  if (window.messageBoxes != 0) {
    out << window.messageBoxes << " message boxes on show\n";
  }
  return out.str();
}

// What the window may do where the model leaves the field to it.
std::string CheckTakenField(Certainty certainty, const FieldState& window,
                            const FieldState& model) {
  // Returns an empty string when the window's field is acceptable. Caret and anchor must lie
  // within 0 to the length first. For CaretOrWholeTextFromWindow with text "28", a selection of 0
  // to 2 passes but 1 to 2 fails.
  const int length = static_cast<int>(window.text.size());
  if (window.cursor < 0 || window.cursor > length || window.anchor < 0 || window.anchor > length) {
    return "caret or selection outside the text: " + DescribeField(window);
  }
  switch (certainty) {
    case Certainty::CaretFromWindow:
      if (window.text != model.text || window.HasSelection()) {
        return "a click changed the text or left a selection: " + DescribeField(window);
      }
      return {};
    case Certainty::CaretOrWholeTextFromWindow:
      if (window.text != model.text ||
          (window.HasSelection() &&
           (window.SelectionStart() != 0 || window.SelectionEnd() != length))) {
        return "a click changed the text or selected part of it: " + DescribeField(window);
      }
      return {};
    case Certainty::SelectionFromWindow:
      if (window.text != model.text) {
        return "a double click changed the text: " + DescribeField(window);
      }
      return {};
    case Certainty::FieldFromWindow:
      if (length > WindowModel::kInputLimit) {
        return "undo or redo went past the input limit";
      }
      return {};
    case Certainty::Exact:
      return {};
  }
  return {};
}

// Keys go to the focused widget, or to the window itself when nothing has focus; WindowOf must not
// return null here.
QWidget* KeyTarget(const CConverterDlg& dialog) {
  QWidget* window = WindowOf(dialog);
  QWidget* focus = window->focusWidget();
  return focus != nullptr ? focus : window;
}

void Perform(const CConverterDlg& dialog, const Action& action) {
  QWidget* window = WindowOf(dialog);
  switch (action.kind) {
    case Action::Kind::Key:
      QTest::keyClick(KeyTarget(dialog), action.key, action.modifiers);
      return;
    case Action::Kind::Type: {
      const QChar c = action.text[0];
      // ASCII goes through keyClick with a char; other units are sent as key events that carry
      // only the text, with Key_unknown.
      if (c.unicode() < 0x80) {
        QTest::keyClick(KeyTarget(dialog), static_cast<char>(c.unicode()));
      } else {
        QTest::sendKeyEvent(QTest::Click, KeyTarget(dialog), Qt::Key_unknown, action.text,
                            Qt::NoModifier);
      }
      return;
    }
    case Action::Kind::ControlChar:
      QTest::sendKeyEvent(QTest::Click, KeyTarget(dialog), action.key, action.text,
                          action.modifiers);
      return;
    case Action::Kind::InputMethod: {
      QWidget* target = KeyTarget(dialog);
      // A commit to a widget that does not accept input method events is dropped without effect.
      if (target->testAttribute(Qt::WA_InputMethodEnabled)) {
        QInputMethodEvent commit;
        commit.setCommitString(action.text);
        QApplication::sendEvent(target, &commit);
      }
      return;
    }
    case Action::Kind::Click:
      ClickAt(window, action.at);
      return;
    case Action::Kind::DoubleClick:
      QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, action.at);
      return;
    case Action::Kind::SetClipboard:
      QApplication::clipboard()->setText(action.text);
      return;
    // Minimizes, lets events run so the change lands, then restores and waits up to two seconds
    // for activation; either failure is recorded with ADD_FAILURE and the step carries on.
    case Action::Kind::MinimizeRestore:
      window->showMinimized();
      QCoreApplication::processEvents();
      if (!dialog.IsIconic()) {
        ADD_FAILURE() << "the window did not minimize";
      }
      window->showNormal();
      window->activateWindow();
      if (!QTest::qWaitForWindowActive(window, 2000)) {
        ADD_FAILURE() << "the window did not come back active";
      }
      return;
    case Action::Kind::CloseBox:
      window->close();
      return;
  }
}

}  // namespace

// Run takes a non-const vector, so a copy is passed; without a generator it never appends, and the
// budget is the given length.
EpisodeResult RandomWindowRunner::Replay(const std::vector<Action>& actions) {
  std::vector<Action> copy = actions;
  return Run(copy, nullptr, actions.size());
}

// Clears the caller's vector first, so on return it holds exactly the actions run, ready for
// Replay or Shrink.
EpisodeResult RandomWindowRunner::Explore(SplitMix64& random, std::size_t budget,
                                          std::vector<Action>& actions) {
  actions.clear();
  return Run(actions, &random, budget);
}

EpisodeResult RandomWindowRunner::Run(std::vector<Action>& actions, SplitMix64* random,
                                      std::size_t budget) {
  Environment& environment = *m_environment;
  // Help calls, opened addresses and the clipboard are reset so each episode starts from the same
  // state as the fresh model.
  environment.helpCalls.clear();
  environment.opened.addresses.clear();
  QApplication::clipboard()->setText(QString());

  CConverterDlg dialog;
  environment.app.m_pMainWnd = &dialog;
  EpisodeResult result;
  std::optional<WindowModel> model;
  // Only the first disagreement is kept; later calls are ignored.
  const auto fail = [&](std::size_t step, std::string what) {
    if (!result.disagreement) {
      result.disagreement = Disagreement{step, std::move(what)};
    }
  };

  // RunActive returns the dialog's end code once the window ends; the lambda does all stepping
  // while the dialog runs.
  const auto endCode = RunActive(dialog, [&] {
    QWidget* window = WindowOf(dialog);
    // Kept on the runner so NoteOf can later describe clicks by the same geometry the model used.
    m_controlRects = ControlRects(*window);
    model.emplace(m_controlRects);
    ClickTargets targets{QPoint(window->width(), window->height()), ControlRects(*window)};
    if (const std::string differences =
            Differences(Observe(dialog, environment.helpCalls, environment.app.m_pszHelpFilePath,
                                environment.opened),
                        model->State());
        !differences.empty()) {
      fail(0, "before any action:\n" + differences);
      return;
    }
    // When the given actions run out, a generator adds one more until the budget is reached;
    // without one, the loop ends after the last given action.
    for (std::size_t step = 0;; ++step) {
      if (step == actions.size()) {
        if (random == nullptr || step >= budget) {
          break;
        }
        actions.push_back(RandomAction(*random, targets));
      }
      Perform(dialog, actions[step]);
      model->Apply(actions[step]);
      ++result.actionsRun;
      ObservedWindow seen = Observe(dialog, environment.helpCalls,
                                    environment.app.m_pszHelpFilePath, environment.opened);
      // Finds the uncertain field's slot in kFieldControls, checks the window's version against
      // the loose rule, and counts the step in windowTaken.
      if (model->LastCertainty() != Certainty::Exact) {
        ++result.windowTaken;
        const auto index = static_cast<std::size_t>(
            std::find(kFieldControls.begin(), kFieldControls.end(), model->UncertainField()) -
            kFieldControls.begin());
        if (const std::string problem = CheckTakenField(model->LastCertainty(), seen.fields[index],
                                                        model->State().fields[index]);
            !problem.empty()) {
          fail(step, problem);
          return;
        }
        // The model takes the window's caret and selection so later steps compare from the same
        // field state.
        model->Adopt(seen.fields[index]);
      }
      if (const std::string differences = Differences(seen, model->State()); !differences.empty()) {
        fail(step, differences);
        return;
      }
      // Stops once the model says the window closed, because a closed window has nothing more to
      // compare.
      if (!model->State().open) {
        return;
      }
    }
  });
  environment.app.m_pMainWnd = nullptr;
  // The end code is checked only when no step disagreed and the model predicts one, and is charged
  // to the last action run.
  if (!result.disagreement && model && model->EndCode() && endCode != *model->EndCode()) {
    fail(result.actionsRun - 1, "end code: window " + std::to_string(endCode) + ", model " +
                                    std::to_string(*model->EndCode()));
  }
  return result;
}

// Builds a throwaway model from the rectangles of the last Run; ControlAt returns 0 off every
// control, otherwise the control's number, giving notes like "on -1" for a static control.
std::string RandomWindowRunner::NoteOf(const Action& action) const {
  if (action.kind != Action::Kind::Click && action.kind != Action::Kind::DoubleClick) {
    return {};
  }
  const int control = WindowModel(m_controlRects).ControlAt(action.at);
  return control == 0 ? "on no control" : "on " + std::to_string(control);
}

// Any disagreement counts as still failing, not only the original one. maxReplays limits the
// candidate replays; the first replay below is not counted.
std::vector<Action> RandomWindowRunner::Shrink(std::vector<Action> failing, int maxReplays) {
  int replays = 0;
  const auto stillFails = [&](const std::vector<Action>& candidate) {
    ++replays;
    return Replay(candidate).disagreement.has_value();
  };
  // Actions after the failing step never ran, so 40 actions failing at step 12 are cut to 13.
  if (const EpisodeResult first = Replay(failing); first.disagreement) {
    failing.resize(std::min(failing.size(), first.disagreement->step + 1));
  } else {
    return failing;  // not reproducible: hand it back whole
  }
  // Tries removing each of `chunks` equal slices, rounded up: 13 actions with 2 chunks try
  // dropping actions 0 to 6, then 7 to 12.
  std::size_t chunks = 2;
  while (failing.size() > 1 && replays < maxReplays) {
    const std::size_t chunk = (failing.size() + chunks - 1) / chunks;
    bool removed = false;
    for (std::size_t start = 0; start < failing.size() && replays < maxReplays; start += chunk) {
      std::vector<Action> candidate = failing;
      candidate.erase(
          candidate.begin() + static_cast<std::ptrdiff_t>(start),
          candidate.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, failing.size())));
      if (stillFails(candidate)) {
        failing = std::move(candidate);
        // After a success the slices grow again, with at least two chunks, and the scan restarts
        // on the shorter sequence.
        chunks = std::max<std::size_t>(chunks - 1, 2);
        removed = true;
        break;
      }
    }
    // When no slice can go, single actions were the last try and the search stops; otherwise the
    // slices halve, with the count capped at one per action.
    if (!removed) {
      if (chunk == 1) {
        break;
      }
      chunks = std::min(chunks * 2, failing.size());
    }
  }
  return failing;
}

}  // namespace fokuro::testing
