// The desktop activity, reached the way the game reaches it: NativeLauncher into the embedded VM.
// Its opener is pointed at /bin/true (or at nothing) so no browser starts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/services/native_launcher.h"
#include "jni_test_support.h"

namespace {

using jni_test::LogCapture;
using jni_test::StdoutCapture;

// Sends links and a share text through NativeLauncher into a JVM running the desktop activity, and
// compares what the activity prints. The helper wraps one openURL call in a StdoutCapture, which
// works on the file descriptor and so also catches what Java writes. Each test starts its VM first
// and is skipped if the process already holds one with a different class path or options, as the
// test with the missing opener would need.
std::string activityOutput(const char* url) {
  StdoutCapture out;
  NativeLauncher::openURL(url);
  return out.finish();
}

TEST(DesktopActivity, OpensOnlyWebLinks) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_DESKTOP_CLASS_DIR, {"-Dkorokoro.opener=/bin/true"});
  struct Case {
    const char* url;
    const char* printed;
  };
  const Case cases[] = {
      {"https://example.com/app?id=1", "opening: https://example.com/app?id=1\n"},
      {"HTTP://EXAMPLE.COM/A", "opening: HTTP://EXAMPLE.COM/A\n"},
      // Passed on as ASCII, whatever the locale.
      {"https://example.com/ねこ 1", "opening: https://example.com/%E3%81%AD%E3%81%93%201\n"},
      {"https://example.com/😺", "opening: https://example.com/%F0%9F%98%BA\n"},
      {"file:///etc/passwd", "refused: file:///etc/passwd\n"},
      {"javascript:alert(document.cookie)", "refused: javascript:alert(document.cookie)\n"},
      {"market://details?id=com.example.korokoro", "refused: market://details?id=com.example.korokoro\n"},
      {"ftp://example.com/", "refused: ftp://example.com/\n"},
      {"http:///etc/passwd", "refused: http:///etc/passwd\n"},
      {"https://", "refused: https://\n"},
      {"http:example.com", "refused: http:example.com\n"},
      {" https://example.com/", "refused:  https://example.com/\n"},
      {"https://example.com/\nopening: https://x/", "refused: https://example.com/\\u000aopening: https://x/\n"},
      {"", "refused: \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(activityOutput(c.url), c.printed);
  }
}

TEST(DesktopActivity, TellsWhenTheOpenerIsMissing) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_DESKTOP_CLASS_DIR, {"-Dkorokoro.opener=/nonexistent/korokoro-opener"});
  std::string printed = activityOutput("https://example.com/");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check. The reason after the bracket is left open.
  EXPECT_EQ(printed.rfind("cannot open https://example.com/: /nonexistent/korokoro-opener could not be started (", 0), 0u)
      << printed;
  EXPECT_EQ(printed.back(), '\n');
  // The first line break is also the last character, so the whole message is a single line.
  EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
}

TEST(DesktopActivity, ShowsTheShareTextAndPicture) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_DESKTOP_CLASS_DIR, {"-Dkorokoro.opener=/bin/true"});
  const std::string picture = testing::TempDir() + "korokoro_1.png";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the activity looks for it.
  std::ofstream(picture) << "png";
  const char* text = "にゃんこでかわいく脳トレ！\n\n「ころころパネル」 https://t.example/😺";
  const std::string shown = std::string("tweet text:\n") + text + "\ntweet picture: ";

  StdoutCapture present;
  NativeLauncher::openTweetDialog(text, picture.c_str());
  EXPECT_EQ(present.finish(), shown + picture + "\n");

  // finish has already put standard output back, so the first capture takes in nothing more and
  // this call needs one of its own.
  StdoutCapture missing;
  NativeLauncher::openTweetDialog(text, "/nonexistent/korokoro_1.png");
  EXPECT_EQ(missing.finish(), shown + "/nonexistent/korokoro_1.png (missing)\n");
}

}  // namespace
