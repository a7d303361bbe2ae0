/*
 * Builds the dialog's font with Japanese Gothic fallbacks and a final monospace fallback. It also
 * measures the font's base units: the average width of the Latin letters and the line height.
 */
#include "framework/qt/dialog_font.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <cmath>

#include "framework/qt/seam_text.h"

namespace framework::qt {

QFont DialogFont(const framework::DialogFont& font) {
  QFont result;
  const QString face = FromUtf8(font.face);
  QStringList families{face};
  for (const std::string_view fallback : kJapaneseGothicFallbacks) {
    families.append(FromUtf8(fallback));
  }
  families.append(QStringLiteral("monospace"));
  result.setFamilies(families);
  result.setPointSize(font.pointSize);
  result.setWeight(QFont::Normal);
  result.setStyle(QFont::StyleNormal);
  return result;
}

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  // The string holds 52 letters, so the average width is the total advance divided by 52 and
  // rounded; for example, an advance of 364 gives 7.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {.averageWidth = static_cast<int>(std::lround(letters / 52.0)),
          .height = metrics.height()};
}

}  // namespace framework::qt
