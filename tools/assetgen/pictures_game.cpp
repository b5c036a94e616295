// Pictures of the game screen: cells, hint mark, backgrounds, buttons, clear panel and windows.
#include <cmath>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/ui.h"

namespace assetgen {
namespace {

using namespace palette;

// The outline is 20 units tall around the origin, so size is the leaf's height before turning: 12
// gives a scale of 0.6. SVG applies the transform list from the right, so the leaf is scaled,
// turned about its own middle and then moved to x, y. The stroke shrinks with it, 1.2 becoming
// 0.72.
std::string leaf(double x, double y, double size, Rgb fill, double rotation) {
  return fmt("<path transform=\"translate(%s %s) rotate(%s) scale(%s)\" d=\"M0,-10 C7,-6 7,6 0,10 C-7,6 -7,-6 0,-10 Z\" "
             "fill=\"%s\" stroke=\"%s\" stroke-width=\"1.2\"/>",
             num(x).c_str(), num(y).c_str(), num(rotation).c_str(), num(size / 20).c_str(), css(fill).c_str(),
             css(ink).c_str());
}

std::string snowflake(double x, double y, double r, double opacity) {
  return fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#ffffff\" opacity=\"%s\"/>", num(x).c_str(), num(y).c_str(),
             num(r).c_str(), num(opacity).c_str());
}

// A closed silhouette that fills everything from a wavy top edge down to h, so overlapping hills
// must be added from the farthest to the nearest. The joints swing up to amp either side of y and
// each control point lies amp above the end of its segment, so no crest rises above y - 2 * amp.
// With y 900, amp 16 and phase 0.3 the first joint is at about 904.7.
std::string hills(double y, double amp, double phase, Rgb fill, double w = 480, double h = 1120) {
  std::string d = "M0," + num(h) + " L0," + num(y);
  // Nine segments of w / 8 are drawn, so for a width of 480 the last one ends at 540. The slanted
  // line back to (480, 1120) then lies outside the canvas.
  for (int i = 0; i <= 8; ++i) {
    double x0 = w * i / 8, x1 = w * (i + 1) / 8;
    double yy = y + amp * std::sin(phase + i * 1.3);
    d += " Q" + num((x0 + x1) / 2) + "," + num(yy - amp) + " " + num(x1) + "," + num(yy);
  }
  d += " L" + num(w) + "," + num(h) + " Z";
  return fmt("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2\"/>", d.c_str(), css(fill).c_str(),
             css(ink).c_str());
}

// x, y is the foot of the trunk, and the shapes grow upwards from it in negative y. They are laid
// out for size 100, where the crown is roughly 100 wide, and scaled as one group, strokes
// included.
std::string tree(double x, double y, double size, Rgb crown, Rgb dots) {
  double k = size / 100;
  std::string s = fmt("<g transform=\"translate(%s %s) scale(%s)\">", num(x).c_str(), num(y).c_str(), num(k).c_str());
  s += fmt("<path d=\"M-8,0 L-6,-60 L6,-60 L8,0 Z\" fill=\"#a4744a\" stroke=\"%s\" stroke-width=\"3\"/>", css(ink).c_str());
  s += fmt("<path d=\"M-50,-70 C-62,-110 -30,-140 0,-132 C30,-140 62,-110 50,-70 C44,-50 -44,-50 -50,-70 Z\" fill=\"%s\" "
           "stroke=\"%s\" stroke-width=\"3\"/>",
           css(crown).c_str(), css(ink).c_str());
  // Seeded from the position, for example 50 * 31 + 300 = 1850 for a tree at (50, 300). Trees at
  // different places get different seeds, and the dots take no numbers from the dice of the
  // background being drawn.
  Dice dice{unsigned(x * 31 + y)};
  for (int i = 0; i < 9; ++i)
    s += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/>", num(-36 + dice.next() * 72).c_str(),
             num(-120 + dice.next() * 56).c_str(), num(4 + dice.next() * 4).c_str(), css(dots).c_str());
  s += "</g>";
  return s;
}

// x is the middle of the house and y its foot. Walls and roof follow w: 80 gives walls 60 high and
// a roof tip 40 above them. The roof's overhang of 8 stays fixed in pixels.
std::string house(double x, double y, double w, Rgb wall, Rgb roof) {
  double h = w * 0.75;
  std::string s;
  s += fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2\"/>",
           num(x - w / 2).c_str(), num(y - h).c_str(), num(w).c_str(), num(h).c_str(), css(wall).c_str(), css(ink).c_str());
  // The roof comes before its snow, which is set 2 inside the eaves and 1 below the tip so that
  // the ink outline stays visible around it.
  s += fmt("<path d=\"M%s,%s L%s,%s L%s,%s Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2\" stroke-linejoin=\"round\"/>",
           num(x - w / 2 - 8).c_str(), num(y - h).c_str(), num(x).c_str(), num(y - h - w * 0.5).c_str(),
           num(x + w / 2 + 8).c_str(), num(y - h).c_str(), css(roof).c_str(), css(ink).c_str());
  // Snow on the roof and warm windows.
  s += fmt("<path d=\"M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z\" fill=\"#ffffff\"/>", num(x - w / 2 - 6).c_str(),
           num(y - h - 2).c_str(), num(x).c_str(), num(y - h - w * 0.5 + 1).c_str(), num(x + w / 2 + 6).c_str(),
           num(y - h - 2).c_str(), num(x).c_str(), num(y - h - w * 0.18).c_str(), num(x - w / 2 - 6).c_str(),
           num(y - h - 2).c_str());
  // The left window ends at 0.3 - 0.22 = 0.08 of w before the middle and the right one starts 0.08
  // of w after it, so the pair stays centred at any width.
  s += ui::roundRect(x - w * 0.3, y - h * 0.72, w * 0.22, w * 0.22, 2,
                     fmt("fill=\"#ffd36a\" stroke=\"%s\" stroke-width=\"1.5\"", css(ink).c_str()));
  s += ui::roundRect(x + w * 0.08, y - h * 0.72, w * 0.22, w * 0.22, 2,
                     fmt("fill=\"#ffd36a\" stroke=\"%s\" stroke-width=\"1.5\"", css(ink).c_str()));
  return s;
}

// The play band behind the grid: a light paper wash that calms the scenery where the pieces lie.
std::string playBand(int level) {
  std::string s;
  // Winter's night sky takes a cool frosted wash; the other seasons a paper one.
  Rgb wash = level == 4 ? Rgb{214, 226, 252} : paper;
  // The band runs from -10 to 490, so its straight sides fall outside the 480 canvas and the wash
  // reaches both edges. The outline repeats the same rectangle because it has its own opacity;
  // move or resize both together.
  s += fmt("<rect x=\"-10\" y=\"290\" width=\"500\" height=\"582\" rx=\"26\" fill=\"%s\" opacity=\"%s\"/>",
           css(wash).c_str(), level == 4 ? "0.42" : "0.5");
  s += fmt("<rect x=\"-10\" y=\"290\" width=\"500\" height=\"582\" rx=\"26\" fill=\"none\" stroke=\"%s\" "
           "stroke-width=\"2\" opacity=\"0.35\"/>",
           css(ink).c_str());
  // The dashed lines lie 8 inside the band: 290 + 8 = 298 and 290 + 582 - 8 = 864. They are fixed
  // numbers and do not follow a change of the rectangle.
  s += fmt("<path d=\"M0,298 L480,298 M0,864 L480,864\" stroke=\"%s\" stroke-width=\"1.4\" stroke-dasharray=\"6 6\" "
           "opacity=\"0.3\"/>",
           css(ink).c_str());
  return s;
}

// Layers are added from back to front: sky, distant things, hills, foreground, then the play band.
// The four scenes share the gradient id sky, which works because one call builds one scene in its
// own Svg.
Svg stageBackground(int level) {
  Svg svg(480, 1120);
  // One stream of numbers serves the whole scene, seeded with 977, 1954, 2931 or 3908 for levels 1
  // to 4. Adding or removing a draw shifts everything scattered after it in that scene.
  Dice dice{unsigned(level * 977)};
  switch (level) {
    case 1: {  // spring meadow
      svg.def(linear("sky", {170, 222, 246}, {236, 248, 232}));
      svg.add("<rect width=\"480\" height=\"1120\" fill=\"url(#sky)\"/>");
      svg.add(ui::cloud(90, 120, 120, white, 0.9) + ui::cloud(380, 200, 150, white, 0.85) + ui::cloud(250, 60, 90, white, 0.8));
      svg.add(tree(50, 300, 120, {250, 196, 212}, {255, 236, 242}) + tree(440, 290, 100, {246, 180, 200}, {255, 236, 242}));
      // The hills at 900 come first. Both silhouettes fill down to the bottom edge, so in the
      // other order the far hills would hide the near ones.
      svg.add(hills(900, 16, 0.3, {170, 216, 120}) + hills(960, 12, 1.7, {140, 200, 100}));
      // Every third flower, starting with the first, is pink: 9 of the 26, the rest white.
      for (int i = 0; i < 26; ++i)
        svg.add(ui::flower(dice.next() * 480, 980 + dice.next() * 130, 6 + dice.next() * 4,
                           i % 3 ? Rgb{255, 255, 255} : Rgb{255, 206, 220}, {250, 200, 80}));
      for (int i = 0; i < 24; ++i)
        svg.add(fmt("<ellipse cx=\"%s\" cy=\"%s\" rx=\"4\" ry=\"2.4\" fill=\"#f9c3d2\" transform=\"rotate(%d %s %s)\"/>",
                    num(dice.next() * 480).c_str(), num(dice.next() * 1100).c_str(), int(dice.next() * 180),
                    "0", "0"));
      break;
    }
    case 2: {  // summer seaside
      svg.def(linear("sky", {96, 190, 242}, {200, 238, 250}));
      svg.add("<rect width=\"480\" height=\"1120\" fill=\"url(#sky)\"/>");
      svg.add(fmt("<circle cx=\"400\" cy=\"120\" r=\"46\" fill=\"#ffe27a\" stroke=\"%s\" stroke-width=\"2\"/>", css(ink).c_str()));
      svg.add(ui::cloud(110, 160, 140, white, 0.95) + ui::cloud(300, 250, 100, white, 0.85));
      svg.add(fmt("<rect x=\"0\" y=\"880\" width=\"480\" height=\"240\" fill=\"#4fb3e0\" stroke=\"%s\" stroke-width=\"2\"/>",
                  css(ink).c_str()));
      // The middle row is shifted by 30 against a step of 64, so its waves fall in the gaps of the
      // others: row 0 draws 10 to 30 and 74 to 94, row 1 draws 40 to 60.
      for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 8; ++i)
          svg.add(fmt("<path d=\"M%d,%d q10,-8 20,0\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"2.4\" "
                      "stroke-linecap=\"round\" opacity=\"0.8\"/>",
                      i * 64 + (row % 2) * 30 + 10, 905 + row * 26));
      // The sand covers the lower part of the sea, which reaches down to 1120. Its crest cannot
      // rise above 1000 - 2 * 10 = 980, so the last row of waves at 957 stays clear of it.
      svg.add(hills(1000, 10, 0.8, {250, 226, 170}));
      for (int i = 0; i < 8; ++i)
        svg.add(ui::star(30 + dice.next() * 420, 1040 + dice.next() * 60, 7, {250, 170, 150}, dice.next() * 60));
      // Each stroke pair starts from its own slot, 120 apart, and is only then shifted at random,
      // which keeps the three from bunching up.
      for (int i = 0; i < 3; ++i)
        svg.add(fmt("<path d=\"M%s,%s q7,-7 14,0 q7,-7 14,0\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\" "
                    "stroke-linecap=\"round\"/>",
                    num(60 + i * 120 + dice.next() * 40).c_str(), num(60 + dice.next() * 200).c_str(), css(ink).c_str()));
      break;
    }
    case 3: {  // autumn wood
      svg.def(linear("sky", {252, 214, 160}, {255, 240, 214}));
      svg.add("<rect width=\"480\" height=\"1120\" fill=\"url(#sky)\"/>");
      svg.add(ui::cloud(120, 110, 120, {255, 248, 236}, 0.9) + ui::cloud(370, 190, 130, {255, 248, 236}, 0.8));
      svg.add(tree(60, 290, 130, {236, 118, 62}, {250, 190, 80}) + tree(430, 300, 110, {222, 88, 60}, {246, 160, 70}));
      svg.add(hills(910, 14, 2.1, {214, 160, 90}) + hills(970, 12, 0.4, {196, 130, 74}));
      for (int i = 0; i < 30; ++i) {
        // The colour follows the index and not the dice, so the 30 leaves split evenly into ten of
        // each colour.
        Rgb c = i % 3 == 0 ? Rgb{230, 90, 60} : i % 3 == 1 ? Rgb{246, 160, 60} : Rgb{250, 200, 80};
        svg.add(leaf(dice.next() * 480, dice.next() * 1100, 12 + dice.next() * 6, c, dice.next() * 360));
      }
      for (int i = 0; i < 4; ++i) {
        // The position is drawn once and kept, as stem and cap must share it. The stem starts 4
        // above y and the cap is painted over it with its base at y, hiding the join.
        double x = 40 + i * 120 + dice.next() * 40, y = 1030 + dice.next() * 50;
        svg.add(fmt("<rect x=\"%s\" y=\"%s\" width=\"8\" height=\"14\" rx=\"3\" fill=\"#fff4e0\" stroke=\"%s\" stroke-width=\"1.5\"/>",
                    num(x - 4).c_str(), num(y - 4).c_str(), css(ink).c_str()));
        svg.add(fmt("<path d=\"M%s,%s Q%s,%s %s,%s Z\" fill=\"#e0503c\" stroke=\"%s\" stroke-width=\"1.5\"/>",
                    num(x - 12).c_str(), num(y).c_str(), num(x).c_str(), num(y - 22).c_str(), num(x + 12).c_str(),
                    num(y).c_str(), css(ink).c_str()));
      }
      break;
    }
    // Any level other than 1 to 3 gets this scene, while playBand picks the cool wash by testing
    // for 4 itself. A change in the numbering has to be made in both places.
    default: {  // winter night
      svg.def(linear("sky", {30, 44, 96}, {70, 96, 160}));
      svg.add("<rect width=\"480\" height=\"1120\" fill=\"url(#sky)\"/>");
      // The stars come before the moon so that its disc covers those behind it. Their y is scaled
      // to 860, above the snow hills that start at 920.
      for (int i = 0; i < 60; ++i)
        svg.add(fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#fff6c8\" opacity=\"%s\"/>", num(dice.next() * 480).c_str(),
                    num(dice.next() * 860).c_str(), num(0.8 + dice.next() * 1.4).c_str(), num(0.5 + dice.next() * 0.5).c_str()));
      // The crescent is a full disc with a second circle in the sky gradient laid over it, 16 to
      // the right and 12 up.
      svg.add(fmt("<circle cx=\"96\" cy=\"130\" r=\"38\" fill=\"#fff2b8\" stroke=\"%s\" stroke-width=\"2\"/>"
                  "<circle cx=\"112\" cy=\"118\" r=\"34\" fill=\"url(#sky)\"/>",
                  css(ink).c_str()));
      // A snow-laden fir at the right edge: the stage caption and number are ink, and on every
      // screen height they fall somewhere on its snow.
      for (int i = 0; i < 5; ++i) {
        // Tiers are 124 tall and 78 apart, so each overlaps the one before by 46 and is painted
        // over it. The first runs from -70 to 54, its tip above the canvas, and the last from 242
        // to 366. The trunk line is at x 470, so most of the right half is cut off by the edge at
        // 480.
        const double top = -70 + i * 78, bottom = top + 124;
        svg.add(fmt("<path d=\"M470,%s L330,%s Q470,%s 610,%s Z\" fill=\"#2f6b5c\" stroke=\"%s\" stroke-width=\"3\" "
                    "stroke-linejoin=\"round\"/>",
                    num(top).c_str(), num(bottom).c_str(), num(bottom + 18).c_str(), num(bottom).c_str(), css(ink).c_str()));
        // The snow starts at 342 where the green starts at 330, leaving a green rim on the left.
        // The joints of its hem lie above bottom and the control points below it, which gives the
        // scalloped edge.
        svg.add(fmt("<path d=\"M470,%s L342,%s Q360,%s 380,%s Q400,%s 420,%s Q440,%s 460,%s Q480,%s 500,%s L600,%s Z\" "
                    "fill=\"#f4f7ff\"/>",
                    num(top + 6).c_str(), num(bottom - 8).c_str(), num(bottom + 6).c_str(), num(bottom - 6).c_str(),
                    num(bottom + 8).c_str(), num(bottom - 4).c_str(), num(bottom + 10).c_str(), num(bottom - 4).c_str(),
                    num(bottom + 8).c_str(), num(bottom - 6).c_str(), num(bottom - 8).c_str()));
      }
      svg.add(hills(920, 14, 1.1, {236, 242, 252}));
      // The houses go between the two snow hills, standing on the far one. The near hill cannot
      // crest above 1030 - 2 * 10 = 1010, the foot of the lower house, so it leaves their walls
      // uncovered.
      svg.add(house(120, 1010, 70, {196, 140, 100}, {170, 70, 70}) + house(330, 1000, 80, {220, 176, 120}, {90, 110, 170}));
      svg.add(hills(1030, 10, 2.6, {248, 250, 255}));
      // The flakes come last in the scene so that they fall in front of the houses and hills as
      // well as the sky.
      for (int i = 0; i < 70; ++i)
        svg.add(snowflake(dice.next() * 480, dice.next() * 1120, 1.5 + dice.next() * 2.5, 0.5 + dice.next() * 0.4));
      break;
    }
  }
  // The band has to follow the scenery, since it fades whatever was added before it.
  svg.add(playBand(level));
  return svg;
}

Svg clearPanel() {
  // Dims the finished board; the clear buttons and the rectangle ad sit on it.
  Svg svg(480, 1120);
  svg.def(linear("dim", {70, 46, 20}, {40, 26, 10}));
  svg.add("<rect width=\"480\" height=\"1120\" fill=\"url(#dim)\" opacity=\"0.6\"/>");
  // A fixed seed, separate from those of the stage backgrounds, so changes to their scatter leave
  // this picture alone.
  Dice dice{4242};
  for (int i = 0; i < 34; ++i) {
    // The position is drawn before the branch, x first, and then used by either shape. Odd turns
    // give a faint paw and even turns a small star, 17 of each.
    double x = dice.next() * 480, y = dice.next() * 1120;
    if (i % 2)
      svg.add(ui::paw(x, y, 16 + dice.next() * 10, paper, dice.next() * 90 - 45, 0.12));
    else
      svg.add(ui::star(x, y, 4 + dice.next() * 5, {255, 230, 140}, dice.next() * 70, false) + "");
  }
  return svg;
}

Svg stageClearBanner() {
  Svg svg(440, 250);
  // Rays and a round badge behind the words.
  std::string rays;
  // Sixteen steps of 22.5 degrees make the full circle, and each ray fills 11 of them: the second
  // runs from 22.5 to 33.5. The tips lie on a 230 by 130 ellipse, beyond the 216 by 120 clip oval,
  // so the oval trims them all and their straight outer edges stay hidden.
  for (int i = 0; i < 16; ++i) {
    double a0 = (i * 22.5) * M_PI / 180, a1 = (i * 22.5 + 11) * M_PI / 180;
    rays += fmt("<path d=\"M220,125 L%s,%s L%s,%s Z\" fill=\"#ffe38a\" opacity=\"0.8\"/>", num(220 + 230 * std::cos(a0)).c_str(),
                num(125 + 130 * std::sin(a0)).c_str(), num(220 + 230 * std::cos(a1)).c_str(),
                num(125 + 130 * std::sin(a1)).c_str());
  }
  svg.def("<clipPath id=\"oval\"><ellipse cx=\"220\" cy=\"125\" rx=\"216\" ry=\"120\"/></clipPath>");
  svg.add("<g clip-path=\"url(#oval)\">" + rays + "</g>");
  // Ribbon with the small word on top, the big word below it.
  const std::string inkCss = css(palette::ink);
  // The tails are painted first. They reach in to 116 and 324 while the ribbon spans 106 to 334,
  // so it covers 10 of each tail and hides the joins.
  svg.add(fmt("<path d=\"M84,38 L116,30 L116,76 L84,84 L98,60 Z M356,38 L324,30 L324,76 L356,84 L342,60 Z\" "
              "fill=\"#d9486e\" stroke=\"%s\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>",
              inkCss.c_str()));
  svg.add(fmt("<path d=\"M106,22 Q220,4 334,22 L334,70 Q220,52 106,70 Z\" fill=\"#f0668e\" stroke=\"%s\" "
              "stroke-width=\"3\" stroke-linejoin=\"round\"/>",
              inkCss.c_str()));
  svg.add(text("ステージ", 220, 39, 28, white, 2.6));
  // The big word: ink, white and golden layers.
  svg.add(text("クリア！", 220, 136, 80, ink, 7));
  // The word is set three times at one place with a thinner outline each time, 7, 4.5 and then 1,
  // so that the earlier layers remain as rims. The order cannot be changed.
  svg.add(text("クリア！", 220, 136, 80, white, 4.5, white));
  svg.def(linear("gold", {255, 214, 80}, {246, 140, 40}, 0.3, 0.7));
  // The fill is a gradient, so this layer is written out as an element. SVG places text by its
  // baseline: 136 + 80 * 0.36 = 164.8 brings the gold over the two layers that text() was given at
  // 136. A new size or position must be carried over to all three.
  svg.add(fmt("<text x=\"220\" y=\"%s\" font-family=\"MotoyaLMaru\" font-size=\"80\" text-anchor=\"middle\" "
              "fill=\"url(#gold)\" stroke=\"url(#gold)\" stroke-width=\"1\">クリア！</text>",
              num(136 + 80 * 0.36).c_str()));
  svg.add(ui::star(40, 50, 16, {255, 220, 90}, 10) + ui::star(402, 44, 13, {255, 220, 90}, -8) +
          ui::star(392, 228, 9, {255, 240, 160}, 0) + ui::heart(54, 226, 18, {250, 130, 160}));
  // Two cats cheering at the bottom.
  std::string defs;
  // Both cats collect their definitions in defs, so it is handed to the Svg after the calls. The
  // ids c1 and c2 must differ because both cats live in one picture.
  svg.add(art::cat(0, false, 136, 196, 26, "c1", defs) + art::cat(3, false, 256, 190, 26, "c2", defs));
  svg.def(defs);
  return svg;
}

// The rim runs from 1 to 46 and its stroke adds 0.75 outside, so it spans 0.25 to 46.75 and is not
// cut by the 47 canvas.
Svg masu() {
  Svg svg(47, 47);
  svg.add(ui::roundRect(1, 1, 45, 45, 7, "fill=\"#ecd2a6\" stroke=\"#c9a578\" stroke-width=\"1.5\""));
  svg.add(ui::roundRect(4.5, 4.5, 38, 38, 5, "fill=\"#f6e4c2\""));
  svg.add(ui::roundRect(4.5, 4.5, 38, 38, 5, "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1.2\" opacity=\"0.7\""));
  svg.add(ui::paw(23.5, 24, 16, {234, 206, 162}, 0, 0.8));
  return svg;
}

// Same 47 by 47 size as masu(), so the mark fits over a cell. The half-clear white plate lets the
// cell show through, and the white paw of 36 under the pink one of 30 leaves a pale halo.
Svg hintMark() {
  Svg svg(47, 47);
  svg.add(ui::roundRect(3, 3, 41, 41, 9, "fill=\"#ffffff\" opacity=\"0.5\""));
  svg.add(ui::paw(23.5, 24.5, 36, white));
  svg.add(fmt("<g>%s</g>", ui::paw(23.5, 24.5, 30, {232, 70, 122}).c_str()));
  svg.add(ui::roundRect(3, 3, 41, 41, 9, "fill=\"none\" stroke=\"#e8467a\" stroke-width=\"2.6\" stroke-dasharray=\"5 3.4\""));
  return svg;
}

Svg mask() {
  Svg svg(480, 1120);
  svg.add(fmt("<rect width=\"480\" height=\"1120\" fill=\"%s\" opacity=\"0.5\"/>", css(ink).c_str()));
  return svg;
}

Svg newBadge() {
  Svg svg(64, 34);
  // A radius of 15.5 is half of the height 31, which turns the rectangle into a pill. With half
  // the stroke outside it spans 0.5 to 63.5 across and fits the 64 canvas.
  svg.add(ui::roundRect(1.5, 1.5, 61, 31, 15.5,
                        fmt("fill=\"#ec5a86\" stroke=\"%s\" stroke-width=\"2\"", css(ink).c_str())));
  svg.add(ui::roundRect(8, 4.5, 48, 8, 4, "fill=\"#ffffff\" opacity=\"0.35\""));
  svg.add(text("新作", 32, 17.5, 19, white, 1.6));
  return svg;
}

std::string catIcon(double size) {
  // A round cat face for button icons, centred on the origin.
  double k = size / 40;
  // The local string hides the palette colour of the same name, already within its own
  // initializer, so the palette:: prefix is needed here.
  std::string ink = css(palette::ink);
  return fmt("<g transform=\"scale(%s)\">"
             "<path d=\"M-17,-4 L-15,-20 L-5,-13 Q0,-15 5,-13 L15,-20 L17,-4 Q18,16 0,16 Q-18,16 -17,-4 Z\" fill=\"#ffd9a8\" "
             "stroke=\"%s\" stroke-width=\"2.4\" stroke-linejoin=\"round\"/>"
             "<ellipse cx=\"-6.5\" cy=\"0\" rx=\"2.4\" ry=\"3.2\" fill=\"%s\"/><ellipse cx=\"6.5\" cy=\"0\" rx=\"2.4\" ry=\"3.2\" "
             "fill=\"%s\"/><path d=\"M-3,6 Q-1.5,8.5 0,6 Q1.5,8.5 3,6\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.4\"/>"
             "<ellipse cx=\"-11\" cy=\"6\" rx=\"3\" ry=\"2\" fill=\"#f598aa\"/><ellipse cx=\"11\" cy=\"6\" rx=\"3\" ry=\"2\" "
             "fill=\"#f598aa\"/></g>",
             num(k).c_str(), ink.c_str(), ink.c_str(), ink.c_str(), ink.c_str());
}

Svg promoPicture() {
  Svg svg(600, 315);
  svg.def(linear("bg", {255, 236, 200}, {255, 214, 170}));
  svg.add("<rect width=\"600\" height=\"315\" fill=\"url(#bg)\"/>");
  Dice dice{99};
  for (int i = 0; i < 20; ++i)
    svg.add(ui::paw(dice.next() * 600, dice.next() * 315, 18 + dice.next() * 12, {240, 180, 130}, dice.next() * 80 - 40, 0.45));
  svg.add(text("ころころパネル", 300, 70, 58, ink, 6));
  svg.add(text("ころころパネル", 300, 70, 58, {255, 160, 60}, 3.2, white));
  svg.add(text("にゃんこで かわいく 脳トレ！", 300, 128, 26, ink));
  std::string defs;
  // The four cats need ids of their own within this picture. The last one starts at 214, one cell
  // of 44 lower than the others at 170.
  svg.add(art::cat(4, false, 70, 170, 44, "p1", defs) + art::cat(6, false, 190, 170, 44, "p2", defs) +
          art::cat(9, false, 350, 170, 44, "p3", defs) + art::cat(0, false, 470, 214, 44, "p4", defs));
  svg.def(defs);
  return svg;
}

}  // namespace

// Adds an entry for each picture, giving its output path and the function that draws it. Pushed
// versions have paths of their own, spelled out in full because their endings vary between _Push,
// _Mask and _p.
void addGamePictures(AssetList& list) {
  addButtonPair(list, "back/Button_Title.png", "back/Button_Title_Push.png", 104, 48, "タイトル", kButtonOrange, 19);
  addButtonPair(list, "back/Button_Retry.png", "back/Button_Retry_Push.png", 104, 48, "リトライ", kButtonGreen, 19);
  addButtonPair(list, "back/Button_Hint.png", "back/Button_Hint_Push.png", 104, 48, "ヒント", kButtonBlue, 20);
  list.push_back(pictureAsset("back/Game/Masu.png", masu));
  list.push_back(pictureAsset("back/Game/hint.png", hintMark));
  // The lambda supplies the level that stageBackground needs and captures it by value, so it keeps
  // its own number after the loop has moved on. The files become Stage1.png to Stage4.png.
  for (int level = 1; level <= 4; ++level)
    list.push_back(pictureAsset(fmt("back/Game/Background/Stage%d.png", level), [level] { return stageBackground(level); }, 8));
  list.push_back(pictureAsset("back/StageClear/StageClear.png", stageClearBanner, 3));
  list.push_back(pictureAsset("back/StageClear/Back_Stageclear.png", clearPanel, 6));
  addButtonPair(list, "back/StageClear/Button_Stop.png", "back/StageClear/Button_Stop_Push.png", 140, 64, "やめる",
                kButtonGrey, 26);
  addButtonPair(list, "back/StageClear/Button_Twitter.png", "back/StageClear/Button_Twitter_Push.png", 140, 64, "シェア",
                kButtonBlue, 26);
  addButtonPair(list, "back/StageClear/Button_Next.png", "back/StageClear/Button_Next_Push.png", 140, 64, "つぎへ",
                kButtonOrange, 28);

  // Hint window: the help button 55 above the middle, the reveal button 100 below it, the close
  // button 60 above the bottom edge.
  list.push_back(pictureAsset("back/DougaWindow/Hint_Win.png", [] {
    Svg svg(400, 380);
    ui::window(svg, "ヒント");
    svg.add(text("こまったときは ここから", 200, 98, 17, ink));
    return svg;
  }));
  addButtonPair(list, "back/DougaWindow/HintHelp.png", "back/DougaWindow/HintHelp_Mask.png", 280, 60, "ともだちにきく",
                kButtonBlue, 22);
  addButtonPair(list, "back/DougaWindow/Douga2.png", "back/DougaWindow/Douga2_Push.png", 280, 60, "ヒントをみる",
                kButtonOrange, 23);
  addButtonPair(list, "back/DougaWindow/Close.png", "back/DougaWindow/Close_Mask.png", 200, 52, "とじる", kButtonGrey, 22);
  // Just the frame and its title are painted. The buttons are separate pictures, so that their
  // pushed versions can be swapped in without redrawing the window.
  list.push_back(pictureAsset("back/DougaWindow/Hintmiru_Win.png", [] {
    Svg svg(400, 320);
    ui::window(svg, "ヒントをみますか？", 28);
    return svg;
  }));
  addButtonPair(list, "back/DougaWindow/Bmiru.png", "back/DougaWindow/Bmiru_p.png", 220, 60, "みる", kButtonOrange, 26);
  addButtonPair(list, "back/DougaWindow/Bminai.png", "back/DougaWindow/Bminai_p.png", 220, 56, "みない", kButtonGrey, 24);

  list.push_back(pictureAsset("back/Review/Review_Window.png", [] {
    Svg svg(420, 320);
    ui::window(svg, "レビューのおねがい", 27);
    // The text is centred at 210, half of the window's width of 420. The centre is a plain number
    // and has to follow if the width changes.
    svg.add(ui::lines("レビューで おうえんしてくれたら\nヒントが みられるよ！", 210, 98, 18, 25, ink));
    return svg;
  }));
  addButtonPair(list, "back/Review/Review_Kondo.png", "back/Review/Review_Kondo_Push.png", 240, 56, "こんどにする",
                kButtonGrey, 22);
  // The cat face is drawn at size 40, which is scale 1, and goes to the button as a fragment
  // around the origin.
  addButtonPair(list, "back/Review/Review_Neko.png", "back/Review/Review_neko_Push.png", 280, 68, "レビューする",
                kButtonPink, 24, catIcon(40));

  list.push_back(pictureAsset("back/Twitter.png", promoPicture, 3));
  list.push_back(pictureAsset("back/Sinsaku.png", newBadge));
  list.push_back(pictureAsset("back/BG_Mask.png", mask, 2));
}

}  // namespace assetgen
