// The binary as scripts and CI run it: headless frames, a screenshot, the store in the data dir.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "engine/image/image.h"
#include "tests/support/headless_engine.h"

extern char** environ;

namespace {

int run(std::vector<std::string> args, const std::string& errFile) {
  args.insert(args.begin(), KK_KOROKORO_BIN);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(HeadlessRun, ThirtyFramesWriteAFullSizeScreenshotAndTheStore) {
  const std::string dir = test_support::makeTempDir("korokoro-run");
  const std::string shot = dir + "/out.png";
  ASSERT_EQ(run({"--headless", "--frames", "30", "--screenshot", shot, "--data-dir", dir + "/data"}, dir + "/err"), 0)
      << slurp(dir + "/err");
  engine::Image image;
  ASSERT_TRUE(engine::images::loadFile(shot, image));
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
