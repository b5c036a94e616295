#include "engine/platform/desktop_jvm.h"

#include <dlfcn.h>
#include <jni.h>

#include <mutex>

#include "engine/base/log.h"

#ifndef KK_LIBJVM_PATH
#error "KK_LIBJVM_PATH must name the JDK's libjvm.so"
#endif

namespace engine {
namespace {
using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

std::mutex gMutex;
bool gTried = false;
JavaVM* gVm = nullptr;

JavaVM* start(const std::string& classPath, const std::vector<std::string>& extraOptions) {
  // Opened rather than linked: a game that never calls the activity never pays for the JVM.
  void* library = dlopen(KK_LIBJVM_PATH, RTLD_NOW | RTLD_GLOBAL);
  if (!library) {
    logFormat("Java VM not started: cannot load %s (%s)", KK_LIBJVM_PATH, dlerror());
    return nullptr;
  }
  auto create = reinterpret_cast<CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"));
  if (!create) {
    logFormat("Java VM not started: %s has no JNI_CreateJavaVM", KK_LIBJVM_PATH);
    return nullptr;
  }

  std::vector<std::string> texts = {"-Djava.class.path=" + classPath,
                                    "-Xrs"};  // SIGINT and SIGTERM stay the game's
  texts.insert(texts.end(), extraOptions.begin(), extraOptions.end());
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    options[i].optionString = const_cast<char*>(texts[i].c_str());
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  void* env = nullptr;
  jint status = create(&vm, &env, &args);
  if (status != JNI_OK) {
    logFormat("Java VM not started: JNI_CreateJavaVM failed (%d)", static_cast<int>(status));
    return nullptr;
  }
  return vm;
}
}  // namespace

JavaVM* startDesktopJvm(const std::string& classPath,
                        const std::vector<std::string>& extraOptions) {
  std::lock_guard<std::mutex> lock(gMutex);
  // A JVM cannot be created twice in one process, not even after a failed try.
  if (!gTried) {
    gTried = true;
    gVm = start(classPath, extraOptions);
  }
  return gVm;
}

}  // namespace engine
