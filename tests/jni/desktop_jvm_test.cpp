// Starting the desktop VM when it cannot start.
#include "engine/platform/desktop_jvm.h"

#include <gtest/gtest.h>

#include "jni_test_support.h"

namespace {

TEST(DesktopJvm, ARefusedStartIsLoggedAndNotRetried) {
  KK_SKIP_IF_VM_STARTED();
  jni_test::LogCapture log;
  EXPECT_EQ(engine::startDesktopJvm(KK_JNI_RECORDER_CLASSES, {"-Xno-such-option"}), nullptr);
  std::vector<std::string> lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Java VM not started"), std::string::npos) << lines[0];
  // No second try: the JVM may not allow another creation in the same process.
  EXPECT_EQ(engine::startDesktopJvm(KK_JNI_RECORDER_CLASSES), nullptr);
  EXPECT_TRUE(log.take().empty());
}

}  // namespace
