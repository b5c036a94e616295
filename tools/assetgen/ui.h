// The house style's building blocks: buttons, windows, paws, stars, clouds.
#pragma once

#include <string>

#include "tools/assetgen/svg.h"

namespace assetgen {
namespace ui {

constexpr double kOutline = 2;  // ink outline width in points (4 px)

std::string roundRect(double x, double y, double w, double h, double r, const std::string& attrs);

// A w x h button picture: a rounded face of `colour` with an ink outline, top highlight and a
// darker bottom edge; `pushed` moves the face down onto the edge. `label` is drawn in white with
// an ink outline. `icon` (SVG drawn around the origin) sits left of the label when given.
void button(Svg& svg, const std::string& label, Rgb colour, bool pushed, double fontSize = 0,
            const std::string& icon = "", double radius = -1);

// A paper window of w x h with an ink outline, rounded corners, small cat ears on top and a
// title (may be empty) near its top.
void window(Svg& svg, const std::string& title, double titleSize = 30);

std::string paw(double x, double y, double size, Rgb fill, double rotation = 0, double opacity = 1);
std::string star(double x, double y, double r, Rgb fill, double rotation = 0, bool outline = true);
std::string heart(double x, double y, double size, Rgb fill);
std::string cloud(double x, double y, double w, Rgb fill, double opacity = 1);
std::string flower(double x, double y, double r, Rgb petal, Rgb centre);
// A dashed multi-line block of text, centred lines from the middle y.
std::string lines(const std::string& text, double x, double y, double size, double step, Rgb fill);

}  // namespace ui
}  // namespace assetgen
