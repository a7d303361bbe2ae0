// The converter's template under a recording dialog: the window's tests see what its
// controls deliver without the converter's reactions.
#pragma once

#include "recording_dialog.h"

namespace fokuro::testing {

class ConverterRecordingDialog : public RecordingDialog {
 public:
  explicit ConverterRecordingDialog(HelpRequests help = HelpRequests::PassedOn);
};

}  // namespace fokuro::testing
