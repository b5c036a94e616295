// Whole stages solved through touches, from the starting layout to the stored clear; and the
// same touches played by the desktop binary from a touch script.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/key_value_store.h"
#include "tests/puzzle/autoplay.h"
#include "tests/support/run_program.h"

using puzzle_test::Autoplay;
using puzzle_test::Game;

TEST(Solve, SampleStagesOfEveryLevelThroughTouches) {
  // Stages 1, 26, 51 and 76 are the first of each level, and 100 is the last stage, the only one
  // here that also sets CLEARFLG.
  for (int stage : {1, 26, 51, 76, 100}) {
    SCOPED_TRACE(stage);
    Game g(stage, {480, 960, {}});
    Autoplay player(g);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(g.game->isBusy) << "cleared";
    EXPECT_TRUE(g.game->chkAnswer());
    // The game is busy as soon as the stage is solved; this gives the clear time to be stored and
    // the panel time to arrive.
    g.engine.advance(3.2);
    engine::KeyValueStore& store = g.engine.director().store();
    // The stage number is padded to three digits, so stage 1 is stored as LEVEL001.
    EXPECT_EQ(store.getInt("LEVEL" + CommonItem::digitString(stage, 3), 0), 1);
    EXPECT_EQ(store.getInt("CLEARFLG", 0), stage == 100 ? 1 : 0);
    EXPECT_EQ(g.game->clearBack->position(), engine::Vec2(240, 0)) << "the clear panel slid in";
  }
}

namespace {

int run(std::vector<std::string> args, const std::string& errFile) {
  args.insert(args.begin(), KK_KOROKORO_BIN);
  return test_support::runProgram(args, errFile);
}

std::string slurp(const std::string& path) { return test_support::readFile(path); }

}  // namespace

TEST(Solve, TheDesktopBinaryPlaysAStageFromATouchScript) {
  const std::string dir = test_support::makeTempDir("korokoro-stage");
  std::string script;
  {
    // The inner block ends this game before the binary starts; only the script text outlives it.
    Game g(1);
    Autoplay player(g);
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(g.game->isBusy);
    script = player.script(0.5);
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the binary reads it.
  std::ofstream(dir + "/solve.txt") << script;
  ASSERT_EQ(
      run({"--headless", "--stage", "1", "--input", dir + "/solve.txt", "--data-dir", dir + "/data", "--frames", "600"},
          dir + "/err"),
      0)
      << slurp(dir + "/err");
  auto store = engine::openSqliteStore(dir + "/data/settings.sqlite");
  EXPECT_EQ(store->getInt("LEVEL001", 0), 1) << script;
  EXPECT_EQ(store->getInt("LEVEL002", 0), 0);

  // A stage the game does not have stops the run before anything starts.
  for (const char* bad : {"0", "101", "one"}) {
    // 0 and 101 lie just outside the valid stages, and "one" is no number. Each must end with exit
    // status 2 and a message naming the option.
    EXPECT_EQ(run({"--headless", "--stage", bad, "--data-dir", dir + "/data2"}, dir + "/err"), 2) << bad;
    EXPECT_NE(slurp(dir + "/err").find("--stage"), std::string::npos);
  }
}
