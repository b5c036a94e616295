// Hands native code the Java VM. On the phone it is the VM the app was loaded in; on the
// desktop the host installs a provider that starts one on first use.
#pragma once

#include <functional>

struct JavaVM_;  // jni.h's C++ JavaVM
using JavaVM = JavaVM_;

namespace engine {

// The VM, or null when there is none (no provider, or it could not start).
JavaVM* javaVM();
// Installs the provider; called at most once per VM lookup until it returns non-null.
void setJavaVMProvider(std::function<JavaVM*()> provider);
// A VM the platform already has (Android's JNI_OnLoad).
void setJavaVM(JavaVM* vm);

}  // namespace engine
