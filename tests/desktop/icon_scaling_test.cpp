#include "icon_scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

namespace fokuro::desktop {
namespace {

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// A 4 x 4 picture whose every pixel differs in position from its neighbours' colours.
RgbaImage Checker() {
  RgbaImage image{4, 4, {}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      image.pixels.push_back((x + y) % 2 == 0 ? kBlack : kWhite);
    }
  }
  return image;
}

TEST(ScaleByAreaTest, WholeNumberEnlargementRepeatsEachPixelAsASquare) {
  const RgbaImage source = Checker();
  for (const int factor : {1, 2, 8}) {
    const RgbaImage scaled = ScaleByArea(source, 4 * factor, 4 * factor);
    ASSERT_EQ(scaled.pixels.size(), static_cast<std::size_t>(16 * factor * factor));
    for (int y = 0; y < scaled.height; ++y) {
      for (int x = 0; x < scaled.width; ++x) {
        ASSERT_EQ(scaled.At(x, y), source.At(x / factor, y / factor))
            << "factor " << factor << " at " << x << ',' << y;
      }
    }
  }
}

TEST(ScaleByAreaTest, HalvingAveragesEachTwoByTwoBlock) {
  // Two black and two white pixels average to the middle grey, rounded half up.
  const RgbaImage scaled = ScaleByArea(Checker(), 2, 2);
  for (const std::uint32_t pixel : scaled.pixels) {
    EXPECT_EQ(pixel, 0xFF808080u);
  }
}

TEST(ScaleByAreaTest, OneAndAHalfTimesBlendsOnlyTheStraddledPixels) {
  // 2 pixels to 3: the outer target pixels lie inside one source pixel each, the middle one
  // straddles both halves equally.
  const RgbaImage source{2, 1, {kRed, kBlue}};
  const RgbaImage scaled = ScaleByArea(source, 3, 1);
  EXPECT_EQ(scaled.At(0, 0), kRed);
  EXPECT_EQ(scaled.At(1, 0), 0xFF800080u);
  EXPECT_EQ(scaled.At(2, 0), kBlue);
}

TEST(ScaleByAreaTest, ThreeQuartersWeighsByTheCoveredArea) {
  // 4 pixels to 3: target 0 covers source 0 fully and a third of source 1.
  const RgbaImage source{4, 1, {kBlack, kWhite, kWhite, kBlack}};
  const RgbaImage scaled = ScaleByArea(source, 3, 1);
  EXPECT_EQ(scaled.At(0, 0), 0xFF404040u);  // 255 / 4, rounded
  EXPECT_EQ(scaled.At(1, 0), kWhite);
  EXPECT_EQ(scaled.At(2, 0), 0xFF404040u);
}

TEST(ScaleByAreaTest, TransparentNeighboursThinTheAlphaButNotTheColour) {
  // A red pixel beside a transparent one: half as opaque, still pure red, not darkened by
  // the transparent pixel's black.
  const RgbaImage source{2, 1, {kRed, kClear}};
  const RgbaImage scaled = ScaleByArea(source, 1, 1);
  EXPECT_EQ(scaled.At(0, 0), 0x80FF0000u);
}

TEST(ScaleByAreaTest, FullyTransparentAreaStaysFullyTransparent) {
  const RgbaImage source{2, 2, {kClear, kClear, kClear, kClear}};
  EXPECT_EQ(ScaleByArea(source, 3, 3).pixels, std::vector<std::uint32_t>(9, kClear));
}

// Paints the SVG's unit squares back into pixels: the trace must give the source exactly.
RgbaImage Rasterise(const std::string& svg, int width, int height) {
  RgbaImage image{width, height,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
  const std::regex path(R"re(<path fill="#([0-9A-F]{6})" d="([^"]*)"/>)re");
  const std::regex run(R"(M(\d+) (\d+)h(\d+)v1h-(\d+)z)");
  for (auto p = std::sregex_iterator(svg.begin(), svg.end(), path); p != std::sregex_iterator();
       ++p) {
    const auto colour =
        static_cast<std::uint32_t>(0xFF000000u | std::stoul((*p)[1].str(), nullptr, 16));
    const std::string runs = (*p)[2].str();
    for (auto r = std::sregex_iterator(runs.begin(), runs.end(), run); r != std::sregex_iterator();
         ++r) {
      const int x = std::stoi((*r)[1].str());
      const int y = std::stoi((*r)[2].str());
      const int length = std::stoi((*r)[3].str());
      EXPECT_EQ((*r)[4].str(), (*r)[3].str()) << "a run must close on itself";
      for (int i = 0; i < length; ++i) {
        std::uint32_t& pixel = image.pixels[static_cast<std::size_t>(y * width + x + i)];
        EXPECT_EQ(pixel, kClear) << "pixel " << x + i << ',' << y << " drawn twice";
        pixel = colour;
      }
    }
  }
  return image;
}

TEST(PixelsAsSvgTest, TracesEveryOpaquePixelOnceInItsColour) {
  const RgbaImage source{3,
                         2,
                         {kRed, kRed, kClear,  //
                          kBlue, kClear, kRed}};
  const std::string svg = PixelsAsSvg(source);
  EXPECT_NE(svg.find(R"(viewBox="0 0 3 2")"), std::string::npos) << svg;
  EXPECT_NE(svg.find(R"(shape-rendering="crispEdges")"), std::string::npos) << svg;
  EXPECT_EQ(Rasterise(svg, 3, 2).pixels, source.pixels) << svg;
}

TEST(PixelsAsSvgTest, OnePathPerColour) {
  const RgbaImage source{2,
                         2,
                         {kRed, kBlue,  //
                          kBlue, kRed}};
  const std::string svg = PixelsAsSvg(source);
  std::size_t paths = 0;
  for (std::size_t at = svg.find("<path"); at != std::string::npos;
       at = svg.find("<path", at + 1)) {
    ++paths;
  }
  EXPECT_EQ(paths, 2u) << svg;
}

}  // namespace
}  // namespace fokuro::desktop
