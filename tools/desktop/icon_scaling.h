// The installed icons are made from the program's one 32 x 32 pixel map: resampled by area
// for the hicolor sizes and traced as squares for the scalable version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fokuro::desktop {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, not premultiplied, row by row

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Each target pixel takes the average of the source area it covers, weighted by the overlap
// and by alpha, in exact integer arithmetic. A whole-number enlargement therefore repeats each
// pixel as a crisp square; other sizes blend only the pixels a target pixel straddles.
RgbaImage ScaleByArea(const RgbaImage& source, int width, int height);

// An SVG of the same pixels: one filled path per colour, each pixel a unit square, drawn
// without anti-aliasing so that any size stays crisp. Transparent pixels are left out.
std::string PixelsAsSvg(const RgbaImage& image);

}  // namespace fokuro::desktop
