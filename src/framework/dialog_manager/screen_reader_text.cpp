/*
 * Derives a control's spoken name and description from template geometry alone. Group boxes whose
 * rectangles enclose the control form its frame, and for a field, the nearest label above it
 * within the same frame supplies the name. An explicit accessible name overrides whatever was
 * derived.
 */
#include "framework/dialog_manager/screen_reader_text.h"

#include <string_view>

namespace framework {
namespace {

bool Contains(const ControlTemplate& outer, const ControlTemplate& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

bool OverlapAcross(const ControlTemplate& a, const ControlTemplate& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width;
}

// The innermost group box whose rectangle holds the control.
const ControlTemplate* FrameAround(const DialogTemplate& dialog, const ControlTemplate& control) {
  const ControlTemplate* frame = nullptr;
  for (const ControlTemplate& candidate : dialog.controls) {
    if (candidate.kind == ControlKind::GroupBox && Contains(candidate, control) &&
        (frame == nullptr || Contains(*frame, candidate))) {
      frame = &candidate;
    }
  }
  return frame;
}

// The nearest label that ends above the control, over its columns and in the same frame.
const ControlTemplate* LabelAbove(const DialogTemplate& dialog, const ControlTemplate& control,
                                  const ControlTemplate* frame) {
  const ControlTemplate* label = nullptr;
  for (const ControlTemplate& candidate : dialog.controls) {
    if (candidate.kind != ControlKind::Label || !OverlapAcross(candidate, control) ||
        candidate.y + candidate.height > control.y || FrameAround(dialog, candidate) != frame) {
      continue;
    }
    // Among the remaining labels, the one with the greatest y is the nearest above.
    if (label == nullptr || candidate.y > label->y) {
      label = &candidate;
    }
  }
  return label;
}

std::string Joined(std::string_view first, std::string_view second) {
  std::string joined(first);
  // A space goes only between two non-empty parts, so a field with no frame gets just its label's
  // text.
  if (!joined.empty() && !second.empty()) {
    joined += ' ';
  }
  joined += second;
  return joined;
}

std::string_view CaptionOf(const ControlTemplate* control) {
  return control == nullptr ? std::string_view{} : control->text;
}

}  // namespace

ScreenReaderText ScreenReaderTextOf(const DialogTemplate& dialog, const ControlTemplate& control) {
  ScreenReaderText said;
  const ControlTemplate* frame = FrameAround(dialog, control);
  switch (control.kind) {
    case ControlKind::Edit:
      said.name = Joined(CaptionOf(frame), CaptionOf(LabelAbove(dialog, control, frame)));
      break;
    case ControlKind::AutoRadioButton:
      said.name = control.text;
      said.description = CaptionOf(frame);
      break;
    case ControlKind::PushButton:
    case ControlKind::Label:
    case ControlKind::GroupBox:
      said.name = control.text;
      break;
    case ControlKind::IconPicture:
      break;
  }
  if (!control.accessibleName.empty()) {
    said.name = control.accessibleName;
  }
  return said;
}

}  // namespace framework
