// The generated pictures: every named file is there, pictures decode at the sizes the screens
// lay out, and each piece picture is its shape's cells turned as the shape turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sys/stat.h>

#include "tests/assets/asset_tree.h"

namespace {

using asset_tree::load;
using asset_tree::Picture;

// The set drops repeated names, so a smaller set means a duplicate in the lists. The licence text
// is added here because no list in asset_tree names it.
TEST(AssetTree, EveryNamedFileIsThereAndNotEmpty) {
  auto names = asset_tree::everyNamedFile();
  names.push_back("Font/nikumaru-LICENSE.txt");
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size()) << "a name is listed twice";
  for (const auto& name : names) {
    struct stat st{};
    // Stops at the first missing file, since the size read next would mean nothing.
    ASSERT_EQ(stat(asset_tree::path(name).c_str(), &st), 0) << "missing " << name << " (build the assets target)";
    EXPECT_GT(st.st_size, 0) << name;
  }
}

TEST(AssetTree, FontIsATrueTypeFaceWithItsLicence) {
  std::vector<std::uint8_t> font, licence;
  ASSERT_TRUE(asset_tree::readBytes("Font/nikumaru.otf", font));
  // Four bytes must exist before the signature below is read.
  ASSERT_GE(font.size(), 4u);
  // The extension does not settle the format: an sfnt font starts with 00 01 00 00 when it has
  // TrueType outlines and with "OTTO" when it has CFF ones. Either is accepted.
  const bool trueType = font[0] == 0 && font[1] == 1 && font[2] == 0 && font[3] == 0;
  const bool openType = font[0] == 'O' && font[1] == 'T' && font[2] == 'T' && font[3] == 'O';
  EXPECT_TRUE(trueType || openType);
  ASSERT_TRUE(asset_tree::readBytes("Font/nikumaru-LICENSE.txt", licence));
  EXPECT_NE(std::string(licence.begin(), licence.end()).find("Copyright"), std::string::npos);
}

TEST(Pictures, EveryPictureDecodesAtContentScaleTwo) {
  for (const auto& name : asset_tree::pictures()) {
    Picture p = load(name);
    ASSERT_TRUE(p.ok()) << name << " does not decode";
    // The screens lay pictures out at half their pixel size, so an odd side would end on half a
    // point.
    EXPECT_EQ(p.width % 2, 0) << name;
    EXPECT_EQ(p.height % 2, 0) << name;
  }
}

TEST(Pictures, SizesTheScreensLayOut) {
  struct Case {
    const char* name;
    int widthPt, heightPt;
    bool atLeastHeight;  // full-screen pictures: at least this tall
  };
  // Sizes are in points and doubled for the comparison: a 47-point cell must be exactly 94 pixels,
  // and a 480 x 1120 backdrop exactly 960 wide but 2240 or more tall. Extra height is accepted
  // because screens differ in height, not in width.
  const Case cases[] = {
      {"back/Game/Masu.png", 47, 47, false},          {"back/Select/Masu.png", 47, 47, false},
      {"back/Game/hint.png", 47, 47, false},          {"back/Select/Back0.png", 480, 848, false},
      {"back/Select/Back1.png", 480, 848, false},     {"back/Select/Back2.png", 480, 848, false},
      {"back/Select/Back3.png", 480, 848, false},     {"back/Game/Background/Stage1.png", 480, 1120, true},
      {"back/Game/Background/Stage2.png", 480, 1120, true}, {"back/Game/Background/Stage3.png", 480, 1120, true},
      {"back/Game/Background/Stage4.png", 480, 1120, true}, {"back/Title/Title_Back.png", 480, 1120, true},
      {"back/Select/StageBack.png", 480, 1120, true}, {"back/BG_Mask.png", 480, 1120, true},
      {"back/StageClear/Back_Stageclear.png", 480, 1120, true},
  };
  for (const Case& c : cases) {
    Picture p = load(c.name);
    ASSERT_TRUE(p.ok()) << c.name;
    EXPECT_EQ(p.width, c.widthPt * 2) << c.name;
    if (c.atLeastHeight)
      EXPECT_GE(p.height, c.heightPt * 2) << c.name;
    else
      EXPECT_EQ(p.height, c.heightPt * 2) << c.name;
  }
}

TEST(Pictures, FullScreenBackdropsAreOpaqueWhereTheyMustCover) {
  for (const char* name : {"back/Game/Background/Stage1.png", "back/Game/Background/Stage4.png", "back/Select/Back0.png",
                           "back/Select/Back3.png", "back/Select/StageBack.png", "back/Title/Title_Back.png"}) {
    Picture p = load(name);
    ASSERT_TRUE(p.ok()) << name;
    // Samples a coarse grid to stay quick: a 960 x 2240 picture is read at 34 x 61 points. Any
    // sampled pixel that is even slightly transparent ends the test.
    for (int y = 0; y < p.height; y += 37)
      for (int x = 0; x < p.width; x += 29) ASSERT_EQ(p.alpha(x, y), 255) << name << " at " << x << "," << y;
  }
}

TEST(Pictures, PushedPictureHasTheSizeOfItsButtonAndLooksPressed) {
  // The pairs are spelled out because the pressed names follow no single rule: the endings are
  // _Push, _Mask, _p and _Mask2, and some stems differ in case or spacing.
  const std::pair<const char*, const char*> pairs[] = {
      {"back/Button_Title.png", "back/Button_Title_Push.png"},
      {"back/Button_Retry.png", "back/Button_Retry_Push.png"},
      {"back/Button_Hint.png", "back/Button_Hint_Push.png"},
      {"back/StageClear/Button_Next.png", "back/StageClear/Button_Next_Push.png"},
      {"back/StageClear/Button_Stop.png", "back/StageClear/Button_Stop_Push.png"},
      {"back/StageClear/Button_Twitter.png", "back/StageClear/Button_Twitter_Push.png"},
      {"back/DougaWindow/HintHelp.png", "back/DougaWindow/HintHelp_Mask.png"},
      {"back/DougaWindow/Douga2.png", "back/DougaWindow/Douga2_Push.png"},
      {"back/DougaWindow/Close.png", "back/DougaWindow/Close_Mask.png"},
      {"back/DougaWindow/Bmiru.png", "back/DougaWindow/Bmiru_p.png"},
      {"back/DougaWindow/Bminai.png", "back/DougaWindow/Bminai_p.png"},
      {"back/Review/Review_Kondo.png", "back/Review/Review_Kondo_Push.png"},
      {"back/Review/Review_Neko.png", "back/Review/Review_neko_Push.png"},
      {"back/Title/Start.png", "back/Title/Start_Push.png"},
      {"back/Title/Game.png", "back/Title/Game_Push.png"},
      {"back/Title/HowToPlay.png", "back/Title/How To Play_Push.png"},
      {"back/Title/Twitter.png", "back/Title/Twitter_Push.png"},
      {"back/Select/TitleBack.png", "back/Select/TitleBack_Push.png"},
      {"back/Select/Point.png", "back/Select/Point_Mask2.png"},
  };
  for (const auto& [normal, pushed] : pairs) {
    Picture a = load(normal), b = load(pushed);
    ASSERT_TRUE(a.ok() && b.ok()) << normal;
    EXPECT_EQ(a.width, b.width) << normal;
    EXPECT_EQ(a.height, b.height) << normal;
    size_t differing = 0;
    // Each comparison adds 0 or 1. Both lengths bound the loop because a size mismatch above is
    // recorded without stopping the test.
    for (size_t i = 0; i < a.argb.size() && i < b.argb.size(); ++i) differing += a.argb[i] != b.argb[i];
    // More than a twentieth of the pixels must change: in a picture of 94 x 94, which has 8836
    // pixels, at least 442.
    EXPECT_GT(differing, a.argb.size() / 20) << pushed << " looks the same as " << normal;
  }
}

// ---- Pieces -------------------------------------------------------------------------------

std::string pieceName(int kind, int rot, bool held) {
  return std::string("back/Game/NEko/") + (held ? "Catch_" : "") + "Neko" + std::to_string(kind) + "_" +
         std::to_string(rot) + ".png";
}

TEST(Pieces, EachPictureIsItsBoxAndCoversExactlyItsCells) {
  const auto& t = neko_shapes::shapes();
  // Pixels per cell: 47 points at two pixels a point. It has to agree with the size of the cell
  // pictures.
  const int cell = 94;
  for (int kind = 0; kind < neko_shapes::kKinds; ++kind)
    for (int rot = 0; rot < neko_shapes::kRotations; ++rot)
      for (bool held : {false, true}) {
        const std::string name = pieceName(kind, rot, held);
        Picture p = load(name);
        // The size checks are ASSERTs because the loops below index pixels by the shape's box; a
        // smaller picture would be read past its end.
        ASSERT_TRUE(p.ok()) << name;
        ASSERT_EQ(p.width, t.width[kind][rot] * cell) << name;
        ASSERT_EQ(p.height, t.height[kind][rot] * cell) << name;
        for (int r = 0; r < t.height[kind][rot]; ++r)
          for (int c = 0; c < t.width[kind][rot]; ++c) {
            // A filled cell is tested only at its centre, so rounded corners and gaps at the edges
            // are allowed. Rows count down from the top, as in the image: row 1, column 0 is
            // sampled at (47, 141).
            if (t.block[kind][rot][r][c]) {
              EXPECT_EQ(p.alpha(c * cell + cell / 2, r * cell + cell / 2), 255) << name << " cell " << r << "," << c;
            } else {
              // An empty cell is searched in full and its highest alpha kept; a single faint pixel
              // is a failure, since it would show over whatever lies in that cell.
              int worst = 0;
              for (int y = r * cell; y < (r + 1) * cell; ++y)
                for (int x = c * cell; x < (c + 1) * cell; ++x) worst = std::max(worst, p.alpha(x, y));
              EXPECT_EQ(worst, 0) << name << " draws into its empty cell " << r << "," << c;
            }
          }
      }
}

// Compares each rotation with the one before it, starting from 1, so rotation 0 is the drawing the
// others are measured against. Lying and held pictures are checked separately.
TEST(Pieces, EachRotationIsTheDrawingBeforeItTurnedClockwise) {
  for (int kind = 0; kind < neko_shapes::kKinds; ++kind)
    for (bool held : {false, true})
      for (int rot = 1; rot < neko_shapes::kRotations; ++rot) {
        Picture before = load(pieceName(kind, rot - 1, held)), after = load(pieceName(kind, rot, held));
        ASSERT_TRUE(before.ok() && after.ok());
        // A quarter turn swaps width and height. The pixel lookup below relies on this to stay
        // inside both pictures.
        ASSERT_EQ(after.width, before.height);
        ASSERT_EQ(after.height, before.width);
        // Clockwise: (x, y) of the turned picture shows (y, H - 1 - x) of the one before.
        double total = 0;
        size_t far = 0;
        for (int y = 0; y < after.height; ++y)
          for (int x = 0; x < after.width; ++x) {
            std::uint32_t a = after.argb[size_t(y) * size_t(after.width) + size_t(x)];
            // When a picture 2 wide and 3 tall is turned, the new (0, 0) comes from the old (0,
            // 2): the bottom left corner moves to the top left.
            std::uint32_t b = before.argb[size_t(before.height - 1 - x) * size_t(before.width) + size_t(y)];
            int d = 0;
            // The difference of two pixels is the largest among their four channels, so a change
            // in one colour is not averaged away by the others.
            for (int shift = 0; shift < 32; shift += 8) d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
            total += d;
            far += d > 64;
          }
        const double n = double(after.argb.size());
        // Two limits work together, so that small smoothing differences pass but a wrong drawing
        // does not. The mean difference must stay below 2 of 255, and fewer than 1 % of the pixels
        // may differ by more than 64: at most 176 in a picture of 188 x 94.
        EXPECT_LT(total / n, 2.0) << pieceName(kind, rot, held);
        EXPECT_LT(double(far) / n, 0.01) << pieceName(kind, rot, held);
      }
}

// Only rotation 0 is compared; the rotation test ties the turned pictures to it.
TEST(Pieces, HeldPictureDiffersFromTheLyingOne) {
  for (int kind = 0; kind < neko_shapes::kKinds; ++kind) {
    Picture lying = load(pieceName(kind, 0, false)), held = load(pieceName(kind, 0, true));
    ASSERT_TRUE(lying.ok() && held.ok());
    size_t differing = 0;
    for (size_t i = 0; i < lying.argb.size(); ++i) differing += lying.argb[i] != held.argb[i];
    // More than a tenth of all pixels must differ, transparent ones included in the total, so a
    // shape with many empty cells needs a larger change in its drawn part.
    EXPECT_GT(differing, lying.argb.size() / 10) << "kind " << kind;
  }
}

}  // namespace
