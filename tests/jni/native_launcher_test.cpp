// NativeLauncher against a real JVM running small activity classes that keep what they are given.
#include "game/services/native_launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "jni_test_support.h"

namespace {

using jni_test::LogCapture;
using jni_test::staticInt;
using jni_test::staticString;
using jni_test::StdoutCapture;
using Lines = std::vector<std::string>;

// Calls openURL and openTweetDialog with activity classes that record, are absent or misbehave,
// and also with no VM at all. The outcome is read from the returned bool, the log lines and the
// static fields the activity kept. Where a test needs a VM it starts it first, which also yields
// the JNIEnv of the test thread; taking the log empties it, so each comparison sees only the lines
// since the last one. The list here is the full trace of an openURL that reached the Java method,
// even if that method threw.
const Lines kOpenUrlLines = {"openURL開始",        "Javaクラスを探す",   "メソッドを探す",
                             "メソッドを呼び出す", "Call Method Finish", "openURL終了"};

// openTweetDialog logs this same line whether the whole class or just the static method is
// missing, so the line alone does not tell the two apart.
std::string notFound(const char* method) {
  return std::string("failed:Method could not be found... ClassName[com/example/korokoro/AppActivity] Method[") +
         method + "]";
}

// The bridge left nothing pending, and the VM still answers.
void expectUsableEnv(JNIEnv* env) {
  // JNI permits few calls while an exception is pending, so this check has to come before
  // FindClass.
  EXPECT_FALSE(env->ExceptionCheck());
  jclass string = env->FindClass("java/lang/String");
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_NE(string, nullptr);
  env->DeleteLocalRef(string);
}

// Runs the bridge and one more JNI call: -Xcheck:jni reports a missed exception check on the
// next call, and prints its findings on standard output.
template <typename Call>
void expectNoJniWarnings(JNIEnv* env, Call call) {
  StdoutCapture out;
  call();
  // Object is found whatever the class path holds, so the probe works for the empty class set too.
  jclass probe = env->FindClass("java/lang/Object");
  // FindClass can itself throw, so without this check a later JNI call could be reported on
  // account of the probe.
  env->ExceptionCheck();
  env->DeleteLocalRef(probe);
  // Standard output is restored before the checks below, so that their failure messages are not
  // swallowed by the capture.
  std::string printed = out.finish();
  EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("FATAL"), std::string::npos) << printed;
}

TEST(NativeLauncher, OpenURLHandsTheActivityTheLinkIntact) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_JNI_RECORDER_CLASSES);
  struct Case {
    const char* utf8;
    std::u16string java;
  };
  // Java strings are UTF-16, so 😺, U+1F63A, has to arrive as the pair D83D DE3A. Each malformed
  // run becomes one U+FFFD, not one per byte: E3 81 before b gives a single replacement, and the b
  // survives. The literals are split before b because a hex escape takes in as many hex digits as
  // follow, and b is one.
  const Case cases[] = {
      {"https://example.com/app?id=1&x=y", u"https://example.com/app?id=1&x=y"},
      {"https://example.com/検索?q=ねこ😺&ü", u"https://example.com/検索?q=ねこ😺&ü"},
      {"😺🐾", u"\U0001F63A\U0001F43E"},  // two surrogate pairs
      {"", u""},
      {"a\xff" "b", u"a\uFFFDb"},          // a byte that starts nothing
      {"a\xe3\x81" "b", u"a\uFFFDb"},      // a cut-off three-byte sequence
      {"a\xc0\xaf" "b", u"a\uFFFDb"},      // an overlong '/'
      {"a\xed\xa0\x80" "b", u"a\uFFFDb"},  // an encoded surrogate
  };
  // The activity counts in a static field, which lasts as long as the VM, so starting from 0 holds
  // only if nothing has called this class before.
  int calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    expectNoJniWarnings(env, [&] { EXPECT_TRUE(NativeLauncher::openURL(c.utf8)); });
    EXPECT_EQ(log.take(), kOpenUrlLines);
    EXPECT_EQ(staticInt(env, "calls"), ++calls);
    EXPECT_EQ(staticString(env, "lastMethod"), u"onOpenURL");
    EXPECT_EQ(staticString(env, "url"), c.java);
  }
  expectUsableEnv(env);
}

TEST(NativeLauncher, OpenTweetDialogHandsTheActivityTextAndPicture) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_JNI_RECORDER_CLASSES);
  expectNoJniWarnings(env, [] {
    NativeLauncher::openTweetDialog("にゃんこでかわいく脳トレ！\n\n「ころころパネル」 https://t.example/😺",
                                    "/home/プレイヤー/.local/share/korokoro/korokoro_1.png");
  });
  EXPECT_EQ(log.take(), Lines{"Call Method Finish"});
  EXPECT_EQ(staticInt(env, "calls"), 1);
  EXPECT_EQ(staticString(env, "lastMethod"), u"onOpenTweetDialog");
  EXPECT_EQ(staticString(env, "text"), u"にゃんこでかわいく脳トレ！\n\n「ころころパネル」 https://t.example/\U0001F63A");
  EXPECT_EQ(staticString(env, "imagePath"), u"/home/プレイヤー/.local/share/korokoro/korokoro_1.png");
  expectUsableEnv(env);
}

TEST(NativeLauncher, AThreadOutsideTheVmIsAttachedForTheCallOnly) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_JNI_RECORDER_CLASSES);
  // A JNIEnv is valid only on its own thread, while the JavaVM may be shared, so the worker is
  // given the VM.
  JavaVM* vm = engine::javaVM();
  // Both start as JNI_OK, so finding JNI_EDETACHED later proves that the worker wrote them.
  jint before = JNI_OK, after = JNI_OK;
  bool opened = false;
  std::thread worker([&] {
    void* unused = nullptr;
    before = vm->GetEnv(&unused, JNI_VERSION_1_6);
    opened = NativeLauncher::openURL("https://example.com/from-a-worker");
    NativeLauncher::openTweetDialog("text", "/tmp/picture.png");
    // GetEnv reports whether a thread is attached without attaching it, so a detached answer here
    // means the bridge undid its own attachment. JNI requires a native thread to detach before it
    // exits.
    after = vm->GetEnv(&unused, JNI_VERSION_1_6);
  });
  // The worker writes the locals through references, so they may be read only after the join.
  worker.join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_TRUE(opened);
  EXPECT_EQ(after, JNI_EDETACHED);
  EXPECT_EQ(staticInt(env, "calls"), 2);
  EXPECT_EQ(staticString(env, "url"), u"https://example.com/from-a-worker");
  EXPECT_EQ(staticString(env, "imagePath"), u"/tmp/picture.png");
}

TEST(NativeLauncher, MissingClassIsLoggedAndLeavesNothingPending) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_JNI_EMPTY_CLASSES);
  Lines urlLines, tweetLines;
  expectNoJniWarnings(env, [&] {
    // True although no Java method ran: the result does not tell whether the link was opened. In
    // these tests it is false only when there is no VM.
    EXPECT_TRUE(NativeLauncher::openURL("https://example.com/"));
    urlLines = log.take();
    NativeLauncher::openTweetDialog("text", "/tmp/picture.png");
    tweetLines = log.take();
  });
  EXPECT_EQ(urlLines, (Lines{"openURL開始", "Javaクラスを探す", notFound("onOpenURL"), "openURL終了"}));
  EXPECT_EQ(tweetLines, Lines{notFound("onOpenTweetDialog")});
  expectUsableEnv(env);
}

TEST(NativeLauncher, MissingMethodIsLoggedAndAThrowingActivityIsContained) {
  LogCapture log;
  JNIEnv* env;
  KK_START_VM_OR_SKIP(env, KK_JNI_BROKEN_CLASSES);
  Lines urlLines, tweetLines;
  expectNoJniWarnings(env, [&] {
    // onOpenURL exists and throws: the call was made, the exception ends in the bridge.
    EXPECT_TRUE(NativeLauncher::openURL("https://example.com/"));
    urlLines = log.take();
    // There is no static onOpenTweetDialog, only an instance method of that name.
    NativeLauncher::openTweetDialog("text", "/tmp/picture.png");
    tweetLines = log.take();
  });
  EXPECT_EQ(urlLines, kOpenUrlLines);
  EXPECT_EQ(tweetLines, Lines{notFound("onOpenTweetDialog")});
  // The one call is onOpenURL, counted although it threw; the instance method of the other name
  // was never run.
  EXPECT_EQ(staticInt(env, "calls"), 1);
  expectUsableEnv(env);
}

TEST(NativeLauncher, WithoutAVmOpenURLFailsAndNothingIsCalled) {
  KK_SKIP_IF_VM_STARTED();
  LogCapture log;
  bool asked = false;
  engine::setJavaVMProvider([&asked]() -> JavaVM* {
    asked = true;
    return nullptr;
  });
  EXPECT_FALSE(NativeLauncher::openURL("https://example.com/"));
  // Shows that the bridge did ask the provider for a VM and failed on its null answer, not
  // earlier.
  EXPECT_TRUE(asked);
  // The closing line is absent too, because openURL gives up right after its first one.
  EXPECT_EQ(log.take(), Lines{"openURL開始"});
  NativeLauncher::openTweetDialog("text", "/tmp/picture.png");
  // openTweetDialog logs nothing before it has a VM, and it returns nothing, so this case passes
  // in silence.
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
