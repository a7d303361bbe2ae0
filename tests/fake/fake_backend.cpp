/*
 * Stands in for the platform so window code can run in tests without a display. Each window is a
 * heap FakeWindow whose address serves as its handle. CreateDialogWindow builds the window's
 * control map from the dialog template, attaches the handle to the window's events, and moves the
 * focus only if initialisation succeeds. The input methods (Click, PressKey, Type, CloseBox,
 * Paint) change that plain data and call back into the window's WindowEvents. RunModalLoop drains
 * the posted steps until the window asks to end, and each outgoing platform call is appended to a
 * public log that tests inspect afterwards.
 */
#include "fake_backend.h"

#include <utility>

#include "framework/dialog_manager/key_delivery.h"
#include "framework/resources.h"

namespace fokuro::fake {

using namespace framework;

namespace {

// The handle is the FakeWindow's address, and WindowOf casts it back. It stays usable until
// DestroyWindow deletes the window.
WindowHandle HandleOf(FakeWindow* window) {
  return reinterpret_cast<WindowHandle>(window);
}

// For example, take radios at template indices 2 to 5, with index 2 starting a group and index 6
// starting the next one. Clicking the radio at index 4 walks first back to 2, then walks forward
// until just before 6. It checks index 4 and clears 2, 3 and 5. Other control kinds in the range
// are left alone.
void CheckInGroup(FakeWindow& window, int control) {
  // An automatic radio button clears the others of its group: the controls from the group's
  // start up to the next group start.
  const auto& all = window.dialog->controls;
  std::size_t at = 0;
  while (at < all.size() && all[at].id != control) {
    ++at;
  }
  std::size_t first = at;
  while (first > 0 && !all[first].Has(kGroupStart)) {
    --first;
  }
  for (std::size_t i = first; i < all.size(); ++i) {
    if (i > first && all[i].Has(kGroupStart)) {
      break;
    }
    if (all[i].kind == ControlKind::AutoRadioButton) {
      window.controls[all[i].id].checked = all[i].id == control;
    }
  }
}

}  // namespace

// The help tests expect the path "/opt/fokuro/bin/fokuro.HLP", which is derived from this fixed
// program path.
FakeBackend::FakeBackend() {
  names = DeriveProgramNames("/opt/fokuro/bin/fokuro", CodePage::Utf8);
}

FakeBackend::~FakeBackend() = default;

FakeWindow& FakeBackend::WindowOf(WindowHandle window) {
  return *reinterpret_cast<FakeWindow*>(window);
}

void FakeBackend::Post(std::function<void()> step) {
  m_steps.push_back(std::move(step));
}

// Each id's handle is the address of a std::map node, which never moves. Repeated loads of one id
// therefore compare equal. The token is inserted on first use, and ids without an icon resource
// give null.
IconHandle FakeBackend::LoadProgramIcon(unsigned id) {
  if (FindIcon(id) == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<IconHandle>(&m_iconTokens[id]);
}

// With failCreate set, the events still receive Attach(nullptr) before the null return.
WindowHandle FakeBackend::CreateDialogWindow(const DialogTemplate& dialog, WindowEvents& events) {
  if (failCreate) {
    events.Attach(nullptr);
    return nullptr;
  }
  auto window = std::make_unique<FakeWindow>();
  window->dialog = &dialog;
  window->events = &events;
  // Unnumbered controls get no entry. Only push buttons and radios start out showing their
  // template text, so edit fields start empty.
  for (const ControlTemplate& control : dialog.controls) {
    if (control.id == IDC_STATIC) {
      continue;
    }
    const bool showsItsText =
        control.kind == ControlKind::PushButton || control.kind == ControlKind::AutoRadioButton;
    window->controls[control.id] = {control, showsItsText ? std::string(control.text) : ""};
  }
  ++windowsMade;
  // Ownership passes from the unique_ptr to the handle, and DestroyWindow deletes it.
  FakeWindow& made = *window.release();
  // Attach must come before Initialize so the window code can use its handle during
  // initialisation. If Initialize fails, the focus stays at 0.
  events.Attach(HandleOf(&made));
  if (events.Initialize()) {
    made.focus = FirstTabStop(dialog);
  }
  return HandleOf(&made);
}

void FakeBackend::DestroyWindow(WindowHandle window) {
  ++windowsDestroyed;
  delete &WindowOf(window);
}

void FakeBackend::ShowWindow(WindowHandle window, bool visible) {
  WindowOf(window).visible = visible;
}

// The client size plus the frame. At top-left (0,0) this gives (0, 0, 442, 466).
Rect FakeBackend::WindowRect(WindowHandle window) const {
  const Point at = WindowOf(window).topLeft;
  return {at.x, at.y, at.x + kClientSize.cx + kFrameExtra.cx,
          at.y + kClientSize.cy + kFrameExtra.cy};
}

Rect FakeBackend::WorkArea(WindowHandle /*window*/) const {
  return kWorkArea;
}

void FakeBackend::MoveWindow(WindowHandle window, Point topLeft) {
  WindowOf(window).topLeft = topLeft;
}

Rect FakeBackend::ClientRect(WindowHandle /*window*/) const {
  return {0, 0, kClientSize.cx, kClientSize.cy};
}

bool FakeBackend::IsMinimized(WindowHandle window) const {
  return WindowOf(window).iconic;
}

void FakeBackend::SetWindowIcon(WindowHandle window, IconRole role, IconHandle icon) {
  (role == IconRole::Big ? WindowOf(window).bigIcon : WindowOf(window).smallIcon) = icon;
}

void FakeBackend::CancelMode(WindowHandle /*window*/) {
  ++cancelModes;
}

void FakeBackend::DrawIcon(WindowHandle /*window*/, Point topLeft, IconHandle icon) {
  drawnIcons.push_back({topLeft, icon});
}

// Each step is moved out before it is popped, so a step may safely Post more steps. The loop
// returns false when the steps run out before the window asked to end. Steps left over after an
// end wait for the next loop.
bool FakeBackend::RunModalLoop(WindowHandle window) {
  FakeWindow& running = WindowOf(window);
  while (!running.endRequested && !m_steps.empty()) {
    std::function<void()> step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
  }
  return running.endRequested;
}

// This only sets a flag. The loop notices it after the running step returns.
void FakeBackend::EndModalLoop(WindowHandle window) {
  WindowOf(window).endRequested = true;
}

std::string FakeBackend::ControlText(WindowHandle window, int control) const {
  const auto& controls = WindowOf(window).controls;
  const auto found = controls.find(control);
  return found == controls.end() ? std::string() : found->second.text;
}

void FakeBackend::SetControlText(WindowHandle window, int control, std::string_view text) {
  auto& controls = WindowOf(window).controls;
  if (const auto found = controls.find(control); found != controls.end()) {
    found->second.text = std::string(text);
  }
}

// An unknown control reads as cleared.
Check FakeBackend::ButtonCheck(WindowHandle window, int control) const {
  const auto& controls = WindowOf(window).controls;
  const auto found = controls.find(control);
  return found != controls.end() && found->second.checked ? Check::Checked : Check::Cleared;
}

// Only automatic radio buttons accept a check. Unlike a click, this leaves the rest of the group
// unchanged.
void FakeBackend::SetButtonCheck(WindowHandle window, int control, Check check) {
  auto& controls = WindowOf(window).controls;
  if (const auto found = controls.find(control);
      found != controls.end() && found->second.description.kind == ControlKind::AutoRadioButton) {
    found->second.checked = check == Check::Checked;
  }
}

// A control number the window lacks leaves the focus where it was.
void FakeBackend::SetFocus(WindowHandle window, int control) {
  if (WindowOf(window).controls.contains(control)) {
    WindowOf(window).focus = control;
  }
}

int FakeBackend::FocusedControl(WindowHandle window) const {
  return WindowOf(window).focus;
}

void FakeBackend::ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                              MessageStyle style) {
  // The box is recorded before the callback runs, so the callback already finds it in
  // messageBoxes.
  messageBoxes.push_back({owner, std::string(text), std::string(caption), style});
  if (whileMessageBoxOpen) {
    // A copy: the user's action may post further boxes.
    const MessageBoxCall call = messageBoxes.back();
    whileMessageBoxOpen(call);
  }
}

bool FakeBackend::OpenAddress(std::string_view address) {
  openedAddresses.emplace_back(address);
  return true;
}

// Every request is recorded, even one that is made to fail through helpEngineStarts.
bool FakeBackend::OpenHelp(WindowHandle owner, std::string_view helpFile, unsigned command,
                           std::uintptr_t topic) {
  helpCalls.push_back({owner, std::string(helpFile), command, topic});
  return helpEngineStarts;
}

// Tokens count up from 1. RestoreCursor ignores them and only logs.
CursorToken FakeBackend::ShowWaitCursor() {
  cursorLog.emplace_back("wait");
  return static_cast<CursorToken>(++m_waitCursors);
}

void FakeBackend::RestoreCursor(CursorToken /*previous*/) {
  cursorLog.emplace_back("restore");
}

void FakeBackend::Click(WindowHandle handle, int control) {
  FakeWindow& window = WindowOf(handle);
  const auto found = window.controls.find(control);
  // A click on a hidden window, or on a control the window lacks, does nothing.
  if (!window.visible || found == window.controls.end()) {
    return;
  }
  switch (found->second.description.kind) {
    case ControlKind::AutoRadioButton:
      window.focus = control;
      CheckInGroup(window, control);
      window.events->ControlClicked(control);
      break;
    case ControlKind::PushButton:
      window.focus = control;
      window.events->ControlClicked(control);
      break;
    case ControlKind::Edit:
      window.focus = control;
      break;
    // An icon picture takes no focus and reports clicks only when it has kNotify.
    case ControlKind::IconPicture:
      if (found->second.description.Has(kNotify)) {
        window.events->ControlClicked(control);
      }
      break;
    case ControlKind::Label:
    case ControlKind::GroupBox:
      break;
  }
}

// Visibility is checked again because the first click has already run the window's handler.
void FakeBackend::DoubleClick(WindowHandle handle, int control) {
  Click(handle, control);
  FakeWindow& window = WindowOf(handle);
  const auto found = window.controls.find(control);
  if (!window.visible || found == window.controls.end()) {
    return;
  }
  const ControlTemplate& description = found->second.description;
  if (description.kind == ControlKind::IconPicture) {
    if (description.Has(kNotify)) {
      window.events->ControlDoubleClicked(control);
    }
  } else {
    Click(handle, control);  // a button takes the second click as a click of its own
  }
}

// The keyboard rules' decisions carried out on the fake's controls.
class FakeKeyHands final : public KeyHands {
 public:
  // The select-all mark lives in the backend rather than in these hands, so a later Type can see
  // it.
  FakeKeyHands(FakeWindow& window, int& selectAllOn)
      : m_window(window), m_selectAllOn(selectAllOn) {}

  // A selectAll move marks the control so the next Type replaces its text. Any other move clears
  // the mark.
  void MoveFocus(int control, bool selectAll) override {
    m_window.focus = control;
    m_selectAllOn = selectAll ? control : 0;
  }

  // Moves focus and checks within the group without calling ControlClicked. It reports success in
  // every case.
  bool FocusAndCheck(int control) override {
    m_window.focus = control;
    CheckInGroup(m_window, control);
    return true;
  }

 private:
  FakeWindow& m_window;
  int& m_selectAllOn;
};

void FakeBackend::PressKey(WindowHandle handle, Key key, KeyModifiers held) {
  FakeWindow& window = WindowOf(handle);
  if (!window.visible) {
    return;
  }
  // The framework's keyboard rules decide from the template, the focus, the key and the held
  // modifiers. DeliverKeyDecision returns true when those rules consumed the key.
  const KeyDecision decision = DecideDialogKey(*window.dialog, window.focus, key, held);
  FakeKeyHands hands(window, m_selectAllOn);
  if (DeliverKeyDecision(decision, hands, *window.events)) {
    return;
  }
  // The focused control's own handling: Space clicks a button.
  if (key == Key::Space && window.controls.contains(window.focus)) {
    const ControlKind kind = window.controls[window.focus].description.kind;
    if (kind == ControlKind::AutoRadioButton || kind == ControlKind::PushButton) {
      Click(handle, window.focus);
    }
  }
}

// For example, Tab selects all of "28" in the focused field. Type("5") then gives "5", and a
// further Type("0") gives "50", because the mark is consumed by the first Type.
void FakeBackend::Type(WindowHandle handle, std::string_view text) {
  FakeWindow& window = WindowOf(handle);
  const auto found = window.controls.find(window.focus);
  if (!window.visible || found == window.controls.end() ||
      found->second.description.kind != ControlKind::Edit ||
      found->second.description.Has(kReadOnly)) {
    return;
  }
  if (std::exchange(m_selectAllOn, 0) == window.focus) {
    found->second.text.clear();  // Tab selected the whole text: typing replaces it
  }
  found->second.text += text;
}

void FakeBackend::CloseBox(WindowHandle handle) {
  WindowOf(handle).events->CloseAsked();
}

void FakeBackend::Minimize(WindowHandle handle, bool minimized) {
  WindowOf(handle).iconic = minimized;
}

void FakeBackend::Paint(WindowHandle handle) {
  WindowOf(handle).events->Paint();
}

}  // namespace fokuro::fake
