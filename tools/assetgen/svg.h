// Small helpers for writing SVG text and rendering it to PNG with librsvg at content scale 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr double kScale = 2.0;  // pixels per point

struct Rgb {
  int r, g, b;
};

// Palette shared by every picture.
namespace palette {
constexpr Rgb ink{90, 61, 27};
constexpr Rgb paper{255, 248, 231};
constexpr Rgb orange{246, 150, 60};
constexpr Rgb green{120, 190, 90};
constexpr Rgb sky{100, 180, 230};
constexpr Rgb berry{236, 98, 140};
constexpr Rgb cream{250, 234, 204};
constexpr Rgb white{255, 255, 255};
// Button faces.
constexpr Rgb kButtonOrange{247, 152, 62};
constexpr Rgb kButtonGreen{122, 192, 92};
constexpr Rgb kButtonBlue{96, 176, 228};
constexpr Rgb kButtonPink{238, 110, 150};
constexpr Rgb kButtonGrey{178, 162, 146};
}  // namespace palette

std::string css(Rgb c);                       // "#rrggbb"
Rgb mix(Rgb a, Rgb b, double t);              // a..b
Rgb shade(Rgb c, double f);                   // f < 1 darker, > 1 lighter (towards white)
std::string num(double v);                    // compact decimal, C locale

// A fixed pseudo-random sequence for scattering details, so every build draws the same picture.
struct Dice {
  unsigned s;
  double next() {
    s = s * 1664525u + 1013904223u;
    return double(s >> 8) / double(1u << 24);
  }
};

// A vertical gradient definition from top to bottom (y1, y2 as fractions of the box).
std::string linear(const std::string& id, Rgb top, Rgb bottom, double y1 = 0, double y2 = 1);

// printf into a std::string.
std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An SVG document of w x h points.
class Svg {
 public:
  Svg(double w, double h);
  double width() const { return w_; }
  double height() const { return h_; }
  Svg& add(const std::string& element);
  Svg& def(const std::string& element);
  std::string str() const;
  int pxWidth() const;
  int pxHeight() const;

 private:
  double w_, h_;
  std::string defs_, body_;
};

// Text in the game's rounded face, centred at (x, y) (y is the visual middle of the line).
// fill/outline colours; outline 0 draws no outline.
std::string text(const std::string& utf8, double x, double y, double size, Rgb fill,
                 double outline = 0, Rgb outlineColour = palette::ink, const char* anchor = "middle",
                 double weight = 0);

// PNG bytes (ARGB32, un-premultiplied by cairo's writer) of the document, or empty with `error`.
std::vector<std::uint8_t> renderPng(const Svg& svg, std::string& error);
std::vector<std::uint8_t> renderPng(const std::string& svgText, int pxW, int pxH, std::string& error);

}  // namespace assetgen
