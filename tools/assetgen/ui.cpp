/*
 * Builds SVG markup for buttons, windows and small ornaments. The shape functions return strings
 * and keep no state, while button and window append such strings to the Svg they are given and
 * take their size from it. What is added later is painted over what came before, so the order of
 * the add calls is the layering. addButtonPair connects this to the asset list: it registers one
 * picture per button state and draws each through ui::button.
 */
#include "tools/assetgen/ui.h"

#include "tools/assetgen/assets.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace assetgen {
namespace ui {

// The attrs string is pasted into the tag as it stands, so it must already be valid SVG
// attributes. One radius serves both axes, which keeps the corners circular.
std::string roundRect(double x, double y, double w, double h, double r, const std::string& attrs) {
  return fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" ry=\"%s\" %s/>", num(x).c_str(),
             num(y).c_str(), num(w).c_str(), num(h).c_str(), num(r).c_str(), num(r).c_str(), attrs.c_str());
}

void button(Svg& svg, const std::string& label, Rgb colour, bool pushed, double fontSize, const std::string& icon,
            double radius) {
  const double w = svg.width(), h = svg.height();
  const double edge = 2;  // the bottom edge: 4 px at content scale 2
  // A stroke is centred on its path, so half the outline lies outside the rectangle. The margin of
  // 2 / 2 + 0.5 = 1.5 keeps that half inside the picture with a little to spare.
  const double m = kOutline / 2 + 0.5;
  // Room for the bottom edge is taken off in both states, so the face keeps its size when pushed.
  // At h = 48 it is 48 - 3 - 2 = 43 high and moves from y 1.5 to y 3.5, ending at 46.5, exactly
  // the lower margin.
  const double faceH = h - 2 * m - edge;
  const double top = m + (pushed ? edge : 0);
  // A negative radius asks for the default, a half-round end capped at 18; zero is a real value
  // and gives square corners.
  const double r = radius >= 0 ? radius : std::min(faceH / 2, 18.0);
  const std::string ink = css(palette::ink);
  Rgb face = pushed ? shade(colour, 0.92) : colour;
  // The edge has the size of the face but sits 2 lower and is drawn first, so only a thin strip
  // shows below. A pushed face lies exactly where the edge would be, so none is drawn.
  if (!pushed) {
    // Darker bottom edge under the face.
    svg.add(roundRect(m, m + edge, w - 2 * m, faceH, r,
                      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"", css(shade(colour, 0.72)).c_str(), ink.c_str(),
                          num(kOutline).c_str())));
  }
  svg.add(roundRect(m, top, w - 2 * m, faceH, r,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"", css(face).c_str(), ink.c_str(),
                        num(kOutline).c_str())));
  // Light across the top of the face.
  const double hi = std::min(faceH * 0.34, 14.0);
  // The left inset is 0.45 r + 3 and the width gives up twice that, which keeps the highlight
  // centred and clear of the rounded corners.
  svg.add(roundRect(m + r * 0.45 + 3, top + 3.2, w - 2 * m - r * 0.9 - 6, hi, hi / 2,
                    fmt("fill=\"#ffffff\" opacity=\"%s\"", pushed ? "0.18" : "0.34")));
  // Zero or less picks a size from the face: 21.5 for a face 43 high, with the cap of 26 reached
  // at a face height of 52.
  const double size = fontSize > 0 ? fontSize : std::min(faceH * 0.5, 26.0);
  // Measured from top, so label and icon move down together with a pushed face.
  double cx = w / 2, cy = top + faceH / 2 + 0.5;
  if (!icon.empty()) {
    double iconX = label.empty() ? cx : m + faceH * 0.55 + 4;
    // The icon is moved but not scaled, so the caller has to draw it at the size that suits this
    // button.
    svg.add(fmt("<g transform=\"translate(%s %s)\">", num(iconX).c_str(), num(cy).c_str()) + icon + "</g>");
    // Centres the label between the icon's right side and the right end of the face. With w = 200
    // and a face 43 high, iconX is 29.15 and the label centre about 122.4.
    if (!label.empty()) cx = (iconX + faceH * 0.4 + w - m) / 2;
  }
  if (!label.empty()) svg.add(text(label, cx, cy, size, palette::white, 2.2, palette::ink, "middle", 0.6));
}

void window(Svg& svg, const std::string& title, double titleSize) {
  const double w = svg.width(), h = svg.height();
  // The 14 units above the panel are the space the ears stick up into.
  const double top = 14, m = 3;
  const std::string ink = css(palette::ink);
  // Hard shadow, ears, panel.
  svg.add(roundRect(m, top + 3, w - 2 * m, h - top - m - 3, 24, fmt("fill=\"%s\" opacity=\"0.22\"", ink.c_str())));
  // The ears are added before the panel because their open base reaches 8 below its top edge and
  // has to be covered by it. dir makes each tip lean towards its own side.
  for (double ex : {40.0, w - 40.0}) {
    double dir = ex < w / 2 ? -1 : 1;
    svg.add(fmt("<path d=\"M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" "
                "stroke-linejoin=\"round\"/>",
                num(ex - 17).c_str(), num(top + 8).c_str(), num(ex - 3 + dir * 4).c_str(), num(2.5).c_str(),
                num(ex + dir * 4).c_str(), num(1).c_str(), num(ex + 3 + dir * 4).c_str(), num(3).c_str(),
                num(ex + 17).c_str(), num(top + 8).c_str(), css(palette::paper).c_str(), ink.c_str(),
                num(kOutline).c_str()));
    svg.add(fmt("<path d=\"M%s,%s L%s,%s L%s,%s Z\" fill=\"%s\"/>", num(ex - 8).c_str(), num(top + 4).c_str(),
                num(ex + dir * 3).c_str(), num(8).c_str(), num(ex + 8).c_str(), num(top + 4).c_str(),
                css(Rgb{248, 186, 190}).c_str()));
  }
  // Same size as the shadow but 3 higher, which leaves a 3 unit strip of shadow visible at the
  // bottom.
  svg.add(roundRect(m, top, w - 2 * m, h - top - m - 3, 24,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"", css(palette::paper).c_str(), ink.c_str(),
                        num(kOutline).c_str())));
  // Inner stitched border.
  svg.add(roundRect(m + 9, top + 9, w - 2 * m - 18, h - top - m - 21, 17,
                    fmt("fill=\"none\" stroke=\"%s\" stroke-width=\"1.4\" stroke-dasharray=\"5 5\" opacity=\"0.35\"",
                        ink.c_str())));
  svg.add(paw(w - 34, h - 34, 22, Rgb{246, 206, 170}, -18));
  if (!title.empty()) svg.add(text(title, w / 2, top + 12 + titleSize * 0.8, titleSize, palette::ink));
}

std::string paw(double x, double y, double size, Rgb fill, double rotation, double opacity) {
  // The paw is drawn on a grid of about 20 units around the origin, so size 22 gives a scale of
  // 1.1.
  const double k = size / 20;
  // SVG applies the list from right to left: scale, turn, then move, so the paw turns about its
  // own middle. Opacity on the group fades the pads as one shape, without darker spots where they
  // overlap.
  std::string s = fmt("<g transform=\"translate(%s %s) rotate(%s) scale(%s)\" fill=\"%s\" opacity=\"%s\">",
                      num(x).c_str(), num(y).c_str(), num(rotation).c_str(), num(k).c_str(), css(fill).c_str(),
                      num(opacity).c_str());
  s += "<ellipse cx=\"0\" cy=\"3.5\" rx=\"6.2\" ry=\"5.2\"/>";
  s += "<ellipse cx=\"-6.4\" cy=\"-3.2\" rx=\"2.6\" ry=\"3.2\" transform=\"rotate(-20 -6.4 -3.2)\"/>";
  s += "<ellipse cx=\"-2.2\" cy=\"-6.8\" rx=\"2.6\" ry=\"3.3\"/>";
  s += "<ellipse cx=\"2.2\" cy=\"-6.8\" rx=\"2.6\" ry=\"3.3\"/>";
  s += "<ellipse cx=\"6.4\" cy=\"-3.2\" rx=\"2.6\" ry=\"3.2\" transform=\"rotate(20 6.4 -3.2)\"/>";
  s += "</g>";
  return s;
}

std::string star(double x, double y, double r, Rgb fill, double rotation, bool outline) {
  std::string d;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, alternating between the full radius and 0.48 of it. The -90
    // puts the first tip at the top, since y grows downwards: r = 10 gives (x, y - 10), then about
    // (x + 2.8, y - 3.9).
    double a = (i * 36 - 90 + rotation) * M_PI / 180;
    double rr = i % 2 ? r * 0.48 : r;
    d += (i ? " L" : "M") + num(x + rr * std::cos(a)) + "," + num(y + rr * std::sin(a));
  }
  d += " Z";
  return fmt("<path d=\"%s\" fill=\"%s\" %s stroke-linejoin=\"round\"/>", d.c_str(), css(fill).c_str(),
             outline ? fmt("stroke=\"%s\" stroke-width=\"%s\"", css(palette::ink).c_str(), num(kOutline * 0.8).c_str()).c_str()
                     : "");
}

std::string heart(double x, double y, double size, Rgb fill) {
  double k = size / 20;
  return fmt("<path transform=\"translate(%s %s) scale(%s)\" d=\"M0,7 C-12,-1 -9,-11 -3,-9 C-1,-8.5 0,-7 0,-5.5 "
             "C0,-7 1,-8.5 3,-9 C9,-11 12,-1 0,7 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.6\" "
             "stroke-linejoin=\"round\"/>",
             num(x).c_str(), num(y).c_str(), num(k).c_str(), css(fill).c_str(), css(palette::ink).c_str());
}

std::string cloud(double x, double y, double w, Rgb fill, double opacity) {
  // The path is roughly 100 units wide with a flat base at y = 10, so the base ends up 10 * k
  // below the given y.
  double k = w / 100;
  return fmt("<path transform=\"translate(%s %s) scale(%s)\" d=\"M-42,10 C-56,10 -56,-8 -40,-8 C-40,-24 -16,-28 -8,-14 "
             "C-2,-30 26,-28 26,-10 C40,-16 54,-4 44,10 Z\" fill=\"%s\" opacity=\"%s\"/>",
             num(x).c_str(), num(y).c_str(), num(k).c_str(), css(fill).c_str(), num(opacity).c_str());
}

std::string flower(double x, double y, double r, Rgb petal, Rgb centre) {
  std::string s;
  for (int i = 0; i < 5; ++i) {
    double a = (i * 72 - 90) * M_PI / 180;
    // Petals reach 0.62 r + 0.48 r = 1.1 r, slightly beyond the nominal radius. The centre disc is
    // appended last to cover where they meet.
    s += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/>", num(x + r * 0.62 * std::cos(a)).c_str(),
             num(y + r * 0.62 * std::sin(a)).c_str(), num(r * 0.48).c_str(), css(petal).c_str());
  }
  s += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/>", num(x).c_str(), num(y).c_str(), num(r * 0.32).c_str(),
           css(centre).c_str());
  return s;
}

std::string lines(const std::string& body, double x, double y, double size, double step, Rgb fill) {
  std::vector<std::string> parts;
  std::stringstream in(body);
  std::string line;
  while (std::getline(in, line)) parts.push_back(line);
  std::string s;
  // The count becomes a double before 1 is taken off, so an empty body cannot wrap around; it
  // simply yields an empty string. Three lines with step 20 around y = 100 land at 80, 100 and
  // 120.
  double y0 = y - step * (double(parts.size()) - 1) / 2;
  for (size_t i = 0; i < parts.size(); ++i) s += text(parts[i], x, y0 + step * double(i), size, fill);
  return s;
}

}  // namespace ui
}  // namespace assetgen

namespace assetgen {

void addButtonPair(AssetList& list, const std::string& normal, const std::string& pushed, double w, double h,
                   const std::string& label, Rgb colour, double fontSize, const std::string& icon) {
  for (bool down : {false, true}) {
    // Captured by value: the callable owns copies of the strings and of down, so it stays valid
    // after this function has returned.
    list.push_back(pictureAsset(down ? pushed : normal, [=] {
      Svg svg(w, h);
      ui::button(svg, label, colour, down, fontSize, icon);
      return svg;
    }));
  }
}

}  // namespace assetgen
