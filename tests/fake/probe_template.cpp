/*
 * Holds a probe dialog of one edit and one button as compile-time tables. It hands the dialog out
 * either directly or as the only dialog in a resource table.
 */
#include "probe_template.h"

namespace fokuro::testing {
namespace {

using enum framework::ControlKind;
using enum framework::ControlStyle;

// Both controls are tab stops; only the edit starts a group.
constexpr framework::ControlTemplate kControls[] = {
    {kProbeInput, Edit, "", 7, 7, 80, 14, kGroupStart | kTabStop | kBorder},
    {kProbeButton, PushButton, "Probe", 7, 28, 50, 14, kTabStop},
};

constexpr framework::DialogTemplate kProbe{kProbeDialogId,
                                           "Probe",
                                           {"Sans", 9},
                                           100,
                                           50,
                                           {.systemMenu = true,
                                            .minimizeBox = false,
                                            .maximizeBox = false,
                                            .contextHelp = false,
                                            .resizable = false,
                                            .taskBarButton = true},
                                           kControls};

constexpr const framework::DialogTemplate* kDialogs[] = {&kProbe};

}  // namespace

const framework::DialogTemplate& ProbeDialogTemplate() {
  return kProbe;
}

framework::ResourceTable ProbeResources() {
  // The table lists only the probe dialog and leaves its second part empty.
  return {kDialogs, {}};
}

}  // namespace fokuro::testing
