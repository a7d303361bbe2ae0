/*
 * Defines the contract suite's dialog and icon as compile-time data and hands them out as a
 * resource table for the runner to install. Four radio buttons form one keyboard group, which the
 * group box closes by starting a new group. Two input fields, a read-only result, two tab-stop
 * buttons, a plain button without a tab stop and a notifying icon picture give the suite its
 * cases. Template order is the creation order, which fixes the Tab cycle the suite expects.
 */
#include "contract_template.h"

namespace fokuro::contract {
namespace {

#include "contract_icon.xpm"

using enum framework::ControlKind;
using enum framework::ControlStyle;

// The template's icon column takes an int, so the icon id is converted once here.
constexpr int kIcon = static_cast<int>(kContractIconId);

// clang-format off
constexpr framework::ControlTemplate kControls[] = {
    {kRadioFirst, AutoRadioButton, "One", 13, 17, 58, 8, kGroupStart, 0},
    {kRadioSecond, AutoRadioButton, "Two", 13, 27, 58, 8, kNoStyle, 0},
    {kRadioThird, AutoRadioButton, "Three", 13, 37, 58, 8, kNoStyle, 0},
    {kRadioLast, AutoRadioButton, "Four", 13, 47, 58, 8, kNoStyle, 0},
    {framework::IDC_STATIC, GroupBox, "Radios", 7, 7, 70, 52, kGroupStart, 0},
    {framework::IDC_STATIC, Label, "Fields", 84, 7, 69, 8, kGroupStart | kLeftAligned, 0},
    {kInput, Edit, "", 84, 17, 69, 14, kTabStop | kBorder | kAutoHScroll | kLeftAligned, 0},
    {kSecondInput, Edit, "", 84, 34, 69, 14, kTabStop | kBorder | kAutoHScroll | kLeftAligned, 0},
    {kResult, Edit, "", 84, 51, 69, 14, kReadOnly | kBorder | kAutoHScroll | kLeftAligned, 0},
    {kAct, PushButton, "Act", 31, 68, 40, 17, kTabStop, 0},
    {kOther, PushButton, "Other", 73, 68, 40, 17, kTabStop, 0},
    {kPlain, PushButton, "Plain", 115, 68, 38, 17, kNoStyle, 0},
    {kPicture, IconPicture, "", 7, 66, 20, 20, kNotify, kIcon, "Picture"},
};
// clang-format on

constexpr framework::DialogTemplate kContractDialog{
    .id = kContractDialogId,
    .title = "Contract",
    .font = {.face = "ＭＳ ゴシック", .pointSize = 11},
    .clientWidth = 160,
    .clientHeight = 90,
    .frame = {.systemMenu = true,
              .minimizeBox = false,
              .maximizeBox = false,
              .contextHelp = false,
              .resizable = false,
              .taskBarButton = true},
    .controls = kControls,
};

// The pixel data comes from the XPM file included above and is paired with the same id the picture
// control names.
constexpr framework::IconResource kIconResource{.id = kContractIconId, .xpm = contract_icon_xpm};

// Each resource list has a single entry; ContractResources wraps both lists into the table the
// runner passes to SetResources.
constexpr const framework::DialogTemplate* kDialogs[] = {&kContractDialog};
constexpr const framework::IconResource* kIcons[] = {&kIconResource};

}  // namespace

const framework::DialogTemplate& ContractDialogTemplate() {
  return kContractDialog;
}

const framework::IconResource& ContractIcon() {
  return kIconResource;
}

framework::ResourceTable ContractResources() {
  return {kDialogs, kIcons};
}

}  // namespace fokuro::contract
