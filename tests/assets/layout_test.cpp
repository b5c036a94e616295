// The pictures' sizes make the screens' layouts fit without overlap, from the shortest screen
// (480 x 640 points) to the tallest (480 x 1120).
#include <gtest/gtest.h>

#include <string>

#include "tests/assets/asset_tree.h"

namespace {

// Width and height in points, the unit of all the layout numbers below.
struct Size {
  double w = 0, h = 0;
};

// Pictures are drawn at two pixels per point, so 94 pixels become 47 points. A picture that fails
// to load is recorded as a failure and measured as 0 x 0; the test goes on.
Size sizeOf(const std::string& name) {
  asset_tree::Picture p = asset_tree::load(name);
  EXPECT_TRUE(p.ok()) << name;
  return {p.width / 2.0, p.height / 2.0};
}

// A rectangle in drawing coordinates (y up).
struct Box {
  double left, bottom, right, top;
  // (ax, ay) says which part of the box lies on (x, y): 0.5, 0.5 is the centre, 1, 0 the bottom
  // right corner. With a size of 40 x 20, at(100, 50, s, 1, 0) spans 60 to 100 across and 50 to 70
  // up.
  static Box at(double x, double y, Size s, double ax = 0.5, double ay = 0.5) {
    return {x - s.w * ax, y - s.h * ay, x + s.w * (1 - ax), y + s.h * (1 - ay)};
  }
  // Strict comparisons: boxes that merely share an edge do not overlap.
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  // Shared edges are allowed here, so a box is inside itself.
  bool inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};

std::string show(const Box& b) {
  return "[" + std::to_string(b.left) + "," + std::to_string(b.bottom) + " - " + std::to_string(b.right) + "," +
         std::to_string(b.top) + "]";
}

// Checks each pair once and names both boxes on failure. H is used only in the message.
void expectApart(const std::vector<std::pair<std::string, Box>>& boxes, double H) {
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].second.overlaps(boxes[j].second))
          << boxes[i].first << " " << show(boxes[i].second) << " overlaps " << boxes[j].first << " "
          << show(boxes[j].second) << " at height " << H;
}

const double kW = 480;
const double kHeights[] = {640, 730, 853.33, 960, 1120};

TEST(Layout, GameScreenHeaderFitsAboveTheGridBesideTheStageCaption) {
  Size title = sizeOf("back/Button_Title.png"), retry = sizeOf("back/Button_Retry.png"), hint = sizeOf("back/Button_Hint.png");
  for (double H : kHeights) {
    double ty = H - 25 - title.h / 2;
    // The row is built from left to right: each button starts 5 points after the right edge of the
    // one before, so a wider picture pushes the later ones towards the caption.
    Box t = Box::at(title.w / 2 + 12, ty, title);
    Box r = Box::at(t.right + 5 + retry.w / 2, ty, retry);
    Box h = Box::at(r.right + 5 + hint.w / 2, ty, hint);
    // "ステージ" at 24 points, right-aligned 18 from the edge.
    Box caption{kW - 18 - 4 * 24, ty - 30, kW - 18, ty + 30};
    expectApart({{"Title", t}, {"Retry", r}, {"Hint", h}, {"caption", caption}}, H);
    double bannerSpace = H > 640 ? 75 : 0;
    // boardTop is measured down from the top of the screen, hence H - boardTop in the check. At
    // height 640 it is 78 + 45 / 2 = 100.5, so with the 25-point margin the title button may be at
    // most 75.5 tall.
    double boardTop = 78 + (H - bannerSpace - 517 - 78) / 2;
    EXPECT_GE(t.bottom, H - boardTop) << "header buttons reach into the grid at height " << H;
  }
}

TEST(Layout, ClearPanelButtonsStandApartOnThePanel) {
  Size stop = sizeOf("back/StageClear/Button_Stop.png"), tw = sizeOf("back/StageClear/Button_Twitter.png"),
       next = sizeOf("back/StageClear/Button_Next.png"), panel = sizeOf("back/StageClear/Back_Stageclear.png");
  for (double H : kHeights) {
    // The row's height depends on the screen: 460 at height 640 and 700 at height 1120.
    double clearY = (H - 110 - 390) / 2 + 390;
    Box screen{0, 0, kW, H};
    Box a = Box::at(80, clearY, stop), b = Box::at(kW / 2, clearY, tw), c = Box::at(400, clearY, next);
    expectApart({{"Stop", a}, {"Twitter", b}, {"Next", c}}, H);
    for (const Box& x : {a, b, c}) EXPECT_TRUE(x.inside(screen)) << show(x) << " at height " << H;
    // The test is turned round on purpose: the screen must lie inside the panel, which stands on
    // the bottom edge. The panel therefore has to be at least 480 wide and as tall as the tallest
    // screen.
    EXPECT_TRUE(screen.inside(Box::at(kW / 2, 0, panel, 0.5, 0))) << "the clear panel does not cover the screen";
  }
}

TEST(Layout, HintAndReviewWindowsHoldTheirButtonsApart) {
  Size win = sizeOf("back/DougaWindow/Hint_Win.png"), help = sizeOf("back/DougaWindow/HintHelp.png"),
       reveal = sizeOf("back/DougaWindow/Douga2.png"), close = sizeOf("back/DougaWindow/Close.png"),
       confirm = sizeOf("back/DougaWindow/Hintmiru_Win.png"), see = sizeOf("back/DougaWindow/Bmiru.png"),
       notSee = sizeOf("back/DougaWindow/Bminai.png"), review = sizeOf("back/Review/Review_Window.png"),
       later = sizeOf("back/Review/Review_Kondo.png"), go = sizeOf("back/Review/Review_Neko.png");
  for (double H : kHeights) {
    double bannerSpace = H > 640 ? 75 : 0;
    // Middle of the space above the banner: 320 at height 640, but 75 + 655 / 2 = 402.5 at height
    // 730.
    double midY = bannerSpace + (H - bannerSpace) / 2;
    Box usable{0, bannerSpace, kW, H};
    // Hint window: help 55 above the middle, reveal 100 below help, close 60 above the bottom.
    Box w = Box::at(kW / 2, midY, win);
    Box hb = Box::at(kW / 2, midY + 55, help), rb = Box::at(kW / 2, midY + 55 - 100, reveal);
    Box cb = Box::at(kW / 2, midY - win.h / 2 + 60, close);
    EXPECT_TRUE(w.inside(usable)) << show(w) << " at height " << H;
    // Being apart is not enough, as a close button above the others would pass that check too;
    // this one fixes the order.
    EXPECT_LT(cb.top, rb.bottom) << "close button is not below the reveal button";
    expectApart({{"help", hb}, {"reveal", rb}, {"close", cb}}, H);
    for (const Box& b : {hb, rb, cb}) EXPECT_TRUE(b.inside(w)) << show(b);
    // Confirm window: see button standing on the middle, don't-see below it.
    Box c = Box::at(kW / 2, midY, confirm);
    Box sb = Box::at(kW / 2, midY, see, 0.5, 0);
    // Both buttons are anchored by their bottom edges. The lower one's top stays at or below the
    // middle, where the upper one starts, as long as it is no more than 80 points taller than the
    // upper one.
    Box nb = Box::at(kW / 2, midY - see.h / 2 - 15 - notSee.h / 2 - 25, notSee, 0.5, 0);
    EXPECT_TRUE(c.inside(usable));
    expectApart({{"see", sb}, {"don't see", nb}}, H);
    EXPECT_TRUE(sb.inside(c) && nb.inside(c)) << show(sb) << show(nb) << show(c);
    // Review window: later button in the middle, review button below it.
    Box rw = Box::at(kW / 2, midY, review);
    // Both are anchored by their centres, so the half heights cancel and exactly 15 points remain
    // between them.
    Box lb = Box::at(kW / 2, midY, later), gb = Box::at(kW / 2, midY - later.h / 2 - 15 - go.h / 2, go);
    EXPECT_TRUE(rw.inside(usable));
    expectApart({{"later", lb}, {"review", gb}}, H);
    EXPECT_TRUE(lb.inside(rw) && gb.inside(rw)) << show(gb) << show(rw);
  }
}

TEST(Layout, TitleScreenElementsStandApart) {
  Size start = sizeOf("back/Title/Start.png"), game = sizeOf("back/Title/Game.png"), how = sizeOf("back/Title/HowToPlay.png"),
       share = sizeOf("back/Title/Twitter.png"), sound = sizeOf("back/Title/Sound_On.png"),
       soundOff = sizeOf("back/Title/Sound_Off.png"), logo = sizeOf("back/Title/Title_Name.png"),
       help = sizeOf("back/Title/GameSetumei.png"), close = sizeOf("back/DougaWindow/Close.png");
  // Only the "on" picture is placed below; equal sizes let that result hold for the "off" picture
  // as well.
  EXPECT_EQ(sound.w, soundOff.w);
  EXPECT_EQ(sound.h, soundOff.h);
  for (double H : kHeights) {
    // The reserved strips appear at different heights: none at 640, only the bottom 75 at 730, and
    // both from 853.33 up, where the usable range is 75 to 743.33.
    double B = H > 640 ? 75 : 0, T = H > 730 ? 110 : 0;
    Box screen{0, B, kW, H - T};
    Box s = Box::at(kW / 2 + 15 + start.w / 2, B + 15 + start.h / 2, start);
    // Anchored by its bottom right corner at x = 225, with the how-to button 2 points above it.
    // The start button begins at 255, which leaves 30 points between the columns.
    Box g = Box::at(kW / 2 - 15, B + 15, game, 1, 0);
    Box h = Box::at(kW / 2 - 15, B + 15 + game.h + 2, how, 1, 0);
    Box sh = Box::at(share.w / 2 + 15, H - T - 15 - share.h / 2, share);
    Box so = Box::at(kW - 15 - sound.w / 2, H - T - 15 - sound.h / 2, sound);
    Box l = Box::at(kW / 2, sh.bottom - 15, logo, 0.5, 1);
    // The start button pulses to 1.1.
    Box pulse = Box::at(kW / 2 + 15 + start.w / 2, B + 15 + start.h / 2, {start.w * 1.1, start.h * 1.1});
    // The enlarged start button is used against its neighbours, while the screen check below uses
    // its resting size.
    expectApart({{"start", pulse}, {"other apps", g}, {"how to play", h}, {"share", sh}, {"sound", so}, {"logo", l}}, H);
    for (const Box& b : {s, g, h, sh, so, l}) EXPECT_TRUE(b.inside(screen)) << show(b) << " at height " << H;
    Box hw = Box::at(kW / 2, B + (H - T - B) / 2, help);
    EXPECT_TRUE(hw.inside(screen)) << "how-to-play window " << show(hw) << " at height " << H;
    EXPECT_TRUE(Box::at(kW / 2, hw.bottom + 57, close).inside(hw));
  }
}

TEST(Layout, StageSelectTitleButtonAndPointsFit) {
  Size back = sizeOf("back/Select/TitleBack.png"), point = sizeOf("back/Select/Point.png"),
       stamp = sizeOf("back/Select/Masu.png");
  for (double H : kHeights) {
    // The centre is that of the resting button and only the size grows, by 5 % on each side. The
    // 15-point margin absorbs this up to a width or height of 300.
    Box b = Box::at(kW - 15 - back.w / 2, H - 15 - back.h / 2, {back.w * 1.1, back.h * 1.1});
    EXPECT_TRUE(b.inside({0, 0, kW, H}));
  }
  // Neighbouring stage points are 60 to 100 points apart: a point that pulses to 1.2 stays clear
  // of its neighbours' centres, and the stamp sits on its own point.
  EXPECT_LE(point.w * 1.2 / 2, 45.0);
  EXPECT_LE(stamp.w, point.w);
}

}  // namespace
