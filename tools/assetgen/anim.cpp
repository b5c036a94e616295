// Skeletal animation files in our armature format (engine/armature/FORMAT.md) and their pictures:
// the logo, the stage-map bear and the six confetti leaves.
#include <nlohmann/json.hpp>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/ui.h"

namespace assetgen {
namespace {

using Json = nlohmann::ordered_json;
using namespace palette;

// One-space indentation and a final newline. The ordered JSON type keeps fields in the order they
// were assigned, so reordering assignments below changes the bytes of the files.
std::vector<std::uint8_t> bytesOf(const Json& j) {
  std::string s = j.dump(1) + "\n";
  return {s.begin(), s.end()};
}

// Optional fields are written only when they differ from their defaults: a negative z and an
// opacity of 255 are left out, and the pivot is written only together with an image. bone("root",
// "", 0, 0) therefore yields just name, parent, x and y, while a z of 0 is written.
Json bone(const std::string& name, const std::string& parent, double x, double y, const std::string& image = "",
          double pivotX = 0.5, double pivotY = 0.5, int z = -1, double opacity = 255) {
  Json b;
  b["name"] = name;
  b["parent"] = parent;
  b["x"] = x;
  b["y"] = y;
  if (!image.empty()) {
    b["image"] = image;
    b["pivot"] = {pivotX, pivotY};
  }
  if (z >= 0) b["z"] = z;
  if (opacity != 255) b["opacity"] = opacity;
  return b;
}

// A key holds only the properties named in it, so keys of one track may list different ones. The
// easing is left out when null; the closing key of each track here has none, as no further key
// follows it.
Json key(int frame, std::initializer_list<std::pair<const char*, double>> values, const char* easing = nullptr) {
  Json k;
  k["frame"] = frame;
  for (auto& [name, v] : values) k[name] = v;
  if (easing) k["easing"] = easing;
  return k;
}

// Wraps a single armature in the list the format asks for. Frame numbers in keys and durations
// count at this rate of 60 per second.
Json document(Json armature) {
  Json doc;
  doc["format"] = "armature";
  doc["version"] = 1;
  doc["frameRate"] = 60;
  doc["armatures"] = Json::array({std::move(armature)});
  return doc;
}

// ---- Logo ----------------------------------------------------------------------------------

Svg logoEmblem() {
  // Shapes are painted in the order they are added, later ones on top, so the faint shadow comes
  // first. It has the disc's radius but sits 4 units lower, which leaves a crescent showing under
  // the disc.
  Svg svg(120, 120);
  const std::string ink = css(palette::ink);
  svg.add(fmt("<circle cx=\"60\" cy=\"62\" r=\"54\" fill=\"%s\" opacity=\"0.22\"/>", ink.c_str()));
  svg.add(fmt("<circle cx=\"60\" cy=\"58\" r=\"54\" fill=\"#ffd9a0\" stroke=\"%s\" stroke-width=\"3\"/>", ink.c_str()));
  svg.add(fmt("<circle cx=\"60\" cy=\"58\" r=\"46\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.6\" stroke-dasharray=\"5 5\" "
              "opacity=\"0.4\"/>",
              ink.c_str()));
  // A ginger cat face.
  svg.add(fmt("<path d=\"M26,62 L28,24 L48,38 Q60,34 72,38 L92,24 L94,62 Q96,96 60,96 Q24,96 26,62 Z\" fill=\"#f7a858\" "
              "stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"/>",
              ink.c_str()));
  svg.add("<path d=\"M32,34 L34,46 L42,40 Z M88,34 L86,46 L78,40 Z\" fill=\"#f8b8c0\"/>");
  svg.add("<path d=\"M54,40 L56,50 M60,38 L60,50 M66,40 L64,50\" stroke=\"#d9783a\" stroke-width=\"3\" stroke-linecap=\"round\"/>");
  // The eyes mirror each other about x = 60 (46 and 74), but both highlights lie 1.5 to the left
  // of their eye, as if lit from one side.
  svg.add(fmt("<ellipse cx=\"46\" cy=\"64\" rx=\"5\" ry=\"6.5\" fill=\"%s\"/><ellipse cx=\"74\" cy=\"64\" rx=\"5\" ry=\"6.5\" "
              "fill=\"%s\"/><circle cx=\"44.5\" cy=\"61.5\" r=\"2\" fill=\"#fff\"/><circle cx=\"72.5\" cy=\"61.5\" r=\"2\" fill=\"#fff\"/>",
              ink.c_str(), ink.c_str()));
  svg.add(fmt("<path d=\"M56,72 Q60,70 64,72 Q60,78 56,72 Z\" fill=\"#ef8090\"/>"
              "<path d=\"M52,78 Q56,83 60,78 Q64,83 68,78\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\" stroke-linecap=\"round\"/>",
              ink.c_str()));
  svg.add("<ellipse cx=\"36\" cy=\"76\" rx=\"6\" ry=\"3.5\" fill=\"#f58fa4\" opacity=\"0.6\"/>"
          "<ellipse cx=\"84\" cy=\"76\" rx=\"6\" ry=\"3.5\" fill=\"#f58fa4\" opacity=\"0.6\"/>");
  return svg;
}

Svg logoWordmark() {
  Svg svg(280, 56);
  // Anchored in the middle at 140, 28, which is half of the 280 by 56 canvas.
  svg.add(text("KOROKORO WORKS", 140, 28, 30, {246, 150, 60}, 3.2, palette::ink, "middle", 0.8));
  return svg;
}

Svg sparkle(Rgb colour) {
  Svg svg(28, 28);
  svg.add(ui::star(14, 14, 12, colour, 0));
  return svg;
}

Json logoArmature() {
  Json a;
  a["name"] = "Rogo";
  // These are the resting positions. The stars rest at opacity 0, so they stay out of sight until
  // their own tracks raise it. The image names must match the pictures registered in
  // addAnimations.
  a["bones"] = Json::array({bone("root", "", 0, 0), bone("emblem", "root", 0, 22, "Rogo_emblem.png", 0.5, 0.5, 2),
                            bone("word", "root", 0, -62, "Rogo_word.png", 0.5, 0.5, 1),
                            bone("starL", "root", -70, 62, "Rogo_star.png", 0.5, 0.5, 3, 0),
                            bone("starR", "root", 74, 50, "Rogo_star2.png", 0.5, 0.5, 3, 0)});
  Json m;
  m["name"] = "Rogo";
  // The latest key of any track is at frame 80, so the remaining 70 frames add no further change
  // before the movement ends.
  m["duration"] = 150;  // 2.5 s; Complete is its one event
  m["loop"] = false;
  m["durationTo"] = 0;
  Json tracks;
  // The emblem overshoots and settles: scale 0, 1.18, 0.94, 1, with the rotation swinging through
  // -40, 6, -2 and 0. Opacity is complete by frame 22 and is not keyed again.
  tracks["emblem"] = Json::array({key(0, {{"scaleX", 0}, {"scaleY", 0}, {"rotation", -40}, {"opacity", 0}}, "easeInOut"),
                                  key(22, {{"scaleX", 1.18}, {"scaleY", 1.18}, {"rotation", 6}, {"opacity", 255}}, "easeInOut"),
                                  key(32, {{"scaleX", 0.94}, {"scaleY", 0.94}, {"rotation", -2}}, "easeInOut"),
                                  key(40, {{"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}})});
  // Two equal keys hold the word hidden at -90 until frame 26. It then rises 28 units and ends on
  // the bone's own resting y of -62; move one and the other must follow.
  tracks["word"] = Json::array({key(0, {{"opacity", 0}, {"y", -90}}), key(26, {{"opacity", 0}, {"y", -90}}, "easeInOut"),
                                key(50, {{"opacity", 255}, {"y", -62}})});
  // Held at zero until frame 52, just after the word has arrived at frame 50. The right star
  // repeats the same pop 8 frames later with its tilt reversed.
  tracks["starL"] = Json::array({key(0, {{"opacity", 0}, {"scaleX", 0}, {"scaleY", 0}}),
                                 key(52, {{"opacity", 0}, {"scaleX", 0}, {"scaleY", 0}}, "easeInOut"),
                                 key(62, {{"opacity", 255}, {"scaleX", 1.2}, {"scaleY", 1.2}, {"rotation", 20}}, "easeInOut"),
                                 key(72, {{"opacity", 255}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}})});
  tracks["starR"] = Json::array({key(0, {{"opacity", 0}, {"scaleX", 0}, {"scaleY", 0}}),
                                 key(60, {{"opacity", 0}, {"scaleX", 0}, {"scaleY", 0}}, "easeInOut"),
                                 key(70, {{"opacity", 255}, {"scaleX", 1.2}, {"scaleY", 1.2}, {"rotation", -20}}, "easeInOut"),
                                 key(80, {{"opacity", 255}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}})});
  m["tracks"] = tracks;
  a["movements"] = Json::array({m});
  return a;
}

// ---- Bear --------------------------------------------------------------------------------

const Rgb kFur{176, 122, 78}, kFurLight{236, 204, 160};

// Parts are drawn facing left; `right` mirrors them.
Svg bearPart(const std::string& part, bool right) {
  const std::string ink = css(palette::ink);
  // A part that is not head, body or arm gets the leg's size, 18 by 20, and falls through to the
  // leg's drawing below. The width is needed again for mirroring.
  double w = part == "head" ? 60 : part == "body" ? 46 : part == "arm" ? 16 : 18;
  double h = part == "head" ? 52 : part == "body" ? 42 : part == "arm" ? 24 : 20;
  Svg svg(w, h);
  std::string s;
  if (part == "head") {
    s += fmt("<circle cx=\"14\" cy=\"12\" r=\"9\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.4\"/>"
             "<circle cx=\"46\" cy=\"12\" r=\"9\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.4\"/>"
             "<circle cx=\"14\" cy=\"12\" r=\"4.5\" fill=\"%s\"/><circle cx=\"46\" cy=\"12\" r=\"4.5\" fill=\"%s\"/>",
             css(kFur).c_str(), ink.c_str(), css(kFur).c_str(), ink.c_str(), css(kFurLight).c_str(), css(kFurLight).c_str());
    s += fmt("<ellipse cx=\"30\" cy=\"30\" rx=\"26\" ry=\"20\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.4\"/>", css(kFur).c_str(),
             ink.c_str());
    // Muzzle and face turned to the left.
    s += fmt("<ellipse cx=\"20\" cy=\"36\" rx=\"11\" ry=\"8\" fill=\"%s\"/>", css(kFurLight).c_str());
    s += fmt("<ellipse cx=\"16\" cy=\"32\" rx=\"3.6\" ry=\"2.6\" fill=\"%s\"/>", ink.c_str());
    s += fmt("<path d=\"M16,36 Q19,40 23,37\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.6\" stroke-linecap=\"round\"/>", ink.c_str());
    s += fmt("<ellipse cx=\"24\" cy=\"25\" rx=\"2.6\" ry=\"3.4\" fill=\"%s\"/><ellipse cx=\"38\" cy=\"25\" rx=\"2.6\" ry=\"3.4\" "
             "fill=\"%s\"/><circle cx=\"23.2\" cy=\"23.8\" r=\"1\" fill=\"#fff\"/><circle cx=\"37.2\" cy=\"23.8\" r=\"1\" fill=\"#fff\"/>",
             ink.c_str(), ink.c_str());
    s += "<ellipse cx=\"42\" cy=\"34\" rx=\"4.5\" ry=\"2.6\" fill=\"#f49aa8\" opacity=\"0.6\"/>";
  } else if (part == "body") {
    s += fmt("<path d=\"M6,36 Q2,10 23,4 Q44,10 40,36 Q23,42 6,36 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.4\"/>",
             css(kFur).c_str(), ink.c_str());
    s += fmt("<ellipse cx=\"22\" cy=\"24\" rx=\"10\" ry=\"11\" fill=\"%s\"/>", css(kFurLight).c_str());
    // A little red scarf.
    s += fmt("<path d=\"M8,8 Q23,14 38,8 L38,14 Q23,20 8,14 Z\" fill=\"#e0506a\" stroke=\"%s\" stroke-width=\"2\"/>", ink.c_str());
  } else if (part == "arm") {
    s += fmt("<rect x=\"2\" y=\"2\" width=\"12\" height=\"20\" rx=\"6\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.2\"/>",
             css(kFur).c_str(), ink.c_str());
  } else {
    s += fmt("<rect x=\"3\" y=\"1.5\" width=\"12\" height=\"17\" rx=\"5\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.2\"/>"
             "<ellipse cx=\"9\" cy=\"15\" rx=\"5\" ry=\"3\" fill=\"%s\"/>",
             css(kFur).c_str(), ink.c_str(), css(kFurLight).c_str());
  }
  // Maps x to w - x, so the head's nose at 16 moves to 60 - 16 = 44. Without the shift by w the
  // mirrored drawing would fall left of the canvas. It wraps the finished string, so it has to
  // stay after all the shapes.
  if (right) s = fmt("<g transform=\"translate(%s 0) scale(-1 1)\">", num(w).c_str()) + s + "</g>";
  svg.add(s);
  return svg;
}

Json bearArmature() {
  Json a;
  a["name"] = "StageKuma";
  // The root is shared by both facings; the loop below hangs six bones per side directly from it.
  Json bones = Json::array({bone("root", "", 0, 0)});
  // Two facings, each a full set of bones; a movement shows one set and hides the other.
  for (const char* side : {"L", "R"}) {
    const bool right = side[0] == 'R';
    // Mirrors offsets and, further down, rotations. The pictures are mirrored separately in
    // bearPart, so both have to agree for a part to sit right.
    const double f = right ? -1 : 1;  // x mirror
    // At rest the left set is visible and the right one hidden, so the bear does not show both
    // facings before a movement starts.
    const double op = right ? 0 : 255;
    std::string p = side;
    // The left set uses z 0 to 5 and the right one 10 to 15, in the same order of parts, so no two
    // bones share a value.
    bones.push_back(bone(p + "_body", "root", 0, -14, "kuma_" + p + "_body.png", 0.5, 0.5, right ? 12 : 2, op));
    // A pivot at 1 for legs, 0.85 for arms and 0.15 for the head lies near one end of the picture,
    // so these parts swing from a joint; the body's 0.5 is its middle. Front and back limbs share
    // one picture, which is why six bones need four files per side.
    bones.push_back(bone(p + "_legBack", "root", 9 * f, -28, "kuma_" + p + "_leg.png", 0.5, 1, right ? 10 : 0, op));
    bones.push_back(bone(p + "_legFront", "root", -9 * f, -28, "kuma_" + p + "_leg.png", 0.5, 1, right ? 13 : 3, op));
    bones.push_back(bone(p + "_armBack", "root", 17 * f, -4, "kuma_" + p + "_arm.png", 0.5, 0.85, right ? 11 : 1, op));
    bones.push_back(bone(p + "_head", "root", 0, 6, "kuma_" + p + "_head.png", 0.5, 0.15, right ? 14 : 4, op));
    bones.push_back(bone(p + "_armFront", "root", -17 * f, -4, "kuma_" + p + "_arm.png", 0.5, 0.85, right ? 15 : 5, op));
  }
  a["bones"] = bones;
  Json movements = Json::array();
  for (const char* side : {"L", "R"}) {
    const bool right = side[0] == 'R';
    const double f = right ? -1 : 1;
    // `p` is the side this movement shows and `other` the one it hides.
    std::string p = side, other = right ? "L" : "R";
    Json m;
    m["name"] = std::string("StageKuma_") + side;
    m["duration"] = 40;
    m["loop"] = true;
    m["durationTo"] = 0;
    Json t;
    // Swings from amp to -amp and back over 40 frames. The first and last keys are equal, so the
    // loop closes without a jump. For the right side f flips the sign: swing(22) starts at -22.
    auto swing = [&](double amp) {
      return Json::array({key(0, {{"rotation", amp * f}}, "easeInOut"), key(20, {{"rotation", -amp * f}}, "easeInOut"),
                          key(40, {{"rotation", amp * f}})});
    };
    // These names must match the suffixes of the bones made above, since tracks are keyed by bone
    // name.
    for (const char* part : {"body", "legBack", "legFront", "armBack", "head", "armFront"}) {
      std::string name = p + "_" + part, part_s = part;
      // Head and body both rise by 2 units at frames 10 and 30, the head from 6 to 8 and the body
      // from -14 to -12, so they stay together. That is two bobs for one full swing of the legs.
      Json track;
      // The legs start with opposite signs, and each arm opposes the leg of its own pair: front
      // leg 22 with front arm -24, back leg -22 with back arm 24. Changing one sign breaks the
      // walking rhythm.
      if (part_s == "legBack") track = swing(-22);
      else if (part_s == "legFront") track = swing(22);
      else if (part_s == "armBack") track = swing(24);
      else if (part_s == "armFront") track = swing(-24);
      else if (part_s == "head")
        track = Json::array({key(0, {{"y", 6}, {"rotation", -4 * f}}, "easeInOut"), key(10, {{"y", 8}, {"rotation", 0}}, "easeInOut"),
                             key(20, {{"y", 6}, {"rotation", 4 * f}}, "easeInOut"), key(30, {{"y", 8}, {"rotation", 0}}, "easeInOut"),
                             key(40, {{"y", 6}, {"rotation", -4 * f}})});
      else
        track = Json::array({key(0, {{"y", -14}}, "easeInOut"), key(10, {{"y", -12}}, "easeInOut"), key(20, {{"y", -14}}, "easeInOut"),
                             key(30, {{"y", -12}}, "easeInOut"), key(40, {{"y", -14}})});
      // Written into each key, because the bones of the right set rest at opacity 0 and would
      // otherwise stay hidden in their own movement.
      for (auto& k : track) k["opacity"] = 255;
      t[name] = track;
      // A single key at frame 0 hides the matching part of the other facing. Without it both bears
      // would be drawn when the right one walks, as the left set rests visible.
      t[other + "_" + part] = Json::array({key(0, {{"opacity", 0}})});
    }
    m["tracks"] = t;
    movements.push_back(m);
  }
  a["movements"] = movements;
  return a;
}

// ---- Confetti -----------------------------------------------------------------------------

struct Confetti {
  // Serves as directory, file name, armature name and picture name at once.
  const char* folder;
  // Kept apart from the folder because the two can differ: the folder "Orenge" holds a movement
  // called "Orange". Changing either spelling changes a path or a name in the output.
  const char* movement;
  Rgb colour;
  // Length of one flutter in frames, so 48 is 0.8 s. Values should be even, since half of it
  // becomes a key frame.
  int period;
};
// The six periods all differ, so leaves started together drift out of step.
const Confetti kConfetti[] = {{"Blue", "Blue", {96, 176, 228}, 44},      {"Green", "Green", {122, 192, 92}, 52},
                              {"Orenge", "Orange", {247, 152, 62}, 48},  {"Pink", "Pink", {238, 110, 150}, 56},
                              {"Purple", "Purple", {170, 120, 210}, 46}, {"Yellow", "Yellow", {250, 206, 64}, 50}};

Svg confettiLeaf(Rgb colour) {
  Svg svg(16, 22);
  svg.add(fmt("<path d=\"M8,1.5 C14,5 14,17 8,20.5 C2,17 2,5 8,1.5 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.4\"/>"
              "<path d=\"M8,4 L8,18\" stroke=\"#ffffff\" stroke-width=\"1.2\" opacity=\"0.6\" stroke-linecap=\"round\"/>",
              css(colour).c_str(), css(shade(colour, 0.7)).c_str()));
  return svg;
}

Json confettiArmature(const Confetti& c) {
  Json a;
  a["name"] = c.folder;
  // The picture is looked up by the folder's name, matching the path under which addAnimations
  // registers it.
  a["bones"] = Json::array({bone("root", "", 0, 0), bone("leaf", "root", 0, 0, std::string(c.folder) + ".png")});
  Json m;
  m["name"] = c.movement;
  m["duration"] = c.period;
  m["loop"] = true;
  m["durationTo"] = 0;
  // For a period of 44 the turning point is frame 22, leaving two equal halves.
  const int h = c.period / 2;
  Json t;
  // The leaf sways from x -7 to 7 while it tilts from -35 to 35 and narrows to a quarter of its
  // width, which looks like a leaf turning edge-on. The last key repeats the first, so the loop
  // has no seam.
  t["leaf"] = Json::array({key(0, {{"rotation", -35}, {"scaleX", 1}, {"x", -7}}, "easeInOut"),
                           key(h, {{"rotation", 35}, {"scaleX", 0.25}, {"x", 7}}, "easeInOut"),
                           key(c.period, {{"rotation", -35}, {"scaleX", 1}, {"x", -7}})});
  m["tracks"] = t;
  a["movements"] = Json::array({m});
  return a;
}

}  // namespace

// Each entry pairs an output path with a function that builds its content. An armature's pictures
// go into the folder of its ExportJson file under the names its bones use, so renaming one means
// changing both places.
void addAnimations(AssetList& list) {
  list.push_back(dataAsset("Rogo/Rogo.ExportJson", [] { return bytesOf(document(logoArmature())); }));
  list.push_back(pictureAsset("Rogo/Rogo_emblem.png", logoEmblem));
  list.push_back(pictureAsset("Rogo/Rogo_word.png", logoWordmark));
  list.push_back(pictureAsset("Rogo/Rogo_star.png", [] { return sparkle({255, 214, 90}); }));
  list.push_back(pictureAsset("Rogo/Rogo_star2.png", [] { return sparkle({250, 150, 180}); }));

  list.push_back(dataAsset("back/StageKuma/StageKuma.ExportJson", [] { return bytesOf(document(bearArmature())); }));
  // Two facings by four parts give eight pictures, such as kuma_L_leg.png. The lambda captures by
  // value, so it keeps its own part and side after the loop has moved on.
  for (bool right : {false, true})
    for (const char* part : {"head", "body", "arm", "leg"})
      list.push_back(pictureAsset(fmt("back/StageKuma/kuma_%s_%s.png", right ? "R" : "L", part),
                                  [=] { return bearPart(part, right); }));

  for (const Confetti& c : kConfetti) {
    // Each lambda holds its own copy of the entry. For the orange leaf this gives
    // Conplete/Orenge/Orenge.ExportJson, with a picture of the same base name beside it.
    list.push_back(dataAsset(fmt("Conplete/%s/%s.ExportJson", c.folder, c.folder), [c] { return bytesOf(document(confettiArmature(c))); }));
    list.push_back(pictureAsset(fmt("Conplete/%s/%s.png", c.folder, c.folder), [c] { return confettiLeaf(c.colour); }));
  }
}

}  // namespace assetgen
