// The input fields stop what the user types or pastes at 32,767 characters and stay
// editable; texts the program sets are never cut, in any field.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <array>
#include <string>

#include "ui/converter_dlg.h"
#include "ui/resource.h"
#include "window_fixture.h"
#include "window_input.h"

namespace fokuro::testing {
namespace {

constexpr int kLimit = 32767;
constexpr std::array kInputFields{IDC_WIDE_MM, IDC_TELE_MM};
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

void Paste(const framework::CWnd& window, const QString& text) {
  QApplication::clipboard()->setText(text);
  PressKey(window, Qt::Key_V, kCtrl);
}

using BoundedInputTest = WindowTest;

TEST_F(BoundedInputTest, ALongerPasteIsCutAtTheLimitAndTheFieldStaysEditable) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    for (const int field : kInputFields) {
      SCOPED_TRACE(field);
      QLineEdit* edit = EditOf(dialog, field);
      Click(edit);
      Type(QStringLiteral("12"));
      PressKey(dialog, Qt::Key_Home);
      // Pasted before "12": the paste takes what room is left, the typed text stays.
      Paste(dialog, QString(40000, QLatin1Char('7')));
      ASSERT_EQ(edit->text().size(), kLimit);
      EXPECT_EQ(edit->text(), QString(kLimit - 2, QLatin1Char('7')) + QStringLiteral("12"));
      EXPECT_EQ(edit->cursorPosition(), kLimit - 2);
      // Full: a key adds nothing; after a Backspace it adds one character again.
      Type(QStringLiteral("5"));
      EXPECT_EQ(edit->text().size(), kLimit);
      PressKey(dialog, Qt::Key_Backspace);
      Type(QStringLiteral("5"));
      EXPECT_EQ(edit->text().size(), kLimit);
      EXPECT_EQ(edit->text().mid(kLimit - 3), QStringLiteral("512"));
      // Typing over a selection replaces it: the whole field becomes one character.
      PressKey(dialog, Qt::Key_A, kCtrl);
      Type(QStringLiteral("9"));
      EXPECT_EQ(TextOf(dialog, field), "9");
    }
  });
}

TEST_F(BoundedInputTest, TypingStopsAtTheLimit) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    QLineEdit* edit = EditOf(dialog, IDC_TELE_MM);
    Click(edit);
    Paste(dialog, QString(kLimit - 3, QLatin1Char('1')));
    Type(QStringLiteral("23456"));
    EXPECT_EQ(edit->text().size(), kLimit);
    EXPECT_TRUE(edit->text().endsWith(QStringLiteral("1234")));
  });
}

struct ProgramText {
  int field;
  int length;
};

TEST_F(BoundedInputTest, TextsTheProgramSetsAreNeverCutAndTheUserCannotLengthenThem) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    framework::Backend& backend = Backend();
    for (const ProgramText row :
         {ProgramText{IDC_WIDE_MM, 40000}, ProgramText{IDC_TELE_MM, 1 << 20},
          ProgramText{IDC_WIDE_RESULT, 100000}, ProgramText{IDC_TELE_RESULT, kLimit + 1}}) {
      SCOPED_TRACE(row.field);
      const std::string text(static_cast<std::size_t>(row.length), '8');
      backend.SetControlText(dialog.m_hWnd, row.field, text);
      EXPECT_EQ(backend.ControlText(dialog.m_hWnd, row.field), text);
    }
    // The user may shorten the wide input's long text but not lengthen it.
    QLineEdit* edit = EditOf(dialog, IDC_WIDE_MM);
    Click(edit);
    PressKey(dialog, Qt::Key_End);
    Type(QStringLiteral("1"));
    EXPECT_EQ(edit->text().size(), 40000);
    PressKey(dialog, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().size(), 39999);
    // A shorter text from the program puts the user's bound back in force.
    backend.SetControlText(dialog.m_hWnd, IDC_WIDE_MM, "");
    Click(edit);
    Paste(dialog, QString(40000, QLatin1Char('3')));
    EXPECT_EQ(edit->text().size(), kLimit);
  });
}

TEST_F(BoundedInputTest, ClearEmptiesLongInputsAndConvertReadsTheirText) {
  CConverterDlg dialog;
  RunActive(dialog, [&] {
    QLineEdit* wide = EditOf(dialog, IDC_WIDE_MM);
    Click(wide);
    Paste(dialog, QStringLiteral("35") + QString(40000, QLatin1Char(' ')));
    ASSERT_EQ(wide->text().size(), kLimit);
    Click(ControlOf(dialog, IDC_CONVERT));
    EXPECT_EQ(TextOf(dialog, IDC_WIDE_RESULT), "56.");
    Click(ControlOf(dialog, IDC_CLEAR));
    EXPECT_EQ(TextOf(dialog, IDC_WIDE_MM), "");
    EXPECT_EQ(TextOf(dialog, IDC_WIDE_RESULT), "56.");
  });
}

}  // namespace
}  // namespace fokuro::testing
