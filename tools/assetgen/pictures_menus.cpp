// Pictures of the title screen and the stage select screen (all but the map itself).
#include <cmath>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/ui.h"

namespace assetgen {
namespace {

using namespace palette;

// Returns a fragment around the origin, not a whole picture, so the button that takes it decides
// where it goes. The body is the same in both states; on adds two white sound waves and off an ink
// cross in the same space to its right.
std::string speaker(bool on) {
  std::string ink = css(palette::ink);
  std::string s = fmt("<path d=\"M-11,-5 L-5,-5 L3,-12 L3,12 L-5,5 L-11,5 Z\" fill=\"#ffffff\" stroke=\"%s\" "
                      "stroke-width=\"2\" stroke-linejoin=\"round\"/>",
                      ink.c_str());
  if (on) {
    s += fmt("<path d=\"M7,-6 Q11,0 7,6 M10,-10 Q17,0 10,10\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"2.6\" "
             "stroke-linecap=\"round\"/>");
  } else {
    s += fmt("<path d=\"M7,-6 L15,6 M15,-6 L7,6\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.8\" stroke-linecap=\"round\"/>",
             ink.c_str());
  }
  return s;
}

Svg titleBackground() {
  // Anchored at its bottom edge: the cats sit just above the bottom buttons, the sky goes on up
  // behind the logo for tall screens.
  Svg svg(480, 1120);
  svg.def(linear("sky", {140, 206, 244}, {255, 240, 214}));
  svg.add("<rect width=\"480\" height=\"1120\" fill=\"url(#sky)\"/>");
  const std::string ink = css(palette::ink);
  // Rainbow and clouds.
  const Rgb bands[] = {{246, 130, 120}, {250, 190, 100}, {252, 232, 120}, {150, 210, 120}, {120, 180, 230}};
  // The radii go 300, 284, 268, 252, 236. The step of 16 equals the stroke width, so the bands
  // touch without gap or overlap. Each arc is the upper half of a circle around (240, 900), and
  // the hills added later cover the feet.
  for (int i = 0; i < 5; ++i) {
    double r = 300 - i * 16;
    svg.add(fmt("<path d=\"M%s,900 A%s,%s 0 0 1 %s,900\" fill=\"none\" stroke=\"%s\" stroke-width=\"16\" opacity=\"0.55\"/>",
                num(240 - r).c_str(), num(r).c_str(), num(r).c_str(), num(240 + r).c_str(), css(bands[i]).c_str()));
  }
  svg.add(ui::cloud(70, 640, 130, white, 0.95) + ui::cloud(420, 580, 150, white, 0.95) + ui::cloud(250, 420, 110, white, 0.8) +
          ui::cloud(110, 300, 120, white, 0.8) + ui::cloud(390, 200, 100, white, 0.75));
  // Hills.
  svg.add(fmt("<path d=\"M0,900 Q120,850 240,880 Q360,910 480,860 L480,1120 L0,1120 Z\" fill=\"#a9d97a\" stroke=\"%s\" "
              "stroke-width=\"2\"/>",
              ink.c_str()));
  // The near hill is opaque down to the bottom edge and has to follow the far one. Its edge stays
  // above 972, so the flowers, which start at 975, have their centres on its green.
  svg.add(fmt("<path d=\"M0,960 Q160,930 300,955 Q400,972 480,950 L480,1120 L0,1120 Z\" fill=\"#8fcb68\" stroke=\"%s\" "
              "stroke-width=\"2\"/>",
              ink.c_str()));
  Dice dice{7};
  for (int i = 0; i < 22; ++i)
    svg.add(ui::flower(dice.next() * 480, 975 + dice.next() * 140, 6 + dice.next() * 3,
                       i % 2 ? white : Rgb{255, 200, 214}, {250, 200, 80}));
  // A row of cats lying on the hill, as pieces would.
  std::string defs;
  // Each cat has its own id, t1 to t5, because their definitions end up in one Svg. The calls
  // gather these in defs, which is why svg.def comes after the last cat. The fifth sits lower on
  // the hill and is painted over the others where they meet.
  svg.add(art::cat(4, false, 24, 860, 40, "t1", defs));
  svg.add(art::cat(6, false, 130, 892, 36, "t2", defs));
  svg.add(art::cat(3, false, 254, 880, 40, "t3", defs));
  svg.add(art::cat(0, false, 350, 862, 46, "t4", defs));
  svg.add(art::cat(1, false, 300, 956, 36, "t5", defs));
  svg.def(defs);
  svg.add(ui::heart(210, 830, 22, {250, 130, 160}) + ui::heart(440, 810, 16, {250, 160, 180}));
  return svg;
}

// Two rows of letters on one plate, both centred on x 220, the middle of the 440 canvas. Each
// letter is placed singly so that it can have its own colour and height.
Svg titleName() {
  Svg svg(440, 210);
  const Rgb letters[] = {{246, 140, 60}, {236, 98, 140}, {96, 176, 228}, {122, 192, 92}};
  // Each letter is a string and not a char, since a kana takes several bytes in UTF-8.
  const char* top[] = {"こ", "ろ", "こ", "ろ"};
  const char* bottom[] = {"パ", "ネ", "ル"};
  // Back plate: a rounded cream cloud.
  svg.add(fmt("<path d=\"M40,60 Q40,10 110,18 Q170,-2 230,16 Q300,0 350,22 Q420,20 410,80 Q440,130 400,168 Q380,206 300,196 "
              "Q220,214 140,198 Q60,206 40,160 Q4,120 40,60 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>",
              css(paper).c_str(), css(ink).c_str()));
  for (int i = 0; i < 4; ++i) {
    // The letters stand at x 88, 176, 264 and 352, and y alternates between 66 and 76 for a
    // bouncing line. The thick ink layer goes down first, and the coloured one with its thinner
    // white outline leaves it showing as a rim.
    double x = 88 + i * 88, y = 70 + (i % 2 ? 6 : -4);
    svg.add(text(top[i], x, y, 70, ink, 6));
    svg.add(text(top[i], x, y, 70, letters[i], 3, white));
  }
  for (int i = 0; i < 3; ++i) {
    double x = 130 + i * 90, y = 150 + (i % 2 ? -4 : 4);
    svg.add(text(bottom[i], x, y, 66, ink, 6));
    // The palette is entered one step later than in the top row, so this row uses colours 1, 2 and
    // 3 and does not start with the same colour as the row above.
    svg.add(text(bottom[i], x, y, 66, letters[(i + 1) % 4], 3, white));
  }
  svg.add(ui::paw(372, 176, 28, {236, 98, 140}, 20) + ui::star(36, 40, 13, {255, 214, 90}, 12) +
          ui::star(410, 36, 10, {255, 214, 90}, -10));
  return svg;
}

// The cell is inset by 1 on all sides, so tiles placed s apart keep 2 between their edges: with s
// 34, a tile at 184 covers 185 to 217 and the next starts at 219. Callers can therefore step by s
// alone.
std::string tile(double x, double y, double s) {
  return ui::roundRect(x + 1, y + 1, s - 2, s - 2, s * 0.15, "fill=\"#ecd2a6\" stroke=\"#c9a578\" stroke-width=\"1.4\"");
}

// Three panels, each 132 tall, start at 84, 228 and 372, a step of 144 that leaves 12 between
// them. The step numbers follow the same step at 100, 244 and 388. The rest of the content has its
// own fixed positions, so moving a panel means moving what it holds.
Svg howToPlay() {
  Svg svg(440, 580);
  ui::window(svg, "あそびかた", 32);
  const Rgb ink = palette::ink;
  std::string defs;
  // 1: drag.
  svg.add(ui::roundRect(30, 84, 380, 132, 16, "fill=\"#fdebd0\""));
  svg.add(art::cat(0, false, 44, 132, 34, "h1", defs));
  svg.add(fmt("<path d=\"M122,150 Q146,134 168,150\" fill=\"none\" stroke=\"%s\" stroke-width=\"4\" stroke-linecap=\"round\" "
              "stroke-dasharray=\"2 8\"/><path d=\"M164,141 L176,152 L161,157 Z\" fill=\"%s\"/>",
              css(ink).c_str(), css(ink).c_str()));
  // Two cells side by side, added before the cat that lies on them. Cat and cells share the origin
  // (184, 132) and the cell size 34; if one changes, the cat no longer lines up with the grid.
  for (int i = 0; i < 2; ++i) svg.add(tile(184 + i * 34, 132, 34));
  svg.add(art::cat(0, true, 184, 132, 34, "h1b", defs));
  svg.add(ui::lines("ねこを ドラッグして\nマスへ はこぼう", 338, 150, 14.5, 22, ink));
  svg.add(text("1", 44, 100, 18, white, 2.2));
  // 2: tap to turn.
  svg.add(ui::roundRect(30, 228, 380, 132, 16, "fill=\"#e3f1d6\""));
  svg.add(art::cat(5, false, 44, 268, 26, "h2", defs));
  svg.add(fmt("<path d=\"M140,272 A19,19 0 1 1 140,306\" fill=\"none\" stroke=\"%s\" stroke-width=\"4\" "
              "stroke-linecap=\"round\"/><path d=\"M132,298 L142,312 L148,296 Z\" fill=\"%s\"/>",
              css(ink).c_str(), css(ink).c_str()));
  // The cat is drawn at 0, 0 because the turn is about the origin. A quarter turn sends (x, y) to
  // (-y, x), so the picture extends to the left of 234 and down from 256: its point (26, 0) lands
  // on (234, 282) and (0, 26) on (208, 256).
  svg.add(fmt("<g transform=\"translate(234 256) rotate(90)\">%s</g>",
              art::cat(5, false, 0, 0, 26, "h2b", defs).c_str()));
  svg.add(ui::lines("タップすると\nくるっと まわるよ", 338, 294, 14.5, 22, ink));
  svg.add(text("2", 44, 244, 18, white, 2.2));
  // 3: fill every cell.
  svg.add(ui::roundRect(30, 372, 380, 132, 16, "fill=\"#dcecf8\""));
  // A block of three by two cells from (60, 400) to (162, 468), with the cat laid over it at the
  // same origin and cell size.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 2; ++r) svg.add(tile(60 + c * 34, 400 + r * 34, 34));
  svg.add(art::cat(9, false, 60, 400, 34, "h3", defs));
  svg.add(fmt("<path d=\"M182,436 L204,436\" stroke=\"%s\" stroke-width=\"4\" stroke-linecap=\"round\"/>"
              "<path d=\"M200,428 L212,436 L200,444 Z\" fill=\"%s\"/>",
              css(ink).c_str(), css(ink).c_str()));
  svg.add(ui::star(240, 430, 16, {255, 214, 90}, 0));
  svg.add(ui::lines("マスを ぜんぶ\nねこで うめたら\nクリア！", 338, 438, 14.5, 22, ink));
  svg.add(text("3", 44, 388, 18, white, 2.2));
  svg.def(defs);
  return svg;
}

Svg selectBackdrop() {
  Svg svg(480, 1120);
  svg.add(fmt("<rect width=\"480\" height=\"1120\" fill=\"%s\"/>", css(Rgb{252, 238, 214}).c_str()));
  // Odd rows are shifted by 42, half the step of 84, and tilt the other way, so the paws interlock
  // like bricks instead of standing in columns.
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 6; ++c)
      svg.add(ui::paw(c * 84 + (r % 2) * 42 + 20, r * 60 + 24, 20, {240, 214, 178}, (r % 2) ? 20 : -20));
  return svg;
}

Svg stagePoint(bool open) {
  // A round stepping stone: the stage number sits on its lower half, the stamp on its top.
  Svg svg(64, 64);
  Rgb face = open ? Rgb{255, 178, 70} : Rgb{198, 186, 172};
  Rgb rim = open ? Rgb{224, 120, 40} : Rgb{150, 138, 126};
  const std::string ink = css(palette::ink);
  // The rim is the same ellipse as the face but 4 lower, and it is painted first, so it shows as
  // the stone's thickness along the lower edge. With its stroke it ends at 35 + 27 + 1.2 = 63.2,
  // just inside the canvas.
  svg.add(fmt("<ellipse cx=\"32\" cy=\"35\" rx=\"29\" ry=\"27\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.4\"/>",
              css(rim).c_str(), ink.c_str()));
  svg.add(fmt("<ellipse cx=\"32\" cy=\"31\" rx=\"29\" ry=\"27\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.4\"/>",
              css(face).c_str(), ink.c_str()));
  svg.add("<ellipse cx=\"32\" cy=\"17\" rx=\"17\" ry=\"7\" fill=\"#ffffff\" opacity=\"0.4\"/>");
  // A closed point gets a padlock on top of its grey colours. The opacity is set on the group, so
  // the place where shackle and body overlap does not come out darker.
  if (!open)
    svg.add(fmt("<g opacity=\"0.55\"><rect x=\"25\" y=\"16\" width=\"14\" height=\"11\" rx=\"2\" fill=\"%s\"/>"
                "<path d=\"M28,17 L28,13 A4,4 0 0 1 36,13 L36,17\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.2\"/></g>",
                ink.c_str(), ink.c_str()));
  return svg;
}

Svg clearStamp() {
  Svg svg(47, 47);
  const Rgb red{226, 72, 82};
  // The tilt turns about (23.5, 23.5), the middle of the canvas and of both rings, so the stamp
  // stays centred. The outer ring reaches 20.5 + 1.2 = 21.7 from there and is not cut off.
  svg.add(fmt("<g transform=\"rotate(-12 23.5 23.5)\">"
              "<circle cx=\"23.5\" cy=\"23.5\" r=\"20.5\" fill=\"#ffffff\" stroke=\"%s\" stroke-width=\"2.4\"/>"
              "<circle cx=\"23.5\" cy=\"23.5\" r=\"17\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.2\"/>%s</g>",
              css(red).c_str(), css(red).c_str(), ui::paw(23.5, 24.5, 22, red).c_str()));
  return svg;
}

}  // namespace

void addMenuPictures(AssetList& list) {
  list.push_back(pictureAsset("back/Title/Title_Back.png", titleBackground, 8));
  list.push_back(pictureAsset("back/Title/Title_Name.png", titleName, 2));
  addButtonPair(list, "back/Title/Start.png", "back/Title/Start_Push.png", 200, 116, "スタート", kButtonOrange, 38);
  addButtonPair(list, "back/Title/Game.png", "back/Title/Game_Push.png", 200, 62, "ほかのゲーム", kButtonBlue, 22);
  addButtonPair(list, "back/Title/HowToPlay.png", "back/Title/How To Play_Push.png", 200, 52, "あそびかた", kButtonGreen, 22);
  addButtonPair(list, "back/Title/Twitter.png", "back/Title/Twitter_Push.png", 120, 54, "シェア", kButtonBlue, 22);
  // On and off are two states with one picture each, so they call ui::button directly instead of
  // making a pair. Both use a 120 by 54 canvas, which lets one replace the other in place.
  list.push_back(pictureAsset("back/Title/Sound_On.png", [] {
    Svg svg(120, 54);
    ui::button(svg, "ON", kButtonPink, false, 22, speaker(true));
    return svg;
  }));
  list.push_back(pictureAsset("back/Title/Sound_Off.png", [] {
    Svg svg(120, 54);
    ui::button(svg, "OFF", kButtonGrey, false, 22, speaker(false));
    return svg;
  }));
  list.push_back(pictureAsset("back/Title/GameSetumei.png", howToPlay, 3));

  list.push_back(pictureAsset("back/Select/StageBack.png", selectBackdrop, 6));
  // One function draws both states, and the lambdas fix its argument. Open and closed points
  // therefore keep the same size and outline.
  list.push_back(pictureAsset("back/Select/Point.png", [] { return stagePoint(true); }));
  list.push_back(pictureAsset("back/Select/Point_Mask2.png", [] { return stagePoint(false); }));
  // This is the round stamp. It shares its file name with the board cell in back/Game but is a
  // different picture in another folder.
  list.push_back(pictureAsset("back/Select/Masu.png", clearStamp));
  addButtonPair(list, "back/Select/TitleBack.png", "back/Select/TitleBack_Push.png", 130, 54, "タイトル", kButtonOrange, 22);
}

}  // namespace assetgen
