// A small dialog of the framework tests' own, so that a fault they find is the framework's,
// not the converter window's description.
#pragma once

#include "framework/dialog_template.h"
#include "framework/resources.h"

namespace fokuro::testing {

inline constexpr unsigned kProbeDialogId = 900;
inline constexpr int kProbeInput = 901;
inline constexpr int kProbeButton = 902;

const framework::DialogTemplate& ProbeDialogTemplate();
// The probe dialog as the program's only resource.
framework::ResourceTable ProbeResources();

}  // namespace fokuro::testing
