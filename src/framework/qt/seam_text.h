// The seam's UTF-8 texts and Qt's UTF-16 ones, converted at the backend's edge.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace framework::qt {

inline QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace framework::qt
