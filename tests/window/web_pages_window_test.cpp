// The author's button and the icon picture hand their pages to the desktop, every click.
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "behaviour_steps.h"
#include "named_rows.h"
#include "ui/converter_dlg.h"
#include "ui/resource.h"
#include "ui/web_pages.h"
#include "window_fixture.h"

namespace fokuro::testing {
namespace {

// One row: the control to click, how many clicks it gets, and the address each of those clicks
// must hand to the desktop.
struct PageRow : fokuro::testing::NamedRow {
  int control;
  int clicks;
  std::string_view address;
};

class WebPageTest : public WindowTest, public ::testing::WithParamInterface<PageRow> {};

TEST_P(WebPageTest, EveryClickOpensThePageAndTheWindowKeepsItsState) {
  const PageRow& row = GetParam();
  OpenedAddresses opened;
  CConverterDlg dialog;
  const auto endCode = RunModal(dialog, [&] {
    // Converting 18 and 55 with 1.6 checked first fills the result fields, so the checks after the
    // clicks can show that opening a page leaves every text and the check as they were.
    TypeInto(dialog, IDC_WIDE_MM, "18");
    TypeInto(dialog, IDC_TELE_MM, "55");
    Click(dialog, IDC_CONVERT);
    ASSERT_EQ(TextOf(dialog, IDC_TELE_RESULT), "88.");

    for (int click = 0; click < row.clicks; ++click) {
      Click(dialog, row.control);
    }

    // One address per click, so a repeated click must open the page again.
    EXPECT_EQ(opened.addresses, std::vector<std::string>(static_cast<std::size_t>(row.clicks),
                                                         std::string(row.address)));
    EXPECT_TRUE(WindowOf(dialog)->isVisible());
    EXPECT_EQ(TextOf(dialog, IDC_WIDE_MM), "18");
    EXPECT_EQ(TextOf(dialog, IDC_TELE_MM), "55");
    EXPECT_EQ(TextOf(dialog, IDC_WIDE_RESULT), "28.8");
    EXPECT_EQ(TextOf(dialog, IDC_TELE_RESULT), "88.");
    EXPECT_EQ(CheckedClasses(dialog), std::vector<int>{IDC_CROP_1_6});
    // Escape must end the still open dialog with the cancel code checked after RunModal returns.
    PressKey(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(endCode, framework::IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WebPageTest,
    ::testing::Values(PageRow{"author_button_once", IDC_AUTHOR_WEB, 1, kAuthorPageAddress},
                      PageRow{"author_button_twice", IDC_AUTHOR_WEB, 2, kAuthorPageAddress},
                      PageRow{"icon_once", IDC_AUTHOR_ICON, 1, kSecondPageAddress},
                      PageRow{"icon_twice", IDC_AUTHOR_ICON, 2, kSecondPageAddress}),
    RowName{});

using WebPageDoubleClickTest = WindowTest;

TEST_F(WebPageDoubleClickTest, ADoubleClickOnTheIconPictureOpensTheSecondPageOnce) {
  OpenedAddresses opened;
  CConverterDlg dialog;
  const auto endCode = RunModal(dialog, [&] {
    QWidget* picture = ControlOf(dialog, IDC_AUTHOR_ICON);
    // The double click goes to the platform window at the picture's centre in window coordinates,
    // so Qt delivers it as mouse input; the whole press, release and double-click sequence must
    // open the second page exactly once.
    QTest::mouseDClick(picture->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       picture->mapTo(picture->window(), picture->rect().center()));
    EXPECT_EQ(opened.addresses, std::vector<std::string>{std::string(kSecondPageAddress)});
    EXPECT_TRUE(WindowOf(dialog)->isVisible());
    PressKey(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(endCode, framework::IDCANCEL);
}

}  // namespace
}  // namespace fokuro::testing
