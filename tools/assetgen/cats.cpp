// The 22 cats: each piece picture is one cat lying over the cells of its shape, drawn from the
// shared shape table. Rotation r is rotation 0's drawing turned r quarter turns clockwise.
#include <array>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <utility>

#include "game/puzzle/neko_shapes.h"
#include "tools/assetgen/assets.h"

namespace assetgen {
namespace {

// Drawing runs from grid to SVG text: shapeOf reads a piece's cells, anatomyOf picks the cells for
// head, tail and paws, silhouettePath turns the cells into one closed outline, and art::cat layers
// coat, markings, tail, paws and face inside it. Every coordinate below is in points at this cell
// size, and a different size is reached only by the scale in art::cat. The head is in row 0, so
// ear and face code uses plain y values with no row offset. addCatPictures queues the drawing jobs
// and does the quarter turns.
constexpr double S = 47;  // one cell, in points

enum class Pattern { Solid, Tabby, Patches, Calico, Points, Tuxedo, Tortie, Socks };

// Colours a pattern doesn't use are left as {} in the table. Except for Solid and Tortie, mark
// also colours the tail tip, so changing it affects more than the markings.
struct Coat {
  Rgb base;
  Rgb mark;   // stripes, patches, points
  Rgb mark2;  // second patch colour (calico)
  Pattern pattern;
  Rgb eye;    // iris colour; dark eyes when it equals kDarkEye
  Rgb paw;
};

constexpr Rgb kDarkEye{62, 42, 30};
constexpr Rgb kWhiteCoat{253, 251, 246};

// Indexed directly by kind with no range check, so the row order must match the kinds in the
// shared shape table. Moving a row gives another piece that coat, and also changes which side its
// ear patch falls on, since that depends on whether the kind is odd.
const std::array<Coat, neko_shapes::kKinds> kCoats = {{
    {{247, 170, 88}, {222, 124, 58}, {}, Pattern::Tabby, kDarkEye, {255, 226, 190}},        // ginger
    {{176, 176, 186}, {118, 118, 132}, {}, Pattern::Tabby, kDarkEye, {226, 226, 232}},      // grey tabby
    {{74, 66, 74}, {}, {}, Pattern::Solid, {238, 200, 84}, {98, 90, 98}},                   // black
    {kWhiteCoat, {247, 170, 88}, {}, Pattern::Patches, kDarkEye, {255, 240, 232}},          // white & ginger
    {kWhiteCoat, {240, 150, 70}, {80, 70, 72}, Pattern::Calico, kDarkEye, {255, 240, 232}}, // calico
    {{252, 230, 188}, {238, 204, 152}, {}, Pattern::Tabby, kDarkEye, {255, 246, 228}},      // cream
    {{246, 234, 212}, {118, 90, 74}, {}, Pattern::Points, {110, 170, 230}, {118, 90, 74}},  // siamese
    {{78, 70, 78}, kWhiteCoat, {}, Pattern::Tuxedo, {170, 210, 90}, kWhiteCoat},            // tuxedo
    {{146, 162, 184}, {}, {}, Pattern::Solid, {156, 206, 110}, {190, 200, 214}},            // blue
    {{184, 136, 96}, {118, 82, 56}, {}, Pattern::Tabby, kDarkEye, {232, 206, 178}},         // brown tabby
    {kWhiteCoat, {236, 150, 72}, {}, Pattern::Patches, kDarkEye, {255, 240, 232}},          // orange & white
    {{222, 224, 230}, {140, 144, 158}, {}, Pattern::Tabby, {120, 190, 110}, {246, 246, 248}}, // silver
    {{96, 74, 66}, {222, 136, 70}, {}, Pattern::Tortie, {236, 190, 80}, {120, 98, 90}},     // tortie
    {{252, 200, 146}, {238, 162, 104}, {}, Pattern::Tabby, kDarkEye, {255, 234, 210}},      // apricot
    {kWhiteCoat, {80, 72, 78}, {}, Pattern::Patches, kDarkEye, {255, 240, 232}},            // cow
    {{140, 96, 72}, {}, {}, Pattern::Solid, {232, 196, 90}, {170, 128, 104}},               // chocolate
    {{206, 190, 198}, {}, {}, Pattern::Solid, kDarkEye, {232, 222, 228}},                   // lilac
    {{244, 158, 76}, kWhiteCoat, {}, Pattern::Socks, kDarkEye, kWhiteCoat},                 // ginger socks
    {kWhiteCoat, {156, 158, 170}, {}, Pattern::Patches, kDarkEye, {255, 240, 232}},         // grey & white
    {{240, 196, 96}, {210, 156, 64}, {}, Pattern::Tabby, kDarkEye, {255, 236, 196}},        // golden
    {kWhiteCoat, {}, {}, Pattern::Solid, {120, 180, 236}, {255, 240, 236}},                 // snow white
    {{104, 104, 120}, kWhiteCoat, {}, Pattern::Socks, {236, 196, 84}, kWhiteCoat},          // smoke
}};

// Compares the plain sum of the channels. Chocolate (140+96+72 = 308) counts as dark, while brown
// tabby (184+136+96 = 416) does not. The result switches nose, mouth, whisker and inner ear
// colours so that they show up against the fur.
bool isDark(Rgb c) { return c.r + c.g + c.b < 400; }

struct P {
  double x, y;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }

std::string pt(P p) { return num(p.x) + "," + num(p.y); }

struct Cell {
  int r, c;
  bool operator==(const Cell& o) const { return r == o.r && c == o.c; }
};

// Rotation 0 of a kind as a small grid.
struct Shape {
  int w = 0, h = 0;
  bool at[4][4] = {};
  // Cells outside the 4 x 4 grid count as empty, so callers can ask about r - 1 or c + 1 at the
  // border without a bounds check, and border cells get an outline edge there.
  bool has(int r, int c) const { return r >= 0 && c >= 0 && r < 4 && c < 4 && at[r][c]; }
};

// Reads only rotation 0 of the table. The other rotations reuse this drawing and take nothing but
// their width and height from the table.
Shape shapeOf(int kind) {
  const auto& t = neko_shapes::shapes();
  Shape s;
  s.w = t.width[kind][0];
  s.h = t.height[kind][0];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) s.at[r][c] = t.block[kind][0][r][c] != 0;
  return s;
}

// The head is the top-left-most cell; the tail the cell farthest from it through the body.
struct Anatomy {
  Cell head{0, 0};
  Cell tail{0, 0};
  Cell tailFrom{0, 0};  // the neighbour the tail grows out of
  Cell frontPaws{-1, -1};
  // Stays at -1 when just one cell is open below, as in an upright bar. Callers must test for that
  // before drawing.
  Cell backPaws{-1, -1};
};

// Row 0 must hold a cell. Otherwise the head stays at (0, 0) on an empty cell, and outlineCorners
// later throws because no edge starts there.
Anatomy anatomyOf(const Shape& s) {
  Anatomy a;
  for (int c = 0; c < 4; ++c)
    if (s.has(0, c)) {
      a.head = {0, c};
      break;
    }
  int dist[4][4];
  Cell parent[4][4];
  for (auto& row : dist)
    for (int& d : row) d = -1;
  // Breadth-first search from the head, so dist holds the fewest steps through the body and parent
  // the cell each was first reached from. A value of -1 means not reached yet, which also stops a
  // cell from being queued twice.
  std::deque<Cell> queue{a.head};
  dist[a.head.r][a.head.c] = 0;
  parent[a.head.r][a.head.c] = a.head;
  // Neighbours are tried right, down, left, up, and this order decides the parent on ties. In a 2
  // x 2 square the cell (1, 1) is first reached from (0, 1), so its tail points down rather than
  // right.
  const int dr[4] = {0, 1, 0, -1}, dc[4] = {1, 0, -1, 0};
  while (!queue.empty()) {
    Cell cur = queue.front();
    queue.pop_front();
    for (int i = 0; i < 4; ++i) {
      Cell n{cur.r + dr[i], cur.c + dc[i]};
      if (s.has(n.r, n.c) && dist[n.r][n.c] < 0) {
        dist[n.r][n.c] = dist[cur.r][cur.c] + 1;
        parent[n.r][n.c] = cur;
        queue.push_back(n);
      }
    }
  }
  // Farthest by steps, then by straight distance, then the lower-right one.
  double best = -1;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (!s.has(r, c)) continue;
      // One step weighs 100, while the other terms reach at most about 46 in a 4 x 4 grid, so the
      // step count always wins. For a flat bar of four cells the scores are 0, 110.1, 220.2 and
      // 330.3, which puts the tail in the last cell.
      double score = dist[r][c] * 100 + std::hypot(r - a.head.r, c - a.head.c) * 10 + r + c * 0.1;
      if (score > best) {
        best = score;
        a.tail = {r, c};
      }
    }
  // In a one-cell shape the tail, its parent and the head are the same cell. The tail's direction
  // is then atan2(0, 0) = 0, which points right.
  a.tailFrom = parent[a.tail.r][a.tail.c];
  // Paws go on cells open below: the front pair nearest the head, the back pair nearest the tail.
  int bestFront = 99, bestBack = 99;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (!s.has(r, c) || s.has(r + 1, c)) continue;
      int df = dist[r][c];
      // Distance here is steps through the body, and the leftmost cell wins a tie. The back pair
      // below uses row plus column distance to the tail instead, and the first cell in reading
      // order wins.
      if (df < bestFront || (df == bestFront && c < a.frontPaws.c)) {
        bestFront = df;
        a.frontPaws = {r, c};
      }
    }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // Skipping the front cell keeps two pairs from landing on top of each other. In a 2 x 2
      // square the front pair goes on (1, 0) and the back pair on (1, 1).
      if (!s.has(r, c) || s.has(r + 1, c) || Cell{r, c} == a.frontPaws) continue;
      int db = std::abs(r - a.tail.r) + std::abs(c - a.tail.c);
      if (db < bestBack) {
        bestBack = db;
        a.backPaws = {r, c};
      }
    }
  return a;
}

// Outline of the union of cells, clockwise on screen, as corner points in cell units, starting
// at the head cell's top-left corner.
std::vector<std::pair<int, int>> outlineCorners(const Shape& s, Cell head) {
  struct Edge {
    int x0, y0, x1, y1;
  };
  std::vector<Edge> edges;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (!s.has(r, c)) continue;
      // All four sides run clockwise on screen, with the body on the right hand of the direction
      // of travel. silhouettePath relies on this to know which way is inward and which corners are
      // convex.
      if (!s.has(r - 1, c)) edges.push_back({c, r, c + 1, r});
      if (!s.has(r, c + 1)) edges.push_back({c + 1, r, c + 1, r + 1});
      if (!s.has(r + 1, c)) edges.push_back({c + 1, r + 1, c, r + 1});
      if (!s.has(r, c - 1)) edges.push_back({c, r + 1, c, r});
    }
  std::vector<std::pair<int, int>> walk;
  int x = head.c, y = head.r;
  const int startX = x, startY = y;
  size_t guard = 0;
  do {
    walk.push_back({x, y});
    bool found = false;
    for (const Edge& e : edges)
      if (e.x0 == x && e.y0 == y) {
        x = e.x1;
        y = e.y1;
        found = true;
        break;
      }
    // The step limit ends the walk when it falls into a cycle that never returns to the start.
    if (!found || ++guard > edges.size()) throw std::runtime_error("piece outline is not one loop");
  } while (x != startX || y != startY);
  // Leftover edges mean a hole or a separate part. A 3 x 3 ring, for example, has 12 outer and 4
  // inner edges, but the walk covers only the 12.
  if (walk.size() != edges.size()) throw std::runtime_error("piece outline is not one loop");
  // Keep only the corners.
  std::vector<std::pair<int, int>> corners;
  const size_t n = walk.size();
  for (size_t i = 0; i < n; ++i) {
    auto prev = walk[(i + n - 1) % n], cur = walk[i], next = walk[(i + 1) % n];
    int dx0 = cur.first - prev.first, dy0 = cur.second - prev.second;
    int dx1 = next.first - cur.first, dy1 = next.second - cur.second;
    // Every walk step is one unit long, so equal differences mean the path goes straight on. Two
    // cells side by side give six walk points, of which four are kept. The start point always
    // survives, since the path turns there from up to right.
    if (dx0 != dx1 || dy0 != dy1) corners.push_back(cur);
  }
  return corners;
}

// The body: the cells' union, inset by `d`, with rounded corners and the head's ears cut into
// the top edge of the head cell.
std::string silhouettePath(const Shape& s, Cell head, double d) {
  auto corners = outlineCorners(s, head);
  const size_t n = corners.size();
  // A concave fillet comes within r - (r - d) * sqrt(2) of the empty cell's corner; keep that
  // wider than half the outline so the ink never reaches into the empty cell.
  const double rConvex = 11, rConcave = std::min(6.0, (d * std::sqrt(2.0) - 2.0) / (std::sqrt(2.0) - 1.0));
  const double hx = head.c * S;
  const double L = hx + d, R = hx + S - d, T = d;
  const bool rightNeighbour = s.has(0, head.c + 1);

  std::string path = "M" + pt({L, 19});
  path += " C" + pt({L, 11}) + " " + pt({L + 1.6, 5.2}) + " " + pt({L + 4.2, T + 1.7});
  path += " Q" + pt({L + 6.2, T - 0.3}) + " " + pt({L + 8.4, T + 1.3});
  path += " C" + pt({L + 11.2, T + 3.3}) + " " + pt({L + 13.6, 8.6}) + " " + pt({L + 15.6, 11});
  path += " Q" + pt({hx + S / 2, 8.4}) + " " + pt({R - 15.6, 11});
  path += " C" + pt({R - 13.6, 8.6}) + " " + pt({R - 11.2, T + 3.3}) + " " + pt({R - 8.4, T + 1.3});
  path += " Q" + pt({R - 6.2, T - 0.3}) + " " + pt({R - 4.2, T + 1.7});
  size_t first = 1;
  // With a cell to the right, the ear's outer side runs down and blends into the top edge of that
  // cell, ending 9 points into it. Corner 1 then lies further along and still has to be drawn by
  // the loop.
  if (rightNeighbour) {
    path += " C" + pt({R - 2.4, 4.2}) + " " + pt({R - 0.6, 8.6}) + " " + pt({hx + S + 1.5, 9.6});
    path += " C" + pt({hx + S + 3.5, 10}) + " " + pt({hx + S + 4.5, T}) + " " + pt({hx + S + 9, T});
  } else {
    path += " C" + pt({R - 1.6, 5.2}) + " " + pt({R, 11}) + " " + pt({R, 19});
    first = 2;  // the head cell's top-right corner is drawn by the ear
  }
  for (size_t i = first; i < n; ++i) {
    auto prev = corners[(i + n - 1) % n], cur = corners[i], next = corners[(i + 1) % n];
    P din{double(cur.first - prev.first), double(cur.second - prev.second)};
    P dout{double(next.first - cur.first), double(next.second - cur.second)};
    double lin = std::hypot(din.x, din.y), lout = std::hypot(dout.x, dout.y);
    din = din * (1 / lin);
    dout = dout * (1 / lout);
    // Turns each direction a quarter clockwise to get the inward normal. Adding both normals times
    // d moves the corner in from both of its sides at once.
    P nin{-din.y, din.x}, nout{-dout.y, dout.x};
    P v = P{cur.first * S, cur.second * S} + (nin + nout) * d;
    bool convex = din.x * dout.y - din.y * dout.x > 0;
    double r = convex ? rConvex : rConcave;
    // The arc begins r before the inset corner and ends r after it. For a top-right corner at (94,
    // 0) with d = 2.5, the corner moves to (91.5, 2.5) and the arc runs from (80.5, 2.5) to (91.5,
    // 13.5).
    P a = v - din * r, b = v + dout * r;
    path += " L" + pt(a) + " A" + num(r) + "," + num(r) + " 0 0 " + (convex ? "1 " : "0 ") + pt(b);
  }
  // Closes with a straight line up the head's left side to the starting point at y = 19.
  path += " Z";
  return path;
}

// The extra text is pasted in as raw attributes, so it must already be valid SVG. The same holds
// for ellipse.
std::string stroke(const std::string& d, Rgb colour, double width, const char* extra = "") {
  return fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" "
             "stroke-linecap=\"round\" stroke-linejoin=\"round\" %s/>",
             d.c_str(), css(colour).c_str(), num(width).c_str(), extra);
}

std::string ellipse(P c, double rx, double ry, Rgb fill, const char* extra = "") {
  return fmt("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"%s\" %s/>", num(c.x).c_str(),
             num(c.y).c_str(), num(rx).c_str(), num(ry).c_str(), css(fill).c_str(), extra);
}

// Deterministic small random numbers for patch placement.
struct PatchDice {
  unsigned state;
  // Takes 16 middle bits of the state, giving a value from 0 to 1 with both ends possible. Each
  // call moves the sequence on, so adding or removing one changes everything drawn after it.
  double next() {
    state = state * 1103515245u + 12345u;
    return double((state >> 8) & 0xffff) / 65535.0;
  }
};

std::string earInsides(double hx, double d, Rgb colour) {
  const double L = hx + d, R = hx + S - d, T = d;
  std::string s;
  s += fmt("<path d=\"M%s Q%s %s Q%s %s Q%s %s Z\" fill=\"%s\"/>", pt({L + 3.6, T + 9}).c_str(),
           pt({L + 4.6, T + 3.4}).c_str(), pt({L + 6.6, T + 3.6}).c_str(),
           pt({L + 9.6, T + 5}).c_str(), pt({L + 12, 10.5}).c_str(), pt({L + 7, 10.6}).c_str(),
           pt({L + 3.6, T + 9}).c_str(), css(colour).c_str());
  s += fmt("<path d=\"M%s Q%s %s Q%s %s Q%s %s Z\" fill=\"%s\"/>", pt({R - 3.6, T + 9}).c_str(),
           pt({R - 4.6, T + 3.4}).c_str(), pt({R - 6.6, T + 3.6}).c_str(),
           pt({R - 9.6, T + 5}).c_str(), pt({R - 12, 10.5}).c_str(), pt({R - 7, 10.6}).c_str(),
           pt({R - 3.6, T + 9}).c_str(), css(colour).c_str());
  return s;
}

std::string eye(P c, const Coat& coat, bool held) {
  std::string s;
  const Rgb pupil{52, 34, 26};
  if (held) {
    // Wide open: white eye, big pupil, two highlights.
    s += ellipse(c, 4.6, 5, palette::white, fmt("stroke=\"%s\" stroke-width=\"1.2\"", css(palette::ink).c_str()).c_str());
    if (!(coat.eye.r == kDarkEye.r && coat.eye.g == kDarkEye.g))
      s += ellipse(c + P{0, 0.5}, 3.2, 3.6, coat.eye);
    s += ellipse(c + P{0, 0.7}, 2.1, 2.5, pupil);
    s += ellipse(c + P{-1.2, -1.4}, 1.2, 1.2, palette::white);
    s += ellipse(c + P{1.3, 1.6}, 0.6, 0.6, palette::white);
    return s;
  }
  if (coat.eye.r == kDarkEye.r && coat.eye.g == kDarkEye.g && coat.eye.b == kDarkEye.b) {
    s += ellipse(c, 3, 3.9, pupil);
  } else {
    s += ellipse(c, 3.5, 4.2, coat.eye, fmt("stroke=\"%s\" stroke-width=\"0.9\"", css(pupil).c_str()).c_str());
    s += ellipse(c + P{0, 0.3}, 1.5, 3.2, pupil);
  }
  s += ellipse(c + P{-1, -1.5}, 1.25, 1.25, palette::white);
  return s;
}

// Every x is measured from the centre of the head cell. The lifted pose has eyes one point higher,
// an open mouth instead of the curved line, and the surprise mark.
std::string face(const Coat& coat, double hx, double d, bool held) {
  const double cx = hx + S / 2;
  const double eyeY = held ? 25.5 : 26.5;
  const bool dark = isDark(coat.base);
  std::string s;
  // Cheeks.
  Rgb blush{250, 140, 160};
  s += ellipse({cx - 13.5, 33.5}, 4.2, 2.6, blush, "opacity=\"0.55\"");
  s += ellipse({cx + 13.5, 33.5}, 4.2, 2.6, blush, "opacity=\"0.55\"");
  s += eye({cx - 8.5, eyeY}, coat, held);
  s += eye({cx + 8.5, eyeY}, coat, held);
  // Nose and mouth.
  Rgb nose = dark ? Rgb{214, 120, 132} : Rgb{240, 128, 142};
  s += fmt("<path d=\"M%s Q%s %s Q%s %s Z\" fill=\"%s\"/>", pt({cx - 2.3, 30.4}).c_str(),
           pt({cx, 29.4}).c_str(), pt({cx + 2.3, 30.4}).c_str(), pt({cx, 33.6}).c_str(),
           pt({cx - 2.3, 30.4}).c_str(), css(nose).c_str());
  Rgb line = dark ? Rgb{40, 28, 20} : palette::ink;
  if (held) {
    s += ellipse({cx, 36.4}, 2.4, 2.9, {150, 52, 62});
    s += ellipse({cx, 37.6}, 1.5, 1.3, {246, 140, 150});
  } else {
    s += stroke("M" + pt({cx - 4, 33.8}) + " Q" + pt({cx - 2, 36.6}) + " " + pt({cx, 33.6}) +
                    " Q" + pt({cx + 2, 36.6}) + " " + pt({cx + 4, 33.8}),
                line, 1.1);
  }
  // Whiskers, kept inside the head.
  Rgb whisker = dark ? Rgb{220, 210, 200} : shade(palette::ink, 1.25);
  const double wl = hx + d + 1.5, wr = hx + S - d - 1.5;
  s += stroke("M" + pt({cx - 11, 30.5}) + " L" + pt({wl, 29}) + " M" + pt({cx - 11, 32.8}) + " L" +
                  pt({wl, 33.6}),
              whisker, 0.8, "opacity=\"0.8\"");
  s += stroke("M" + pt({cx + 11, 30.5}) + " L" + pt({wr, 29}) + " M" + pt({cx + 11, 32.8}) + " L" +
                  pt({wr, 33.6}),
              whisker, 0.8, "opacity=\"0.8\"");
  if (held) {
    // A little surprise mark above the head.
    s += stroke("M" + pt({cx - 2.5, 15.5}) + " L" + pt({cx - 1.6, 18.8}) + " M" + pt({cx + 2.5, 15.5}) +
                    " L" + pt({cx + 1.6, 18.8}),
                line, 1.2);
  }
  return s;
}

// Paws sit on the inset bottom edge of the cell. With d = 2.5 in row 0 that edge is at 44.5, and a
// resting paw reaches down to 45.1, so the clip in art::cat trims it flush with the body.
std::string pawPair(Cell cell, const Coat& coat, double d, bool spread) {
  const double cx = cell.c * S + S / 2, bottom = (cell.r + 1) * S - d;
  std::string s;
  for (int side : {-1, 1}) {
    P c{cx + side * (spread ? 11.5 : 7.5), bottom - 3.6};
    double rot = spread ? side * 28 : 0;
    s += fmt("<g transform=\"rotate(%s %s %s)\">", num(rot).c_str(), num(c.x).c_str(), num(c.y).c_str());
    s += ellipse(c, 5.4, 4.2, coat.paw, fmt("stroke=\"%s\" stroke-width=\"1.3\"", css(palette::ink).c_str()).c_str());
    s += stroke("M" + pt(c + P{-1.8, 1.2}) + " L" + pt(c + P{-1.8, 3.4}) + " M" + pt(c + P{1.8, 1.2}) +
                    " L" + pt(c + P{1.8, 3.4}),
                palette::ink, 0.9);
    s += "</g>";
  }
  return s;
}

std::string tail(const Anatomy& a, const Coat& coat, Rgb tipColour) {
  // Local frame: +x points away from the body.
  double angle = std::atan2(double(a.tail.r - a.tailFrom.r), double(a.tail.c - a.tailFrom.c)) * 180 / M_PI;
  P c{a.tail.c * S + S / 2, a.tail.r * S + S / 2};
  std::string curve = "M-13,9 C-1,14 12,10 13,0 C13.6,-6 10,-10 6,-11";
  std::string tip = "M12.4,-3.6 C11.6,-7.4 9,-10.2 6,-11";
  std::string s = fmt("<g transform=\"translate(%s %s) rotate(%s)\">", num(c.x).c_str(), num(c.y).c_str(),
                      num(angle).c_str());
  // The wide ink stroke must come first. The 5.2 wide coat stroke over it leaves a rim of 1.7 on
  // each side, and the tip then recolours the end of the same curve.
  s += stroke(curve, palette::ink, 8.6);
  s += stroke(curve, coat.base, 5.2);
  s += stroke(tip, tipColour, 5.2);
  s += "</g>";
  return s;
}

std::string markings(const Shape& s, const Anatomy& a, const Coat& coat, double d, int kind) {
  std::string m;
  const double hx = a.head.c * S;
  // The seed depends on the kind alone, so the lifted and resting pictures of a cat start from the
  // same sequence and their patches don't jump when it is picked up.
  PatchDice dice{unsigned(kind * 7919 + 13)};
  switch (coat.pattern) {
    case Pattern::Tabby: {
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          if (!s.has(r, c) || Cell{r, c} == a.head) continue;
          double x0 = c * S, y0 = r * S;
          // Stripes are drawn only on sides open to the outside, so none appear along the joins
          // between cells. They start 2 points beyond the body edge and rely on the clip to cut
          // them off cleanly there.
          if (!s.has(r - 1, c))
            for (double x : {12.0, 23.5, 35.0})
              m += stroke("M" + pt({x0 + x - 1, y0 + d - 2}) + " Q" + pt({x0 + x + 1.5, y0 + d + 4}) + " " +
                              pt({x0 + x, y0 + d + 9}),
                          coat.mark, 3.4);
          if (!s.has(r, c + 1))
            for (double y : {15.0, 27.0})
              m += stroke("M" + pt({x0 + S - d + 2, y0 + y}) + " Q" + pt({x0 + S - d - 4, y0 + y + 1.5}) + " " +
                              pt({x0 + S - d - 8, y0 + y}),
                          coat.mark, 3.2);
          if (!s.has(r, c - 1) && !s.has(r - 1, c))
            m += stroke("M" + pt({x0 + d - 2, y0 + 24}) + " Q" + pt({x0 + d + 4, y0 + 25.5}) + " " +
                            pt({x0 + d + 8, y0 + 24}),
                        coat.mark, 3.2);
        }
      // Forehead marks.
      double cx = hx + S / 2;
      for (double dx : {-4.5, 0.0, 4.5})
        m += stroke("M" + pt({cx + dx, 11.5}) + " L" + pt({cx + dx * 0.8, 17.5}), coat.mark, 2.2);
      break;
    }
    case Pattern::Patches:
    case Pattern::Calico: {
      // One patch over an ear and eye, then a few over the body.
      m += ellipse({hx + (kind % 2 ? 11.0 : 36.0), 13}, 14, 12, coat.mark);
      int count = 0;
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          if (!s.has(r, c) || Cell{r, c} == a.head) continue;
          // The number is drawn before the count is tested, so each body cell uses one even when
          // it can't be skipped. The first cell after the head always gets a patch, and each later
          // one is skipped a little under half the time.
          if (dice.next() < 0.45 && count > 0) continue;
          ++count;
          // Calico patches alternate, with the first, third and so on in mark and the others in
          // mark2.
          Rgb colour = (coat.pattern == Pattern::Calico && (count % 2 == 0)) ? coat.mark2 : coat.mark;
          P centre{c * S + 10 + dice.next() * 27, r * S + 6 + dice.next() * 22};
          m += ellipse(centre, 13 + dice.next() * 8, 10 + dice.next() * 6, colour,
                       fmt("transform=\"rotate(%d %s %s)\"", int(dice.next() * 60 - 30),
                           num(centre.x).c_str(), num(centre.y).c_str())
                           .c_str());
        }
      if (coat.pattern == Pattern::Calico)
        m += ellipse({hx + (kind % 2 ? 38.0 : 9.0), 12}, 9, 8, coat.mark2);
      break;
    }
    case Pattern::Tortie: {
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          if (!s.has(r, c)) continue;
          for (int i = 0; i < 3; ++i) {
            P centre{c * S + 6 + dice.next() * 35, r * S + 6 + dice.next() * 35};
            // Keeps flecks on the head up on the forehead, at y from 6 to 14, and away from the
            // eyes and mouth. The head is in row 0, so y is already relative to its cell.
            if (Cell{r, c} == a.head && centre.y > 18) centre.y = 6 + dice.next() * 8;
            m += ellipse(centre, 4 + dice.next() * 6, 3 + dice.next() * 4, coat.mark, "opacity=\"0.9\"");
          }
        }
      break;
    }
    case Pattern::Points: {
      // Dark ears, mask and tail tip come from the points colour.
      const double L = hx + d, R = hx + S - d;
      m += fmt("<path d=\"M%s L%s L%s L%s Z M%s L%s L%s L%s Z\" fill=\"%s\"/>", pt({L - 2, 14}).c_str(),
               pt({L + 4, -2}).c_str(), pt({L + 16, 10.5}).c_str(), pt({L + 7, 12.5}).c_str(),
               pt({R + 2, 14}).c_str(), pt({R - 4, -2}).c_str(), pt({R - 16, 10.5}).c_str(),
               pt({R - 7, 12.5}).c_str(), css(coat.mark).c_str());
      m += ellipse({hx + S / 2, 31.5}, 9.5, 8, coat.mark, "opacity=\"0.85\"");
      break;
    }
    case Pattern::Tuxedo: {
      m += ellipse({hx + S / 2, 37}, 12, 8.5, coat.mark);
      break;
    }
    case Pattern::Socks: {
      m += ellipse({hx + S / 2, 35.5}, 10, 7.5, coat.mark);
      break;
    }
    case Pattern::Solid:
      break;
  }
  return m;
}

}  // namespace

namespace art {

std::string cat(int kind, bool held, double x, double y, double cell, const std::string& id,
                std::string& defs) {
  const Shape s = shapeOf(kind);
  const Anatomy a = anatomyOf(s);
  const Coat& coat = kCoats[kind];
  // The lifted body is inset further because the picture has no margin. The drawing moves up by
  // 2.2 and its shadow down by 3.4, and with an inset of 5 both still fit inside the cells.
  const double d = held ? 5 : 2.5;
  const std::string body = silhouettePath(s, a.head, d);
  const double hx = a.head.c * S;
  const double lift = held ? -2.2 : 0;

  // The clip path is in unscaled cell points, the same as the body. It is resolved in the
  // coordinates of the group that uses it, so it follows the move, scale and lift.
  defs += fmt("<clipPath id=\"%s\"><path d=\"%s\"/></clipPath>\n", id.c_str(), body.c_str());

  std::string g = fmt("<g transform=\"translate(%s %s) scale(%s)\">", num(x).c_str(), num(y).c_str(),
                      num(cell / S).c_str());
  if (held) {
    g += fmt("<path d=\"%s\" fill=\"%s\" opacity=\"0.24\" transform=\"translate(0 3.4)\"/>", body.c_str(),
             css(palette::ink).c_str());
  }
  g += fmt("<g transform=\"translate(0 %s)\">", num(lift).c_str());
  g += fmt("<path d=\"%s\" fill=\"%s\"/>", body.c_str(), css(coat.base).c_str());
  // Everything on the coat stays inside the body.
  g += fmt("<g clip-path=\"url(#%s)\">", id.c_str());
  // A soft light along the top and a soft shade along the bottom give the body some roundness.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (!s.has(r, c) || s.has(r + 1, c)) continue;
      g += fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"7\" fill=\"%s\" opacity=\"0.10\"/>",
               num(c * S).c_str(), num((r + 1) * S - d - 6).c_str(), num(S).c_str(), css(palette::ink).c_str());
    }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (!s.has(r, c) || s.has(r - 1, c) || Cell{r, c} == a.head) continue;
      g += fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"6\" fill=\"#ffffff\" opacity=\"0.22\"/>",
               num(c * S).c_str(), num(r * S + d).c_str(), num(S).c_str());
    }
  // Later layers cover earlier ones, so markings must come before the tail, ears, paws and face,
  // or patches would hide the eyes.
  g += markings(s, a, coat, d, kind);
  Rgb tipColour = coat.pattern == Pattern::Points   ? coat.mark
                  : coat.pattern == Pattern::Tabby  ? coat.mark
                  : coat.pattern == Pattern::Socks  ? coat.mark
                  : coat.pattern == Pattern::Tuxedo ? coat.mark
                  : isDark(coat.base)               ? shade(coat.base, 1.25)
                                                    : shade(coat.base, 0.86);
  if (coat.pattern == Pattern::Patches || coat.pattern == Pattern::Calico) tipColour = coat.mark;
  g += tail(a, coat, tipColour);
  g += earInsides(hx, d, isDark(coat.base) ? Rgb{214, 130, 142} : Rgb{248, 176, 184});
  g += pawPair(a.frontPaws, coat, d, held);
  if (a.backPaws.r >= 0) g += pawPair(a.backPaws, coat, d, held);
  g += face(coat, hx, d, held);
  g += "</g>";
  // Drawn after the clipped group is closed. Inside it, the outer half of the 3.4 wide line would
  // be cut away, and the line also covers the trimmed edges of the coat.
  g += fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"3.4\" stroke-linejoin=\"round\"/>",
           body.c_str(), css(palette::ink).c_str());
  g += "</g></g>";
  return g;
}

}  // namespace art

// Adds a resting and a lifted picture for each kind and rotation. Nothing is drawn here; each
// entry holds a function that draws when it is called.
void addCatPictures(AssetList& list) {
  const auto& t = neko_shapes::shapes();
  for (int kind = 0; kind < neko_shapes::kKinds; ++kind) {
    for (int rot = 0; rot < neko_shapes::kRotations; ++rot) {
      for (bool held : {false, true}) {
        std::string path = fmt("back/Game/NEko/%sNeko%d_%d.png", held ? "Catch_" : "", kind, rot);
        // The turn needs the size of rotation 0, while the canvas needs the size of the rotated
        // piece.
        const double w0 = t.width[kind][0] * S, h0 = t.height[kind][0] * S;
        const double w = t.width[kind][rot] * S, h = t.height[kind][rot] * S;
        list.push_back(pictureAsset(path,
                        [=] {
                          Svg svg(w, h);
                          // defs is declared first, so it already exists when cat appends the clip
                          // path to it. The fixed id is enough, since each picture has its own
                          // Svg.
                          std::string defs, body = art::cat(kind, held, 0, 0, S, "body", defs);
                          svg.def(defs);
                          // Quarter turns clockwise: (x, y) -> (h0 - y, x) for one turn.
                          const char* turn[4] = {"", "translate(%s 0) rotate(90)", "translate(%s %s) rotate(180)",
                                                 "translate(0 %s) rotate(270)"};
                          std::string tf;
                          if (rot == 1) tf = fmt(turn[1], num(h0).c_str());
                          if (rot == 2) tf = fmt(turn[2], num(w0).c_str(), num(h0).c_str());
                          if (rot == 3) tf = fmt(turn[3], num(w0).c_str());
                          svg.add("<g transform=\"" + tf + "\">" + body + "</g>");
                          return svg;
                        },
                        0.3));
      }
    }
  }
}

}  // namespace assetgen
