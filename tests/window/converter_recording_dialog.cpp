/*
 * Builds the converter's dialog template as a recording dialog whose message map records clicks
 * from the four push buttons and the author picture.
 */
#include "converter_recording_dialog.h"

#include "ui/resource.h"

namespace fokuro::testing {
namespace {

constexpr framework::MessageEntry kButtonClicks[] = {
    RecordingDialog::ClickEntry<IDC_CONVERT>(),     RecordingDialog::ClickEntry<IDC_EXIT>(),
    RecordingDialog::ClickEntry<IDC_CLEAR>(),       RecordingDialog::ClickEntry<IDC_AUTHOR_WEB>(),
    RecordingDialog::ClickEntry<IDC_AUTHOR_ICON>(),
};

}  // namespace

ConverterRecordingDialog::ConverterRecordingDialog(HelpRequests help)
    : RecordingDialog(IDD_CONVERTER_DIALOG, kButtonClicks, help) {}

}  // namespace fokuro::testing
