// Build-time generator of the installed icons, from the program's own XPM data so that the
// pixels exist once in the tree: hicolor PNGs of the sizes asked for and a scalable SVG.
#include <QDir>
#include <QImage>

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "icon_scaling.h"
#include "ui/app_icon.h"

namespace {

using fokuro::desktop::RgbaImage;

// Status 2 marks a command line that cannot be used, the same status WriteIcons gives a size it
// cannot read; status 1 is kept for icons that cannot be read or written.
int Usage() {
  std::cerr << "usage: fokuro-desktop-gen icons OUT_DIR NAME SIZE...\n"
               "  writes OUT_DIR/SIZExSIZE/apps/NAME.png for each SIZE and\n"
               "  OUT_DIR/scalable/apps/NAME.svg\n";
  return 2;
}

// Converting to ARGB32 first makes pixel() return non-premultiplied 0xAARRGGBB whatever format the
// XPM read as, and pushing row by row fills pixels in the y * width + x order that At reads.
RgbaImage FromQImage(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  RgbaImage result{argb.width(), argb.height(), {}};
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      result.pixels.push_back(argb.pixel(x, y));
    }
  }
  return result;
}

// The inverse of FromQImage, used only to hand the scaled pixels back to Qt for saving as PNG.
QImage ToQImage(const RgbaImage& image) {
  QImage result(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      result.setPixel(x, y, image.At(x, y));
    }
  }
  return result;
}

bool MakeFolder(const QString& folder) {
  if (!QDir().mkpath(folder)) {
    std::cerr << "fokuro-desktop-gen: cannot make " << folder.toStdString() << '\n';
    return false;
  }
  return true;
}

// sizes are the raw command-line words after NAME, checked one at a time, so a bad size or a
// failed write stops the run with the earlier PNGs already on disk and no SVG; with no sizes at
// all only the SVG is written.
int WriteIcons(const QString& outDir, const QString& name, int sizeCount, char** sizes) {
  // Same call as the window's icon: QImage reads XPM data without an application object.
  const QImage xpm(fokuro::AppIcon().xpm.data());
  if (xpm.isNull() || xpm.width() != 32 || xpm.height() != 32) {
    std::cerr << "fokuro-desktop-gen: the icon's XPM did not read as 32 x 32\n";
    return 1;
  }
  const RgbaImage source = FromQImage(xpm);
  for (int i = 0; i < sizeCount; ++i) {
    const std::string_view text = sizes[i];
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // Only whole decimal numbers from 1 to 1024 pass: "48" gives OUT_DIR/48x48/apps/NAME.png,
    // "48px" fails because from_chars stops before the end, and "0" or "-16" fail the range.
    if (error != std::errc{} || end != text.data() + text.size() || size <= 0 || size > 1024) {
      std::cerr << "fokuro-desktop-gen: not a size: " << text << '\n';
      return 2;
    }
    const QString folder = outDir + QStringLiteral("/%1x%1/apps").arg(size);
    const QString file = folder + '/' + name + QStringLiteral(".png");
    if (!MakeFolder(folder) || !ToQImage(ScaleByArea(source, size, size)).save(file, "PNG")) {
      std::cerr << "fokuro-desktop-gen: cannot write " << file.toStdString() << '\n';
      return 1;
    }
  }
  const QString folder = outDir + QStringLiteral("/scalable/apps");
  const QString file = folder + '/' + name + QStringLiteral(".svg");
  if (!MakeFolder(folder)) {
    return 1;
  }
  std::ofstream svg(file.toStdString(), std::ios::binary | std::ios::trunc);
  svg << fokuro::desktop::PixelsAsSvg(source);
  // A stream that failed to open is already in a failed state, so this one check also reports a
  // file that could not be created.
  if (!svg.flush()) {
    std::cerr << "fokuro-desktop-gen: cannot write " << file.toStdString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string_view(argv[1]) == "icons") {
    return WriteIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argc - 4,
                      argv + 4);
  }
  return Usage();
}
