/*
 * Warms the glyph cache by painting every control's text into an off-screen image sized and scaled
 * like the window. The image copies the window's device pixel ratio and logical DPI, so fonts
 * resolve to the same engines the real paint uses. Only buttons, labels and line edits yield text,
 * and all of it is drawn over one rectangle, since only the cached glyphs matter.
 */
#include "framework/qt/startup/text_ahead.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <cmath>

#include "framework/qt/platform_window.h"

namespace framework::qt {
namespace {

// Turns logical DPI into the dots per meter that QImage stores: 96 dpi gives 3779.5, rounded to
// 3780.
constexpr double kInchesPerMeter = 1 / 0.0254;

QString TextOf(const QWidget& control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    return button->text();
  }
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    return label->text();
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
    return edit->text();
  }
  return {};
}

}  // namespace

void DrawTextAhead(const PlatformWindow& window) {
  const QWidget& top = *window.widget;
  const qreal ratio = top.devicePixelRatioF();
  // Glyphs are cached per font engine, and the engine follows the resolution: the picture
  // takes the window's, so that the window's paint finds what is drawn here.
  QImage picture((QSizeF(top.size()) * ratio).toSize(), QImage::Format_RGB32);
  // A window of zero size, or a failed allocation, gives a null image, and then nothing is drawn.
  if (picture.isNull()) {
    return;
  }
  picture.setDevicePixelRatio(ratio);
  picture.setDotsPerMeterX(static_cast<int>(std::lround(top.logicalDpiX() * kInchesPerMeter)));
  picture.setDotsPerMeterY(static_cast<int>(std::lround(top.logicalDpiY() * kInchesPerMeter)));
  QPainter painter(&picture);
  for (const auto& [number, control] : window.controls) {
    const QString text = TextOf(*control);
    if (!text.isEmpty()) {
      painter.setFont(control->font());
      painter.drawText(QRect(QPoint(0, 0), top.size()), Qt::TextWordWrap | Qt::TextShowMnemonic,
                       text);
    }
  }
}

}  // namespace framework::qt
