#include "rc_text.h"

#include <cstdio>

namespace fokuro::winres {
namespace {

using framework::ControlKind;
using framework::ControlStyle;
using framework::ControlTemplate;

// Zero-padded to at least the given number of digits: Hex(0x411, 4) gives "0x0411" and Hex(0)
// gives "0x0".
std::string Hex(unsigned value, int digits = 1) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
  return buffer;
}

// Signed decimal, so a negative coordinate comes out as "-3".
std::string Number(int value) {
  return std::to_string(value);
}

struct ControlClass {
  std::string_view windowClass;
  std::string_view baseStyle;
};

// The return after the switch covers values outside the listed kinds.
ControlClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::AutoRadioButton:
      return {"Button", "BS_AUTORADIOBUTTON"};
    case ControlKind::PushButton:
      return {"Button", "BS_PUSHBUTTON"};
    case ControlKind::Edit:
      return {"Edit", "ES_LEFT"};
    case ControlKind::Label:
      return {"Static", "SS_LEFT"};
    case ControlKind::GroupBox:
      return {"Button", "BS_GROUPBOX"};
    case ControlKind::IconPicture:
      return {"Static", "SS_ICON"};
  }
  return {"Static", "SS_LEFT"};
}

// Every behaviour of the description maps to one style bit of the platform. Left alignment
// is the value 0 of the edit and static styles and needs no bit of its own.
std::string StyleOf(const ControlTemplate& control) {
  // The base style comes first and each present flag is appended after " | " in the fixed order
  // below, whatever the control's kind: an edit with kAutoHScroll and kTabStop gives "ES_LEFT |
  // ES_AUTOHSCROLL | WS_TABSTOP".
  std::string style = std::string(ClassOf(control.kind).baseStyle);
  const auto add = [&](ControlStyle bit, std::string_view name) {
    if (control.Has(bit)) {
      style += " | ";
      style += name;
    }
  };
  add(framework::kMultiLine, "BS_MULTILINE");
  add(framework::kAutoHScroll, "ES_AUTOHSCROLL");
  add(framework::kReadOnly, "ES_READONLY");
  add(framework::kNotify, "SS_NOTIFY");
  add(framework::kBorder, "WS_BORDER");
  add(framework::kGroupStart, "WS_GROUP");
  add(framework::kTabStop, "WS_TABSTOP");
  return style;
}

// The modal frame, popup and caption bits are always present; the optional bits follow in a fixed
// order.
std::string FrameStyle(const framework::DialogFrame& frame) {
  std::string style = "DS_MODALFRAME | WS_POPUP | WS_CAPTION";
  if (frame.systemMenu) {
    style += " | WS_SYSMENU";
  }
  if (frame.minimizeBox) {
    style += " | WS_MINIMIZEBOX";
  }
  if (frame.maximizeBox) {
    style += " | WS_MAXIMIZEBOX";
  }
  if (frame.contextHelp) {
    style += " | DS_CONTEXTHELP";
  }
  if (frame.resizable) {
    style += " | WS_THICKFRAME";
  }
  return style;
}

}  // namespace

// Double quotes are doubled and backslashes doubled, so say "a\b" becomes "say ""a\\b"""; every
// other byte, UTF-8 included, is copied as it is.
std::string RcString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') {
      quoted += "\"\"";
    } else if (c == '\\') {
      quoted += "\\\\";
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

std::string DialogStatement(const framework::DialogTemplate& dialog) {
  // The dialog is placed at 0, 0 with the client width and height from the description.
  std::string text = std::to_string(dialog.id) + " DIALOGEX 0, 0, " + Number(dialog.clientWidth) +
                     ", " + Number(dialog.clientHeight) + "\n";
  text += "STYLE " + FrameStyle(dialog.frame) + "\n";
  // The extended style line is written only when the frame asks for a task-bar button.
  if (dialog.frame.taskBarButton) {
    text += "EXSTYLE WS_EX_APPWINDOW\n";
  }
  text += "CAPTION " + RcString(dialog.title) + "\n";
  // Normal weight, upright, the default character set.
  text += "FONT " + Number(dialog.font.pointSize) + ", " + RcString(dialog.font.face) +
          ", 400, 0, 0x1\n";
  text += "BEGIN\n";
  for (const ControlTemplate& control : dialog.controls) {
    // An icon picture's text is the number of the icon it shows.
    const std::string caption = control.kind == ControlKind::IconPicture
                                    ? std::to_string(control.iconResource)
                                    : RcString(control.text);
    // Fields in order: text, id, window class, style, x, y, width, height.
    text += "  CONTROL " + caption + ", " + Number(control.id) + ", " +
            RcString(ClassOf(control.kind).windowClass) + ", " + StyleOf(control) + ", " +
            Number(control.x) + ", " + Number(control.y) + ", " + Number(control.width) + ", " +
            Number(control.height) + "\n";
  }
  return text + "END\n";
}

std::string VersionStatement(const VersionRecord& record) {
  // The four parts joined by commas, for example 1,2,0,0.
  const auto number = [](const VersionNumber& v) {
    return std::to_string(v.major) + "," + std::to_string(v.minor) + "," + std::to_string(v.build) +
           "," + std::to_string(v.revision);
  };
  std::string text = "1 VERSIONINFO\n";
  text += " FILEVERSION " + number(record.fileVersion) + "\n";
  text += " PRODUCTVERSION " + number(record.productVersion) + "\n";
  text += " FILEFLAGSMASK " + Hex(record.fileFlagsMask) + "\n";
  text += " FILEFLAGS " + Hex(record.fileFlags) + "\n";
  text += " FILEOS " + Hex(record.fileOs) + "\n";
  text += " FILETYPE " + Hex(record.fileType) + "\n";
  text += " FILESUBTYPE " + Hex(record.fileSubtype) + "\n";
  text += "BEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n";
  text += "    BLOCK " + RcString(record.stringTableName) + "\n    BEGIN\n";
  for (const VersionString& entry : record.strings) {
    text += "      VALUE " + RcString(entry.key) + ", " + RcString(entry.value) + "\n";
  }
  text += "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n";
  // Both values are written as four hex digits: language 0x411 and code page 1200 give "0x0411,
  // 0x04B0".
  text += "    VALUE \"Translation\", " + Hex(record.language, 4) + ", " + Hex(record.codePage, 4) +
          "\n";
  return text + "  END\nEND\n";
}

std::string StringTableStatement(
    const std::vector<std::pair<unsigned, std::string_view>>& strings) {
  std::string text = "STRINGTABLE\nBEGIN\n";
  // One line per pair, in the order given; the ids are not sorted or checked for duplicates.
  for (const auto& [id, value] : strings) {
    text += "  " + std::to_string(id) + ", " + RcString(value) + "\n";
  }
  return text + "END\n";
}

std::string ResourceScriptText(const ResourceScript& script) {
  std::string text = "// Generated by fokuro-rc-gen from the window's description data.\n";
  text += "#pragma code_page(65001)\n#include <windows.h>\n\n";
  text += "LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT\n\n";
  text += DialogStatement(*script.dialog) + "\n";
  // The icon file is named by the path exactly as passed in.
  text += std::to_string(script.iconId) + " ICON " + RcString(script.iconFile) + "\n\n";
  // No version record is written when the pointer is null.
  if (script.version != nullptr) {
    text += VersionStatement(*script.version) + "\n";
  }
  text += StringTableStatement(script.strings) + "\n";
  // The manifest becomes the process's manifest resource, referenced by its path.
  text += "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST " + RcString(script.manifestFile) + "\n";
  return text;
}

}  // namespace fokuro::winres
