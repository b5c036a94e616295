// The native library's entry point on the phone: the app's VM becomes the engine's.
#include <jni.h>

#include "engine/platform/java_vm.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
