/*
 * Builds SVG markup as strings and turns it into PNG bytes. Colours and numbers are formatted
 * first and placed into elements through fmt; an Svg collects those elements, and str wraps them
 * into a document whose coordinates are in points. renderPng then has librsvg parse that text and
 * draw it on a cairo surface of the scaled pixel size. A failure comes back as an empty vector
 * with a message in error, which is left alone on success.
 */
#include "tools/assetgen/svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace assetgen {

std::string css(Rgb c) {
  // Clamping keeps each channel to two hex digits, so the text and its terminator exactly fill
  // buf; {300, -5, 16} becomes "#ff0010".
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", clamp(c.r), clamp(c.g), clamp(c.b));
  return buf;
}

// t is not limited to 0..1; beyond it the channels extrapolate and may leave 0..255, which css
// clamps later.
Rgb mix(Rgb a, Rgb b, double t) {
  return {int(std::lround(a.r + (b.r - a.r) * t)), int(std::lround(a.g + (b.g - a.g) * t)),
          int(std::lround(a.b + (b.b - a.b) * t))};
}

// A channel of 100 becomes 80 at f = 0.8 and 131 at f = 1.2, a fifth of the way to 255; f = 2 is
// pure white.
Rgb shade(Rgb c, double f) {
  if (f <= 1) return {int(c.r * f), int(c.g * f), int(c.b * f)};
  return mix(c, palette::white, f - 1);
}

std::string num(double v) {
  char buf[32];
  // Values within a millionth of a whole number print without decimals: 12 gives "12", 12.5 gives
  // "12.50".
  if (std::fabs(v - std::round(v)) < 1e-6) {
    std::snprintf(buf, sizeof buf, "%d", int(std::lround(v)));
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", v);
  }
  return buf;
}

std::string fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char small[512];
  va_list copy;
  // Formatting consumes a va_list, so the first attempt uses a copy and args stays fresh for a
  // second one.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  std::string out;
  // vsnprintf returns the full length without the terminator, so 512 or more means the text was
  // cut short; a negative result yields an empty string.
  if (n < int(sizeof small)) {
    out.assign(small, n > 0 ? n : 0);
  } else {
    // One extra character makes room for the terminator, then is trimmed off.
    out.resize(n + 1);
    std::vsnprintf(out.data(), n + 1, format, args);
    out.resize(n);
  }
  va_end(args);
  return out;
}

Svg::Svg(double w, double h) : w_(w), h_(h) {}

// Elements paint in the order they are added, later ones on top; returning the object lets calls
// be chained.
Svg& Svg::add(const std::string& element) {
  body_ += element;
  body_ += '\n';
  return *this;
}

Svg& Svg::def(const std::string& element) {
  defs_ += element;
  defs_ += '\n';
  return *this;
}

int Svg::pxWidth() const { return int(std::lround(w_ * kScale)); }
int Svg::pxHeight() const { return int(std::lround(h_ * kScale)); }

std::string Svg::str() const {
  // Width and height are in pixels but the viewBox is in points, which is what applies kScale to
  // the drawing.
  std::string s = fmt(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"%d\" height=\"%d\" viewBox=\"0 0 %s %s\">\n",
      pxWidth(), pxHeight(), num(w_).c_str(), num(h_).c_str());
  if (!defs_.empty()) s += "<defs>\n" + defs_ + "</defs>\n";
  s += body_;
  s += "</svg>\n";
  return s;
}

// Bytes of multi-byte UTF-8 characters never equal these ASCII marks, so they pass through whole.
static std::string escapeXml(const std::string& in) {
  std::string out;
  for (char c : in) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string text(const std::string& utf8, double x, double y, double size, Rgb fill,
                 double outline, Rgb outlineColour, const char* anchor, double weight) {
  // The face's capitals and kana sit about 0.36 em above the visual middle of the line.
  double baseline = y + size * 0.36;
  std::string common = fmt(
      "x=\"%s\" y=\"%s\" font-family=\"MotoyaLMaru\" font-size=\"%s\" text-anchor=\"%s\"",
      num(x).c_str(), num(baseline).c_str(), num(size).c_str(), anchor);
  std::string s;
  std::string body = escapeXml(utf8);
  // A stroke straddles the glyph's edge, so it is drawn at twice the outline width; the fill
  // painted afterwards covers the inner half.
  if (outline > 0) {
    s += fmt("<text %s fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\">",
             common.c_str(), css(outlineColour).c_str(), css(outlineColour).c_str(),
             num(outline * 2).c_str()) +
         body + "</text>";
  }
  if (weight > 0) {
    // A thin stroke of the fill colour makes the light face read bolder on buttons.
    s += fmt("<text %s fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\">",
             common.c_str(), css(fill).c_str(), css(fill).c_str(), num(weight).c_str()) +
         body + "</text>";
  } else {
    s += fmt("<text %s fill=\"%s\">", common.c_str(), css(fill).c_str()) + body + "</text>";
  }
  return s;
}

static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> renderPng(const std::string& svgText, int pxW, int pxH,
                                    std::string& error) {
  std::vector<std::uint8_t> png;
  GError* gerr = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &gerr);
  if (!handle) {
    error = std::string("SVG does not parse: ") + (gerr ? gerr->message : "unknown");
    if (gerr) g_error_free(gerr);
    return png;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pxW, pxH);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(pxW), double(pxH)};
  // gerr is still null here, as GError requires, because a failed parse has already returned.
  if (!rsvg_handle_render_document(handle, cr, &viewport, &gerr)) {
    error = std::string("SVG does not render: ") + (gerr ? gerr->message : "unknown");
    if (gerr) g_error_free(gerr);
  } else {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
      error = "PNG encoding failed";
      // Some bytes may have arrived before the failure; clearing them keeps empty output as the
      // sign of an error.
      png.clear();
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return png;
}

std::vector<std::uint8_t> renderPng(const Svg& svg, std::string& error) {
  return renderPng(svg.str(), svg.pxWidth(), svg.pxHeight(), error);
}

// Equal x values make the gradient vertical. The result belongs in Svg::def, and shapes refer to
// it by id.
std::string linear(const std::string& id, Rgb top, Rgb bottom, double y1, double y2) {
  return fmt("<linearGradient id=\"%s\" x1=\"0\" y1=\"%s\" x2=\"0\" y2=\"%s\"><stop offset=\"0\" stop-color=\"%s\"/>"
             "<stop offset=\"1\" stop-color=\"%s\"/></linearGradient>",
             id.c_str(), num(y1).c_str(), num(y2).c_str(), css(top).c_str(), css(bottom).c_str());
}

}  // namespace assetgen
