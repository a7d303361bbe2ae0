// The contract suite's own small dialog: one control of each kind the framework builds, so a
// fault the suite finds is the backend's, not the converter window's description.
#pragma once

#include "framework/dialog_template.h"
#include "framework/resources.h"

namespace fokuro::contract {

inline constexpr unsigned kContractDialogId = 700;
inline constexpr unsigned kContractIconId = 701;

// One radio group, no tab stops, closed by the group box after it.
inline constexpr int kRadioFirst = 711;
inline constexpr int kRadioSecond = 712;
inline constexpr int kRadioThird = 713;
inline constexpr int kRadioLast = 714;
// The Tab cycle: kInput, kSecondInput, kAct, kOther.
inline constexpr int kInput = 721;
inline constexpr int kSecondInput = 722;
inline constexpr int kResult = 731;  // read-only, no tab stop
inline constexpr int kAct = 741;
inline constexpr int kOther = 742;
inline constexpr int kPlain = 743;    // a push button without a tab stop
inline constexpr int kPicture = 751;  // an icon picture that reports clicks

const framework::DialogTemplate& ContractDialogTemplate();
const framework::IconResource& ContractIcon();
framework::ResourceTable ContractResources();

}  // namespace fokuro::contract
