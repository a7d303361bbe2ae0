// The result fields let the user look and copy but never change; the inputs take any text.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>

#include <array>

#include "named_rows.h"
#include "ui/converter_dlg.h"
#include "ui/resource.h"
#include "window_fixture.h"
#include "window_input.h"

namespace fokuro::testing {
namespace {

// Both read-only result fields are driven through the same keys in each test below.
constexpr std::array kResultFields{IDC_WIDE_RESULT, IDC_TELE_RESULT};

struct Stroke {
  // Key_unknown is the default, so a row listing fewer than three strokes fills the rest with
  // entries that the loop skips.
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

struct EditRow : fokuro::testing::NamedRow {
  std::array<Stroke, 3> strokes;  // Qt::Key_unknown ends the list
};

class ResultFieldEditTest : public WindowTest, public ::testing::WithParamInterface<EditRow> {};

TEST_P(ResultFieldEditTest, LeavesTheTextAsItWas) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    for (const int field : kResultFields) {
      SCOPED_TRACE(field);
      // The text is set by the program, and the clipboard holds "99x", so any paste that got
      // through would change the text visibly.
      dialog.SetDlgItemText(field, "1358024680");
      QApplication::clipboard()->setText(QStringLiteral("99x"));
      Click(ControlOf(dialog, field));
      ASSERT_EQ(FocusedControl(dialog), field);
      for (const Stroke& stroke : GetParam().strokes) {
        // Filler entries without a key are skipped; each real stroke goes to the focused field.
        if (stroke.key != Qt::Key_unknown) {
          PressKey(dialog, stroke.key, stroke.modifiers);
        }
      }
      // Checked both on screen and through the dialog's GetDlgItemText, so the widget and the
      // dialog's view of the field must agree.
      EXPECT_EQ(TextOf(dialog, field), "1358024680");
      EXPECT_EQ(dialog.GetDlgItemText(field), "1358024680");
    }
  });
}

// The rows cover typing, pasting, cutting and deleting, each with and without a selection,
// including the Shift+Insert and Shift+Delete forms.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResultFieldEditTest,
    ::testing::Values(EditRow{"typing_digits", {{{Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}}}},
                      EditRow{"typing_letters", {{{Qt::Key_A}, {Qt::Key_B}}}},
                      EditRow{"typing_over_a_selection", {{{Qt::Key_A, kCtrl}, {Qt::Key_7}}}},
                      EditRow{"space", {{{Qt::Key_Space}}}},
                      EditRow{"paste", {{{Qt::Key_V, kCtrl}}}},
                      EditRow{"paste_over_a_selection", {{{Qt::Key_A, kCtrl}, {Qt::Key_V, kCtrl}}}},
                      EditRow{"shift_insert_paste", {{{Qt::Key_Insert, Qt::ShiftModifier}}}},
                      EditRow{"cut_selection", {{{Qt::Key_A, kCtrl}, {Qt::Key_X, kCtrl}}}},
                      EditRow{"shift_delete_cut",
                              {{{Qt::Key_A, kCtrl}, {Qt::Key_Delete, Qt::ShiftModifier}}}},
                      EditRow{"delete_at_start", {{{Qt::Key_Home}, {Qt::Key_Delete}}}},
                      EditRow{"delete_selection", {{{Qt::Key_A, kCtrl}, {Qt::Key_Delete}}}},
                      EditRow{"backspace_at_end", {{{Qt::Key_End}, {Qt::Key_Backspace}}}},
                      EditRow{"backspace_selection", {{{Qt::Key_A, kCtrl}, {Qt::Key_Backspace}}}},
                      EditRow{"delete_word", {{{Qt::Key_Home}, {Qt::Key_Delete, kCtrl}}}}),
    RowName{});

using EditWindowTest = WindowTest;

TEST_F(EditWindowTest, ResultFieldsHaveACaretThatMovesAndSelectsAndCopies) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    for (const int field : kResultFields) {
      SCOPED_TRACE(field);
      // "-3650722202" has 11 characters: Home puts the caret at 0, two Right presses move it to 2,
      // and Shift+End selects the remaining 9, "650722202".
      dialog.SetDlgItemText(field, "-3650722202");
      QLineEdit* edit = EditOf(dialog, field);
      Click(edit);
      ASSERT_EQ(FocusedControl(dialog), field);
      PressKey(dialog, Qt::Key_Home);
      EXPECT_EQ(edit->cursorPosition(), 0);
      PressKey(dialog, Qt::Key_Right);
      PressKey(dialog, Qt::Key_Right);
      EXPECT_EQ(edit->cursorPosition(), 2);
      PressKey(dialog, Qt::Key_End, Qt::ShiftModifier);
      EXPECT_EQ(edit->selectedText(), QStringLiteral("650722202"));
      // The clipboard is preset to "before" so that a copy which did nothing would show up.
      QApplication::clipboard()->setText(QStringLiteral("before"));
      PressKey(dialog, Qt::Key_C, kCtrl);
      EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("650722202"));
      PressKey(dialog, Qt::Key_A, kCtrl);
      EXPECT_EQ(edit->selectedText(), QStringLiteral("-3650722202"));
      PressKey(dialog, Qt::Key_C, kCtrl);
      EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("-3650722202"));
      // End without Shift moves the caret to 11 and drops the selection.
      PressKey(dialog, Qt::Key_End);
      EXPECT_EQ(edit->cursorPosition(), 11);
      EXPECT_FALSE(edit->hasSelectedText());
    }
  });
}

TEST_F(EditWindowTest, InputFieldsTakeLettersAndOtherCharactersNotOnlyDigits) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    for (const int field : {IDC_WIDE_MM, IDC_TELE_MM}) {
      SCOPED_TRACE(field);
      Click(ControlOf(dialog, field));
      ASSERT_EQ(FocusedControl(dialog), field);
      // Letters, spaces and punctuation are all accepted, so the inputs apply no digits-only
      // filter.
      Type(QStringLiteral("abc XYZ -+.,_/mm"));
      EXPECT_EQ(TextOf(dialog, field), "abc XYZ -+.,_/mm");
    }
  });
}

TEST_F(EditWindowTest, InputFieldsTakeA400CharacterTextAndScrollItPastTheRightEdge) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    QString typed;
    // Forty copies of ten digits make a 400-character text.
    for (int i = 0; i < 40; ++i) {
      typed += QStringLiteral("1234567890");
    }
    for (const int field : {IDC_WIDE_MM, IDC_TELE_MM}) {
      SCOPED_TRACE(field);
      QLineEdit* edit = EditOf(dialog, field);
      Click(edit);
      Type(typed);
      EXPECT_EQ(edit->text().size(), 400);
      EXPECT_EQ(TextOf(dialog, field), typed.toStdString());
      EXPECT_EQ(edit->cursorPosition(), 400);
      // The caret is still inside the field: the text has scrolled to the left. Qt works out
      // the scrolling when it paints, as it would on a screen.
      edit->repaint();
      // The cursor rectangle is in the field's own coordinates, so it can be compared with
      // edit->rect().
      const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
      EXPECT_TRUE(edit->rect().contains(caret.center()))
          << caret.x() << "," << caret.y() << " in a field " << edit->width() << " wide";
    }
  });
}

}  // namespace
}  // namespace fokuro::testing

namespace fokuro::testing {
namespace {

// The column where the caret stands, as painted: with focus there is a caret, without none.
QImage FieldPicture(QLineEdit* field) {
  // grab() renders the widget as it currently paints, caret included when it is shown.
  return field->grab().toImage();
}

// Counts pixels from top to bottom inclusive in column x whose gray value is below 96.
int DarkPixelsInColumn(const QImage& picture, int x, int top, int bottom) {
  int dark = 0;
  for (int y = top; y <= bottom; ++y) {
    if (qGray(picture.pixel(x, y)) < 96) {
      ++dark;
    }
  }
  return dark;
}

TEST_F(EditWindowTest, AFocusedResultFieldDrawsItsCaret) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    QLineEdit* field = EditOf(dialog, IDC_WIDE_RESULT);
    dialog.SetDlgItemText(IDC_WIDE_RESULT, "44.8");
    Click(field);
    PressKey(dialog, Qt::Key_End);
    PressKey(dialog, Qt::Key_Left);  // between "44." and "8": a column with no glyph ink of its own
    ASSERT_EQ(FocusedControl(dialog), IDC_WIDE_RESULT);
    // The caret's rectangle supplies both the column to sample and the rows to scan.
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.center().x();
    const int withFocus = DarkPixelsInColumn(FieldPicture(field), x, caret.top(), caret.bottom());
    // Clicking the wide input takes focus from the result field, so its caret is no longer drawn
    // in that column.
    Click(EditOf(dialog, IDC_WIDE_MM));
    const int withoutFocus =
        DarkPixelsInColumn(FieldPicture(field), x, caret.top(), caret.bottom());
    // The focused picture must have more than half the caret's height in extra dark pixels; for a
    // caret 16 pixels high that means more than 8 more.
    EXPECT_GT(withFocus, withoutFocus + caret.height() / 2);
  });
}

}  // namespace
}  // namespace fokuro::testing
