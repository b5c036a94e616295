// A real JVM for the bridge tests, plus small readers for what the activity classes kept.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/desktop_jvm.h"
#include "engine/platform/java_vm.h"

namespace jni_test {

constexpr const char* kActivity = "com/example/korokoro/AppActivity";

// Installs the desktop provider for a VM on `classDir` and starts it. A process holds one VM, so
// a test wanting another class path (or other options) than an earlier test of the same process
// gets null and should skip; ctest runs every test in a process of its own.
inline std::string& startedVm() {
  static std::string key;
  return key;
}

inline JNIEnv* startVm(const std::string& classDir, std::vector<std::string> options = {}) {
  options.push_back("-Xcheck:jni");  // reports every JNI call made with an unchecked exception
  std::string key = classDir;
  for (const auto& option : options) key += "\n" + option;
  if (!startedVm().empty() && startedVm() != key) return nullptr;
  startedVm() = key;
  engine::setJavaVMProvider([classDir, options] { return engine::startDesktopJvm(classDir, options); });
  JavaVM* vm = engine::javaVM();
  if (!vm) return nullptr;
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

#define KK_SKIP_IF_VM_STARTED()                                                     \
  do {                                                                             \
    if (!::jni_test::startedVm().empty()) GTEST_SKIP() << "needs a process without a VM"; \
  } while (0)

#define KK_START_VM_OR_SKIP(env, ...)                                                   \
  do {                                                                                   \
    env = ::jni_test::startVm(__VA_ARGS__);                                              \
    if (!env) GTEST_SKIP() << "needs a fresh process for its VM (run it alone or by ctest)"; \
  } while (0)

// Log lines, captured from SetUp on.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { engine::setLogSink({}); }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
  std::vector<std::string> lines;
};

// Everything written to file descriptor 1 while alive: the activity's prints and the JVM's own
// -Xcheck:jni warnings both go there.
class StdoutCapture {
 public:
  StdoutCapture() : file_(std::tmpfile()) {
    std::fflush(stdout);
    saved_ = dup(1);
    dup2(fileno(file_), 1);
  }
  ~StdoutCapture() {
    finish();
    std::fclose(file_);
  }
  std::string finish() {
    if (saved_ >= 0) {
      std::fflush(stdout);
      dup2(saved_, 1);
      close(saved_);
      saved_ = -1;
      std::rewind(file_);
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, n);
    }
    return text_;
  }

 private:
  std::FILE* file_;
  int saved_ = -1;
  std::string text_;
};

inline jclass findActivity(JNIEnv* env) {
  jclass cls = env->FindClass(kActivity);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    ADD_FAILURE() << "no class " << kActivity;
    return nullptr;
  }
  return cls;
}

inline std::u16string fromJava(JNIEnv* env, jstring s) {
  if (!s) return u"(null)";
  const jchar* chars = env->GetStringChars(s, nullptr);
  std::u16string out(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(s));
  env->ReleaseStringChars(s, chars);
  return out;
}

// A static String field of the activity class, as UTF-16; "(null)" when unset.
inline std::u16string staticString(JNIEnv* env, const char* field) {
  jclass cls = findActivity(env);
  if (!cls) return u"(no class)";
  jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
  std::u16string out = u"(no field)";
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else {
    auto value = static_cast<jstring>(env->GetStaticObjectField(cls, id));
    out = fromJava(env, value);
    env->DeleteLocalRef(value);
  }
  env->DeleteLocalRef(cls);
  return out;
}

inline int staticInt(JNIEnv* env, const char* field) {
  jclass cls = findActivity(env);
  if (!cls) return -1;
  jfieldID id = env->GetStaticFieldID(cls, field, "I");
  int out = -1;
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else {
    out = env->GetStaticIntField(cls, id);
  }
  env->DeleteLocalRef(cls);
  return out;
}

}  // namespace jni_test
