// The shared state: defaults, store addresses, the catalogue builders and the small helpers.
#include <gtest/gtest.h>

#include "build_settings.h"
#include "game/core/common_item.h"
#include "game/core/setting_keys.h"
#include "tests/support/headless_engine.h"

namespace {
using Cells = std::vector<std::vector<int>>;
}

// Checks the single CommonItem that sharedCommonItem hands out: its start values, the links put
// together from the build settings, the tables for the stages and the static helpers. The tables
// are indexed from zero, so stage n lies in slot n - 1. The static builders write into the tables
// of that same shared instance, which is why a test can call them on the class and read the result
// through its pointer. The check of the defaults needs an instance that nothing has changed yet.
TEST(CommonItem, StartsWithItsDefaultsAndIsBuiltOnce) {
  CommonItem* c = CommonItem::sharedCommonItem();
  EXPECT_EQ(CommonItem::sharedCommonItem(), c);
  EXPECT_EQ(c->tweetUrlText, "");
  EXPECT_EQ(c->sceneNo, 0);
  EXPECT_EQ(c->bgmNo, 1);
  EXPECT_EQ(c->toNextStage, 0);
  EXPECT_EQ(c->bannerViewId, 0);
  EXPECT_EQ(c->rectViewId, 0);
  EXPECT_FALSE(c->titleSeen);
  EXPECT_EQ(c->stageNo, 1);
  EXPECT_FALSE(c->adsPending);
  EXPECT_EQ(c->soundOff, 0);
  EXPECT_EQ(c->stagePanels.size(), 100u);
  EXPECT_EQ(c->stageHints.size(), 100u);
  EXPECT_EQ(c->packageId, build_settings::kPackageId);
}

TEST(CommonItem, StoreAddressesKeepTheEntityAsWritten) {
  CommonItem* c = CommonItem::sharedCommonItem();
  const std::string store = build_settings::kStoreUrl;
  EXPECT_EQ(c->reviewUrl, store + "/store/apps/details?id=" + build_settings::kPackageId + "&amp;hl=ja");
  EXPECT_EQ(c->otherAppsUrl, store + "/store/apps/developer?id=" + build_settings::kDeveloperId + "&amp;hl=ja");
  // The subtraction on the next line is unsigned and would wrap around for a shorter string,
  // making substr throw, so the test stops here first.
  ASSERT_GE(c->reviewUrl.size(), 10u);
  EXPECT_EQ(c->reviewUrl.substr(c->reviewUrl.size() - 10), "&amp;hl=ja");
}

TEST(CommonItem, SampleStagesAreBuiltCellForCell) {
  CommonItem* c = CommonItem::sharedCommonItem();
  const Cells& board1 = c->stagePanels[0];
  ASSERT_EQ(board1.size(), 20u);
  EXPECT_EQ(board1.front(), (std::vector<int>{3, 7}));
  EXPECT_EQ(board1.back(), (std::vector<int>{6, 10}));
  EXPECT_EQ(c->stageHints[0], (Cells{{6, 9}, {7, 9}, {5, 10}, {6, 10}}));
  // In slot 0 the kinds 0, 1, 3, 6, 7 and 9 have a count of one and the other sixteen have zero.
  const int counts1[22] = {1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 22; ++k) EXPECT_EQ(c->stageNeko[0][k], counts1[k]) << "kind " << k;

  // Stage numbers in this table start at 1, hence the - 1 in the loop. Stage 100 has 69 cells but
  // no hints, so an empty hint list is a valid entry.
  struct Sample {
    int stage;
    std::size_t cells, hints;
  } samples[] = {{1, 20, 4}, {26, 30, 4}, {51, 40, 6}, {76, 50, 8}, {100, 69, 0}};
  for (const Sample& s : samples) {
    EXPECT_EQ(c->stagePanels[s.stage - 1].size(), s.cells) << "stage " << s.stage;
    EXPECT_EQ(c->stageHints[s.stage - 1].size(), s.hints) << "stage " << s.stage;
    for (const auto& cell : c->stagePanels[s.stage - 1]) ASSERT_EQ(cell.size(), 2u);
  }
  EXPECT_EQ(c->stageHints[75].back(), (std::vector<int>{4, 10}));
  EXPECT_EQ(c->stagePanels[99][5], (std::vector<int>{6, 3}));
  EXPECT_EQ(c->stageNeko[99][21], 2);
}

TEST(CommonItem, BuildersReplaceASlotWhole) {
  CommonItem* c = CommonItem::sharedCommonItem();
  // A flat list read in pairs: a count of 2 gives {1, 2} and {3, 4}, so it must hold twice as many
  // numbers as the count passed.
  const int cells[] = {1, 2, 3, 4};
  CommonItem::makePanel(2, 10, cells);
  EXPECT_EQ(c->stagePanels[10], (Cells{{1, 2}, {3, 4}}));
  // Starting two numbers in skips the first pair. The slot then holds {3, 4} alone, which shows
  // that the old cells are dropped and not added to.
  CommonItem::makePanel(1, 10, cells + 2);
  EXPECT_EQ(c->stagePanels[10], (Cells{{3, 4}}));
  CommonItem::makeHint(0, 10, cells);
  EXPECT_TRUE(c->stageHints[10].empty());
  // No length is passed to makeNeko, so the array carries a count for each of the 22 kinds, here
  // zero except for the last.
  int counts[22] = {};
  counts[21] = 4;
  CommonItem::makeNeko(10, counts);
  EXPECT_EQ(c->stageNeko[10][21], 4);
  EXPECT_EQ(c->stageNeko[10][0], 0);
}

TEST(CommonItem, DigitStringPadsToTheWidthAndNeverCuts) {
  struct Case {
    int value, width;
    const char* text;
  } cases[] = {{7, 3, "007"}, {42, 3, "042"}, {100, 3, "100"}, {1234, 3, "1234"}, {0, 3, "000"}, {5, 0, "5"}};
  for (const Case& c : cases) EXPECT_EQ(CommonItem::digitString(c.value, c.width), c.text);
  EXPECT_EQ(setting_keys::levelKey(7), "LEVEL007");
  EXPECT_EQ(setting_keys::levelKey(100), "LEVEL100");
}

TEST(CommonItem, GetSecReadsTheEngineClock) {
  test_support::HeadlessEngine engine;
  // Only the difference between two readings is checked, so the clock's starting value does not
  // matter.
  const double before = CommonItem::getSec();
  engine.advance(0.5);
  EXPECT_NEAR(CommonItem::getSec() - before, 0.5, 1e-9) << "headless, the frame clock drives touch timing";
}
