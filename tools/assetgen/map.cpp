// The stage map: four level backgrounds, 480 x 848 points each, stacked from spring at the bottom
// to winter at the top. They are cut from one tall drawing, so they join without a seam, and the
// road runs through every stage point.
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/ui.h"

namespace assetgen {
namespace {

using namespace palette;

// The whole map is 3392 high. Level 0 is the lowest quarter, from y 2544 to 3392 in drawing
// coordinates, and level 3 is the top one, from 0 to 848.
constexpr double kLevelH = 848, kMapH = 4 * kLevelH, kW = 480;

// Stage points per level, y from the bottom of that level's background.
const int kPoints[25][8] = {
    {395, 62, 198, 45, 347, 40, 110, 35},     {313, 80, 113, 93, 431, 91, 76, 103},
    {232, 104, 43, 143, 401, 159, 140, 157},  {145, 140, 79, 205, 310, 185, 224, 180},
    {83, 194, 175, 223, 217, 195, 305, 198},  {60, 260, 265, 231, 122, 200, 385, 223},
    {136, 297, 351, 237, 62, 246, 432, 286},  {216, 304, 427, 282, 90, 312, 350, 319},
    {290, 309, 368, 334, 176, 338, 264, 327}, {368, 315, 292, 357, 277, 358, 181, 339},
    {421, 374, 205, 366, 369, 372, 99, 354},  {362, 427, 122, 377, 428, 428, 52, 415},
    {286, 449, 69, 439, 377, 479, 123, 454},  {213, 464, 164, 475, 296, 488, 213, 462},
    {142, 482, 262, 487, 199, 499, 299, 469}, {78, 522, 358, 503, 117, 515, 385, 482},
    {58, 590, 429, 555, 57, 558, 434, 542},   {131, 614, 369, 603, 88, 618, 375, 595},
    {210, 606, 291, 629, 167, 638, 296, 607}, {288, 600, 203, 637, 252, 653, 214, 610},
    {366, 607, 113, 653, 341, 664, 137, 627}, {423, 662, 60, 708, 419, 712, 72, 660},
    {429, 730, 105, 758, 366, 780, 44, 719},  {365, 774, 185, 794, 282, 801, 106, 775},
    {286, 816, 271, 827, 197, 825, 184, 808},
};

struct P {
  double x, y;
};

// Map points in drawing coordinates (y down from the top of the whole map).
std::vector<P> stagePoints() {
  // Each row of kPoints holds one stage number for all four levels, as four x, y pairs. The loops
  // go level by level so the result follows the road from bottom to top. Level 0's first point
  // (395, 62) becomes (395, 3330), and level 3's last point (184, 808) becomes (184, 40), since
  // 3392 - (808 + 2544) = 40.
  std::vector<P> out;
  for (int level = 0; level < 4; ++level)
    for (int k = 0; k < 25; ++k)
      out.push_back({double(kPoints[k][level * 2]), kMapH - (kPoints[k][level * 2 + 1] + level * kLevelH)});
  return out;
}

// The road: a Catmull-Rom curve through the points, entering from the bottom edge and leaving
// through the top edge.
std::vector<P> roadControl() {
  std::vector<P> pts = stagePoints();
  // The two added ends lie 40 outside the map, here (435, 3432) and below (154, -40), so the
  // rounded ends of the road's stroke fall out of sight.
  pts.insert(pts.begin(), P{pts[0].x + 40, kMapH + 40});
  pts.push_back(P{pts.back().x - 30, -40});
  return pts;
}

// Returns the road as SVG path data and, when samples isn't null, also appends points along the
// same curve. The scenery is tested against those points, so both must come from the same control
// points.
std::string roadPath(std::vector<P>* samples) {
  std::vector<P> p = roadControl();
  std::string d = "M" + num(p[0].x) + "," + num(p[0].y);
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    // Each segment runs from p1 to p2 and takes its direction from the neighbours p0 and p3. At
    // the first and last segment the missing neighbour is replaced by the end point itself.
    P p0 = i ? p[i - 1] : p[i], p1 = p[i], p2 = p[i + 1], p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
    // Turns the Catmull-Rom segment into a cubic Bezier. The tangent at p1 is half of p2 - p0 and
    // a Bezier handle is a third of the tangent, hence the 6. Segments that meet share that
    // tangent, so the road has no corner at a stage point. In the first segment p0 = p1 = (435,
    // 3432) and p2 = (395, 3330), which puts c1 at about (428.3, 3415).
    P c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
    P c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
    d += " C" + num(c1.x) + "," + num(c1.y) + " " + num(c2.x) + "," + num(c2.y) + " " + num(p2.x) + "," + num(p2.y);
    if (samples)
      for (int k = 0; k < 12; ++k) {
        // t runs from 0 to 11/12. The end of a segment is left out because the next one starts
        // there, so no point is added twice.
        double t = k / 12.0, u = 1 - t;
        samples->push_back({u * u * u * p1.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p2.x,
                            u * u * u * p1.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p2.y});
      }
  }
  return d;
}

// The shape is drawn about 100 units tall with the foot of the trunk at the origin, so x, y is
// where the tree stands and size is its height in points.
std::string pine(double x, double y, double size, bool snowy) {
  double k = size / 100;
  std::string ink = css(palette::ink);
  // The move is written before the scale, so the position itself isn't scaled. Outlines do scale:
  // at size 66 the width of 3 becomes about 2.
  std::string s = fmt("<g transform=\"translate(%s %s) scale(%s)\">", num(x).c_str(), num(y).c_str(), num(k).c_str());
  s += fmt("<rect x=\"-7\" y=\"-14\" width=\"14\" height=\"16\" fill=\"#9a6a44\" stroke=\"%s\" stroke-width=\"3\"/>", ink.c_str());
  s += fmt("<path d=\"M0,-100 L28,-58 L16,-58 L40,-14 L-40,-14 L-16,-58 L-28,-58 Z\" fill=\"%s\" stroke=\"%s\" "
           "stroke-width=\"3\" stroke-linejoin=\"round\"/>",
           snowy ? "#4f8f7a" : "#5aa36a", ink.c_str());
  // The snow caps are laid over the finished tree, so they must come after the green path.
  if (snowy)
    s += "<path d=\"M0,-100 L14,-79 Q0,-72 -14,-79 Z M-22,-50 Q0,-40 22,-50 L30,-36 Q0,-26 -30,-36 Z\" fill=\"#ffffff\"/>";
  s += "</g>";
  return s;
}

// Stands on x, y like the pine, but the crown reaches 112 units up (72 + 40), so size 70 gives a
// tree about 78 points tall.
std::string roundTree(double x, double y, double size, Rgb crown, Rgb dots, unsigned seed) {
  double k = size / 100;
  std::string ink = css(palette::ink);
  std::string s = fmt("<g transform=\"translate(%s %s) scale(%s)\">", num(x).c_str(), num(y).c_str(), num(k).c_str());
  s += fmt("<path d=\"M-8,0 L-6,-50 L6,-50 L8,0 Z\" fill=\"#a4744a\" stroke=\"%s\" stroke-width=\"3\"/>", ink.c_str());
  s += fmt("<circle cx=\"0\" cy=\"-72\" r=\"40\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>", css(crown).c_str(), ink.c_str());
  // The dots use their own dice, so drawing a tree takes no numbers from the dice that place the
  // scenery.
  Dice dice{seed};
  for (int i = 0; i < 7; ++i)
    s += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/>", num(-26 + dice.next() * 52).c_str(),
             num(-96 + dice.next() * 46).c_str(), num(4 + dice.next() * 3).c_str(), css(dots).c_str());
  s += "</g>";
  return s;
}

std::string palm(double x, double y, double size) {
  double k = size / 100;
  std::string ink = css(palette::ink);
  std::string s = fmt("<g transform=\"translate(%s %s) scale(%s)\">", num(x).c_str(), num(y).c_str(), num(k).c_str());
  s += fmt("<path d=\"M-6,0 Q-2,-50 8,-86 L16,-84 Q6,-48 6,0 Z\" fill=\"#c8925a\" stroke=\"%s\" stroke-width=\"3\"/>", ink.c_str());
  for (int i = 0; i < 5; ++i) {
    // Five copies of one leaf, drawn pointing right, are turned about the top of the trunk at (12,
    // -86). The angles are -160, -125, -90, -55 and -20 degrees; negative turns go upwards in SVG,
    // so the third leaf stands straight up.
    double a = -160 + i * 35;
    s += fmt("<path transform=\"translate(12 -86) rotate(%s)\" d=\"M0,0 Q24,-14 48,4 Q24,-2 0,0 Z\" fill=\"#5cb870\" "
             "stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"/>",
             num(a).c_str(), ink.c_str());
  }
  s += "</g>";
  return s;
}

// Colour a fills the canopy and b its middle panel. The canopy's -110 is only a control point: the
// curve peaks at -85, halfway between -60 and -110, which is just where the panel comes to its
// tip.
std::string umbrella(double x, double y, double size, Rgb a, Rgb b) {
  double k = size / 100;
  std::string ink = css(palette::ink);
  return fmt("<g transform=\"translate(%s %s) scale(%s)\"><path d=\"M0,0 L0,-60\" stroke=\"%s\" stroke-width=\"4\"/>"
             "<path d=\"M-50,-60 Q0,-110 50,-60 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>"
             "<path d=\"M-17,-60 Q-10,-98 0,-85 Q10,-98 17,-60 Z\" fill=\"%s\"/></g>",
             num(x).c_str(), num(y).c_str(), num(k).c_str(), ink.c_str(), css(a).c_str(), ink.c_str(), css(b).c_str());
}

// The body rests on y, and the head overlaps it by 2 units, from -56 to -54. The scarf is painted
// last to cover that join.
std::string snowman(double x, double y, double size) {
  double k = size / 100;
  std::string ink = css(palette::ink);
  return fmt("<g transform=\"translate(%s %s) scale(%s)\"><circle cx=\"0\" cy=\"-28\" r=\"28\" fill=\"#ffffff\" stroke=\"%s\" "
             "stroke-width=\"3\"/><circle cx=\"0\" cy=\"-74\" r=\"20\" fill=\"#ffffff\" stroke=\"%s\" stroke-width=\"3\"/>"
             "<circle cx=\"-7\" cy=\"-78\" r=\"3\" fill=\"%s\"/><circle cx=\"7\" cy=\"-78\" r=\"3\" fill=\"%s\"/>"
             "<path d=\"M0,-72 L14,-68 L0,-66 Z\" fill=\"#f08a3c\"/><path d=\"M-20,-58 Q0,-50 20,-58 L22,-50 Q0,-42 -22,-50 Z\" "
             "fill=\"#e0506a\" stroke=\"%s\" stroke-width=\"2\"/></g>",
             num(x).c_str(), num(y).c_str(), num(k).c_str(), ink.c_str(), ink.c_str(), ink.c_str(), ink.c_str(), ink.c_str());
}

// Works out its coordinates from w instead of scaling a group, so the outline widths and the 8
// point overhang of the roof stay the same at any size. For w = 52 the wall is 36.4 high and the
// roof adds 23.4, so the house rises about 60 points above y.
std::string cottage(double x, double y, double w) {
  std::string ink = css(palette::ink);
  double h = w * 0.7;
  std::string s;
  s += fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" fill=\"#c99a6a\" stroke=\"%s\" stroke-width=\"2.5\"/>",
           num(x - w / 2).c_str(), num(y - h).c_str(), num(w).c_str(), num(h).c_str(), ink.c_str());
  s += fmt("<path d=\"M%s,%s L%s,%s L%s,%s Z\" fill=\"#ffffff\" stroke=\"%s\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>",
           num(x - w / 2 - 8).c_str(), num(y - h).c_str(), num(x).c_str(), num(y - h - w * 0.45).c_str(),
           num(x + w / 2 + 8).c_str(), num(y - h).c_str(), ink.c_str());
  // The windows mirror each other about x: this one spans -0.3 w to -0.06 w, the next 0.06 w to
  // 0.3 w.
  s += fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"3\" fill=\"#ffd36a\" stroke=\"%s\" stroke-width=\"2\"/>",
           num(x - w * 0.3).c_str(), num(y - h * 0.7).c_str(), num(w * 0.24).c_str(), num(w * 0.24).c_str(), ink.c_str());
  s += fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"3\" fill=\"#ffd36a\" stroke=\"%s\" stroke-width=\"2\"/>",
           num(x + w * 0.06).c_str(), num(y - h * 0.7).c_str(), num(w * 0.24).c_str(), num(w * 0.24).c_str(), ink.c_str());
  // The glow is wider than the house and nearly transparent; being last, it tints the walls and
  // the ground around them alike.
  s += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#ffd36a\" opacity=\"0.25\"/>", num(x).c_str(), num(y - h * 0.55).c_str(),
           num(w * 0.8).c_str());
  return s;
}

// Draws all four levels as one SVG fragment, back to front: ground, sea, scenery, stars, then the
// road over everything. It is called again for each background, so it must give the same drawing
// each time or the seams would no longer match.
std::string mapDrawing() {
  std::string s;
  // Ground colours through the seasons, joined by soft blends at the seams.
  struct Stop {
    // Measured upwards from the bottom of the map, opposite to the y of the drawing.
    double mapY;
    Rgb colour;
  };
  // Each pair of stops lies on both sides of a seam, so the colour changes gradually across it:
  // 760 and 900 around 848, 1600 and 1750 around 1696, 2440 and 2600 around 2544.
  const Stop stops[] = {{0, {150, 210, 106}},     {760, {178, 224, 124}},  {900, {248, 232, 180}},
                        {1600, {244, 222, 166}},  {1750, {238, 196, 120}}, {2440, {226, 166, 96}},
                        {2600, {226, 234, 248}},  {3392, {150, 166, 214}}};
  // User space units tie the gradient to the map's own 0 to 3392, so every background shows its
  // own stretch of it.
  s += "<defs><linearGradient id=\"ground\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + num(kMapH) + "\">";
  // Offsets must rise from the top down while mapY rises from the bottom up, so the stops are
  // written in reverse. mapY 3392 gives offset 0, and mapY 0 gives 1.
  for (int i = int(std::size(stops)) - 1; i >= 0; --i)
    s += fmt("<stop offset=\"%s\" stop-color=\"%s\"/>", num(1 - stops[i].mapY / kMapH).c_str(), css(stops[i].colour).c_str());
  s += "</linearGradient></defs>";
  s += "<rect x=\"0\" y=\"0\" width=\"480\" height=\"" + num(kMapH) + "\" fill=\"url(#ground)\"/>";

  std::vector<P> samples;
  const std::string road = roadPath(&samples);
  // Tells whether something of radius r fits around x, y. It must stay r + 26 from each road
  // sample; the road's half width is 15, which leaves a margin of about 11. A small item thus
  // needs 38 points and a large one 60. Points within 10 of the left or right edge are refused
  // too.
  auto clear = [&](double x, double y, double r) {
    for (const P& p : samples)
      if (std::hypot(p.x - x, p.y - y) < r + 26) return false;
    return x > 10 && x < kW - 10;
  };
  // A fixed seed, started afresh in each call, is what keeps the four calls alike. Adding or
  // removing a draw shifts everything placed after it.
  Dice dice{2024};
  // Sea along the summer shore, on the right of level 2's upper half and the left of its lower.
  const double summerTop = kMapH - 2 * kLevelH, summerBottom = kMapH - kLevelH;
  s += fmt("<path d=\"M480,%s Q430,%s 456,%s Q480,%s 470,%s L480,%s Z\" fill=\"#5cc0e8\" stroke=\"%s\" stroke-width=\"2.5\"/>",
           num(summerTop + 120).c_str(), num(summerTop + 200).c_str(), num(summerTop + 300).c_str(),
           num(summerTop + 380).c_str(), num(summerTop + 430).c_str(), num(summerTop + 430).c_str(), css(ink).c_str());
  s += fmt("<path d=\"M0,%s Q34,%s 16,%s Q-6,%s 0,%s Z\" fill=\"#5cc0e8\" stroke=\"%s\" stroke-width=\"2.5\"/>",
           num(summerBottom - 520).c_str(), num(summerBottom - 460).c_str(), num(summerBottom - 400).c_str(),
           num(summerBottom - 350).c_str(), num(summerBottom - 300).c_str(), css(ink).c_str());

  // Scenery, kept off the road.
  for (int level = 0; level < 4; ++level) {
    const double top = kMapH - (level + 1) * kLevelH;
    int placed = 0;
    // Stops at 34 items, or after 400 tries where the road leaves too little room for them.
    for (int tries = 0; tries < 400 && placed < 34; ++tries) {
      double x = dice.next() * kW, y = top + 30 + dice.next() * (kLevelH - 40);
      // One number picks both the radius and, in the switch below, the kind of item. 0.45 divides
      // large from small in every level, so a changed limit there must be changed in the radius as
      // well.
      double pick = dice.next();
      double r = pick < 0.45 ? 34 : 12;
      if (!clear(x, y, r)) continue;
      ++placed;
      switch (level) {
        case 0:
          // The tested circle is centred on x, y, so the foot goes 30 lower and the tree stands
          // around that centre. The try number as seed gives trees of the same level different
          // dots.
          s += pick < 0.45 ? roundTree(x, y + 30, 70, {252, 196, 214}, {255, 236, 242}, unsigned(tries))
                           : ui::flower(x, y, 8 + dice.next() * 4, placed % 2 ? white : Rgb{255, 200, 214}, {250, 200, 80});
          break;
        case 1:
          // The limits are read in order: 0.2 gives a palm, 0.3 an umbrella, 0.6 a
          // starfish-coloured star. placed already counts the current item and switches the
          // umbrella colour between odd and even.
          s += pick < 0.25   ? palm(x, y + 30, 70)
               : pick < 0.45 ? umbrella(x, y + 24, 56, placed % 2 ? Rgb{240, 100, 110} : Rgb{90, 170, 230}, white)
                             : ui::star(x, y, 8, {250, 160, 140}, dice.next() * 70);
          break;
        case 2:
          // Crowns alternate between two oranges. In the small leaves every third item is yellow,
          // the others orange.
          s += pick < 0.45 ? roundTree(x, y + 30, 70, placed % 2 ? Rgb{236, 118, 62} : Rgb{226, 86, 62}, {250, 196, 80},
                                       unsigned(tries))
                           : fmt("<path transform=\"translate(%s %s) rotate(%d)\" d=\"M0,-8 C6,-5 6,5 0,8 C-6,5 -6,-5 0,-8 Z\" "
                                 "fill=\"%s\" stroke=\"%s\" stroke-width=\"1.2\"/>",
                                 num(x).c_str(), num(y).c_str(), int(dice.next() * 180),
                                 placed % 3 ? "#e8703c" : "#f4b840", css(ink).c_str());
          break;
        default:
          // Level 3 splits the large items three ways: 0.2 is a pine, 0.35 a snowman and 0.4 a
          // cottage; from 0.45 on it is a spot of snow.
          s += pick < 0.3    ? pine(x, y + 30, 66, true)
               : pick < 0.38 ? snowman(x, y + 26, 52)
               : pick < 0.45 ? cottage(x, y + 24, 52)
                             : fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#ffffff\" opacity=\"0.85\"/>", num(x).c_str(),
                                   num(y).c_str(), num(2 + dice.next() * 3).c_str());
          break;
      }
    }
  }
  // Winter sky at the very top: stars over the snow.
  for (int i = 0; i < 40; ++i)
    s += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#fff6c8\" opacity=\"0.9\"/>", num(dice.next() * kW).c_str(),
             num(dice.next() * 180).c_str(), num(0.8 + dice.next() * 1.5).c_str());

  // The road: ink edge, sand, dashed middle.
  s += fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"30\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
           road.c_str(), css(ink).c_str());
  // The sand is 25 wide over the 30 of the ink stroke, which leaves an edge of 2.5 on each side.
  s += fmt("<path d=\"%s\" fill=\"none\" stroke=\"#f7e2b6\" stroke-width=\"25\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
           road.c_str());
  s += fmt("<path d=\"%s\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"3\" stroke-dasharray=\"8 12\" opacity=\"0.8\"/>",
           road.c_str());
  return s;
}

}  // namespace

// Adds one picture per level. The drawing is done later, when a worker calls the function, so
// level is captured by value; the loop variable is gone by then.
void addMapPictures(AssetList& list) {
  for (int level = 0; level < 4; ++level) {
    list.push_back(pictureAsset(fmt("back/Select/Back%d.png", level), [level] {
      Svg svg(kW, kLevelH);
      const double top = kMapH - (level + 1) * kLevelH;
      // Shifts the whole map up until this level's top edge is at 0, and the 480 x 848 picture
      // then shows just that quarter. Level 0 moves by -2544, level 3 not at all.
      svg.add("<g transform=\"translate(0 " + num(-top) + ")\">" + mapDrawing() + "</g>");
      return svg;
    }, 10));
  }
}

}  // namespace assetgen
