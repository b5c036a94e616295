// The command line and touch scripts: what they accept, and the message for what they do not.
#include <gtest/gtest.h>

#include "desktop/flags.h"
#include "desktop/touch_script.h"

namespace {

// Feeds command lines to parseFlags and script text to TouchScript::parse, both of which return
// false and fill an error string on bad input. parse() builds the argc and argv pair from a list
// of strings, so a test writes only the arguments after the program name. Each refused case starts
// with a fresh error string, so its message belongs to that case.
bool parse(std::vector<std::string> args, DesktopFlags& flags, std::string& error) {
  args.insert(args.begin(), "korokoro");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not grow or shrink after this loop;
  // the program name is therefore inserted before it.
  for (auto& a : args) argv.push_back(a.data());
  return parseFlags(static_cast<int>(argv.size()), argv.data(), flags, error);
}

}  // namespace

TEST(Flags, ReadsTheWholeContract) {
  DesktopFlags f;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--size", "1080x2340", "--data-dir", "/tmp/d", "--frames", "30", "--screenshot",
                     "out.png", "--input", "touches.txt", "--server", "http://127.0.0.1:9000/", "--stage", "100"},
                    f, error))
      << error;
  EXPECT_TRUE(f.headless);
  EXPECT_EQ(f.width, 1080);
  EXPECT_EQ(f.height, 2340);
  EXPECT_EQ(f.dataDir, "/tmp/d");
  EXPECT_EQ(f.frames, 30);
  EXPECT_EQ(f.screenshot, "out.png");
  EXPECT_EQ(f.input, "touches.txt");
  EXPECT_EQ(f.server, "http://127.0.0.1:9000/");
  EXPECT_EQ(f.stage, 100);
  DesktopFlags plain;
  ASSERT_TRUE(parse({"--stage", "1"}, plain, error)) << error;
  EXPECT_EQ(plain.stage, 1);
  // Zero can stand for "no stage asked for" because --stage itself accepts 1 to 100 and refuses 0.
  EXPECT_EQ(DesktopFlags().stage, 0) << "no flag: the usual start";
}

TEST(Flags, RefusesWhatItCannotUseWithAMessage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "960"},       {"--size", "0x100"},  {"--size", "axb"},     {"--frames", "-1"},
      {"--frames", "ten"},     {"--frames"},         {"--server", "ftp://x"}, {"--bogus"},
      {"--server", "file:///etc/passwd"}, {"--stage", "0"}, {"--stage", "101"}, {"--stage", "seven"},
      {"--stage", "7x"},     {"--stage"}};
  for (const auto& args : bad) {
    DesktopFlags f;
    std::string error;
    EXPECT_FALSE(parse(args, f, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(TouchScript, ReadsEventsSkipsCommentsAndNamesTheBadLine) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.parse("# pick up and drop\n0.5 began 100 200\n\n0.6 moved 147 200 0\n1 ended 147 200 3\n", error))
      << error;
  // The comment and the blank line yield no event, so five lines of text give three events.
  ASSERT_EQ(script.events().size(), 3u);
  EXPECT_EQ(script.events()[1].phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(script.events()[1].point.location.x, 147);
  EXPECT_EQ(script.events()[2].point.id, 3);

  const struct {
    const char* text;
    const char* line;
  } bad[] = {{"0.5 began 100\n", "line 1"},
             {"0.5 began 1 2\n0.4 ended 1 2\n", "line 2"},
             {"0.5 began 1 2\n\n1.0 tapped 1 2\n", "line 3"},
             {"0.5 began 1 2 x\n", "line 1"},
             {"0.5 began 1 2 3 4\n", "line 1"},
             {"nan began 1 2\n", "line 1"}};
  for (const auto& b : bad) {
    TouchScript s;
    std::string e;
    EXPECT_FALSE(s.parse(b.text, e)) << b.text;
    EXPECT_NE(e.find(b.line), std::string::npos) << e;
  }
}
