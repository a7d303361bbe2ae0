/*
 * Resamples an ARGB pixel map to another size by exact area averaging, and writes a pixel map as
 * SVG. ScaleByArea finds the band of source rows and columns each target pixel touches, weights
 * each source pixel by its overlap on both axes (from Overlap) and by its alpha, and divides with
 * RoundedQuotient. PixelsAsSvg does no scaling: it splits each row into runs of one colour and
 * gathers them into one path per colour.
 */
#include "icon_scaling.h"

#include <cstdio>
#include <map>

namespace fokuro::desktop {
namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFFu;
}

// The overlap, along one axis, of source cell `from` and target cell `to` measured in units
// where a source cell is `targetCells` long and a target cell `sourceCells` long.
std::uint64_t Overlap(int from, int to, int sourceCells, int targetCells) {
  // Scaling each side by the other's cell count puts both grids on whole numbers: for 32 source to
  // 48 target cells, source cell 1 spans 48 to 96 and target cell 1 spans 32 to 64, an overlap of
  // 16.
  const long long sourceStart = static_cast<long long>(from) * targetCells;
  const long long targetStart = static_cast<long long>(to) * sourceCells;
  const long long start = std::max(sourceStart, targetStart);
  const long long end = std::min(sourceStart + targetCells, targetStart + sourceCells);
  return end > start ? static_cast<std::uint64_t>(end - start) : 0;
}

// Halves round up: 5 / 2 gives 3.
std::uint64_t RoundedQuotient(std::uint64_t numerator, std::uint64_t denominator) {
  return (numerator + denominator / 2) / denominator;
}

}  // namespace

RgbaImage ScaleByArea(const RgbaImage& source, int width, int height) {
  RgbaImage result{width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height))};
  // A target cell measures source.width by source.height in Overlap's units, so the weights of one
  // target pixel sum to cellArea and the alpha sum divided by cellArea is its average alpha.
  const std::uint64_t cellArea =
      static_cast<std::uint64_t>(source.width) * static_cast<std::uint64_t>(source.height);
  for (int y = 0; y < height; ++y) {
    const int firstRow = y * source.height / height;
    // For 32 rows to 48, target row 1 takes rows 0 and 1, each overlapping 16 of its 32 units; for
    // 32 to 64, target row 1 takes row 0 alone at full weight, which is why whole-number
    // enlargements stay crisp.
    const int lastRow = ((y + 1) * source.height - 1) / height;
    for (int x = 0; x < width; ++x) {
      const int firstColumn = x * source.width / width;
      const int lastColumn = ((x + 1) * source.width - 1) / width;
      std::uint64_t alpha = 0;
      std::uint64_t red = 0;
      std::uint64_t green = 0;
      std::uint64_t blue = 0;
      for (int sy = firstRow; sy <= lastRow; ++sy) {
        const std::uint64_t rowWeight = Overlap(sy, y, source.height, height);
        for (int sx = firstColumn; sx <= lastColumn; ++sx) {
          const std::uint64_t weight = rowWeight * Overlap(sx, x, source.width, width);
          const std::uint32_t pixel = source.At(sx, sy);
          // Colours are weighted by covered alpha, so a transparent source pixel adds nothing to
          // the colour whatever its RGB bits hold.
          const std::uint64_t covered = weight * Channel(pixel, 24);
          alpha += covered;
          red += covered * Channel(pixel, 16);
          green += covered * Channel(pixel, 8);
          blue += covered * Channel(pixel, 0);
        }
      }
      std::uint32_t pixel = 0;
      // A target pixel with no alpha stays 0, which also keeps RoundedQuotient from dividing by a
      // zero alpha.
      if (alpha > 0) {
        pixel = static_cast<std::uint32_t>(RoundedQuotient(alpha, cellArea)) << 24 |
                static_cast<std::uint32_t>(RoundedQuotient(red, alpha)) << 16 |
                static_cast<std::uint32_t>(RoundedQuotient(green, alpha)) << 8 |
                static_cast<std::uint32_t>(RoundedQuotient(blue, alpha));
      }
      result.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] = pixel;
    }
  }
  return result;
}

std::string PixelsAsSvg(const RgbaImage& image) {
  // Runs of one colour along each row, gathered per colour so that each colour is one path.
  std::map<std::uint32_t, std::string> pathsByColour;
  for (int y = 0; y < image.height; ++y) {
    int x = 0;
    while (x < image.width) {
      const std::uint32_t pixel = image.At(x, y);
      int end = x + 1;
      // Runs compare the whole 32-bit value, so the same RGB at a different alpha starts a new run
      // and a separate path.
      while (end < image.width && image.At(end, y) == pixel) {
        ++end;
      }
      if (Channel(pixel, 24) != 0) {
        // A run of 4 starting at x 3 on row 5 becomes "M3 5h4v1h-4z", a 4 by 1 rectangle.
        pathsByColour[pixel] += 'M' + std::to_string(x) + ' ' + std::to_string(y) + 'h' +
                                std::to_string(end - x) + "v1h-" + std::to_string(end - x) + 'z';
      }
      x = end;
    }
  }
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"" +
      std::to_string(image.width) + "\" height=\"" + std::to_string(image.height) +
      "\" viewBox=\"0 0 " + std::to_string(image.width) + ' ' + std::to_string(image.height) +
      "\" shape-rendering=\"crispEdges\">\n";
  // The map visits colours in ascending 0xAARRGGBB order, so the same pixels always give the same
  // SVG text.
  for (const auto& [pixel, path] : pathsByColour) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", pixel & 0xFFFFFFu);
    svg += "  <path fill=\"" + std::string(colour) + '"';
    if (Channel(pixel, 24) != 0xFF) {
      char opacity[16];
      // Alpha 128 is written as 0.502; opaque colours get no fill-opacity attribute.
      std::snprintf(opacity, sizeof opacity, "%.4g", Channel(pixel, 24) / 255.0);
      svg += " fill-opacity=\"" + std::string(opacity) + '"';
    }
    svg += " d=\"" + path + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace fokuro::desktop
