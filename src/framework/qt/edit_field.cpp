#include "framework/qt/edit_field.h"

#include <QLineEdit>
#include <QString>

#include <algorithm>

namespace framework::qt {

void SetFieldText(QLineEdit& field, const QString& text) {
  // Qt cuts every text at the field's maximum, the program's too; a longer text raises the
  // maximum to its own length, so the user can still replace or shorten it but not add.
  field.setMaxLength(std::max(kUserTextLimit, static_cast<int>(text.size())));
  field.setText(text);
}

}  // namespace framework::qt
