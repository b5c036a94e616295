#include "game/services/native_launcher.h"

#include <jni.h>

#include <string>

#include "build_settings.h"
#include "engine/base/log.h"
#include "engine/platform/java_vm.h"

namespace {

// NewStringUTF wants modified UTF-8 and mangles anything outside the BMP (emoji), so the text is
// decoded here and handed to NewString as UTF-16. A malformed byte becomes U+FFFD.
std::u16string utf8ToUtf16(const char* text) {
  std::u16string out;
  if (!text) return out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    unsigned char lead = *s;
    char32_t cp;
    int extra;
    char32_t least;  // smallest code point allowed for this length (no overlong forms)
    if (lead < 0x80) {
      cp = lead, extra = 0, least = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F, extra = 1, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F, extra = 2, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07, extra = 3, least = 0x10000;
    } else {
      out.push_back(u'\uFFFD');
      ++s;
      continue;
    }
    int taken = 0;
    while (taken < extra && (s[1 + taken] & 0xC0) == 0x80) {
      cp = (cp << 6) | (s[1 + taken] & 0x3F);
      ++taken;
    }
    if (taken < extra || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(u'\uFFFD');
      s += taken > 0 ? taken + 1 : 1;
      continue;
    }
    s += 1 + extra;
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
  return out;
}

// Any JNI call that can throw leaves the exception pending; nothing else may be called until it
// is cleared.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// This thread's environment. A thread that was not attached is attached for the call only: a
// thread left attached when it ends keeps the VM from shutting down.
class ThreadEnv {
 public:
  ThreadEnv() : vm_(engine::javaVM()) {
    if (!vm_) return;
    void* env = nullptr;
    jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) {
      env_ = static_cast<JNIEnv*>(env);
    } else if (status == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
      env_ = static_cast<JNIEnv*>(env);
      attachedHere_ = true;
    }
  }
  ~ThreadEnv() {
    if (attachedHere_) vm_->DetachCurrentThread();
  }
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;

  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attachedHere_ = false;
};

// Every local reference made inside goes when this ends: the game's main thread never returns to
// Java, so nothing else would free them.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kRefs) == JNI_OK) {
    if (!pushed_) clearException(env);
  }
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

  bool pushed() const { return pushed_; }

 private:
  static constexpr jint kRefs = 4;  // the class and up to two strings
  JNIEnv* env_;
  bool pushed_;
};

void logNotFound(const char* className, const char* method) {
  engine::logFormat("failed:Method could not be found... ClassName[%s] Method[%s]", className,
                    method);
}

// Calls a static void method of the activity with string arguments. `traced` adds the step lines
// that openURL logs.
template <int N>
void callActivity(JNIEnv* env, const char* method, const char* signature,
                  const char* const (&args)[N], bool traced) {
  LocalFrame frame(env);
  if (!frame.pushed()) return;

  const char* className = build_settings::kJniClassPath;
  if (traced) engine::logLine("Javaクラスを探す");
  jclass activity = env->FindClass(className);
  if (clearException(env) || !activity) {
    logNotFound(className, method);
    return;
  }
  if (traced) engine::logLine("メソッドを探す");
  jmethodID id = env->GetStaticMethodID(activity, method, signature);
  if (clearException(env) || !id) {
    logNotFound(className, method);
    return;
  }

  jvalue values[N];
  for (int i = 0; i < N; ++i) {
    std::u16string text = utf8ToUtf16(args[i]);
    jstring string =
        env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (clearException(env) || !string) return;  // out of Java memory: give up quietly
    values[i].l = string;
  }

  if (traced) engine::logLine("メソッドを呼び出す");
  env->CallStaticVoidMethodA(activity, id, values);
  clearException(env);  // whatever the activity threw ends here
  engine::logLine("Call Method Finish");
}

}  // namespace

bool NativeLauncher::openURL(const char* url) {
  engine::logLine("openURL開始");
  ThreadEnv env;
  if (!env.get()) return false;
  const char* const args[] = {url};
  callActivity(env.get(), "onOpenURL", "(Ljava/lang/String;)V", args, true);
  engine::logLine("openURL終了");
  return true;
}

void NativeLauncher::openTweetDialog(const char* text, const char* imagePath) {
  ThreadEnv env;
  if (!env.get()) return;
  const char* const args[] = {text, imagePath};
  callActivity(env.get(), "onOpenTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V", args,
               false);
}
