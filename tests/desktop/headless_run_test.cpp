// The binary as scripts and CI run it: headless frames, a screenshot, the store in the data dir.
#include <gtest/gtest.h>


#include <fstream>

#include "engine/image/image.h"
#include "tests/support/headless_engine.h"
#include "tests/support/run_program.h"


namespace {

// Runs the built program as a separate process and judges it from outside: by its exit status, the
// error text caught in errFile and the files it leaves behind. Status 0 means the run finished and
// 2 that a flag or touch script was refused. Each test works in its own temporary directory.
int run(std::vector<std::string> args, const std::string& errFile) {
  args.insert(args.begin(), KK_KOROKORO_BIN);
  return test_support::runProgram(args, errFile);
}

std::string slurp(const std::string& path) { return test_support::readFile(path); }

}  // namespace

TEST(HeadlessRun, ThirtyFramesWriteAFullSizeScreenshotAndTheStore) {
  const std::string dir = test_support::makeTempDir("korokoro-run");
  const std::string shot = dir + "/out.png";
  ASSERT_EQ(run({"--headless", "--frames", "30", "--screenshot", shot, "--data-dir", dir + "/data"}, dir + "/err"), 0)
      << slurp(dir + "/err");
  engine::Image image;
  ASSERT_TRUE(engine::images::loadFile(shot, image));
  // No --size is given, so this is the default size.
  EXPECT_EQ(image.width, 960);
  EXPECT_EQ(image.height, 1920);
  EXPECT_TRUE(std::ifstream(dir + "/data/settings.sqlite").good());
}

TEST(HeadlessRun, ABadTouchScriptStopsTheRunNamingTheLine) {
  const std::string dir = test_support::makeTempDir("korokoro-run");
  std::ofstream(dir + "/touches.txt") << "0.1 began 10 10\n0.2 wiggle 10 10\n";
  EXPECT_EQ(run({"--headless", "--frames", "5", "--input", dir + "/touches.txt", "--data-dir", dir}, dir + "/err"), 2);
  EXPECT_NE(slurp(dir + "/err").find("line 2"), std::string::npos);
  EXPECT_EQ(run({"--headless", "--size", "big"}, dir + "/err"), 2);
}
