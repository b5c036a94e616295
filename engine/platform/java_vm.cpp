/*
 * Keeps one process-wide VM pointer, set directly through setJavaVM or filled by the provider when
 * a lookup finds it null.
 */
#include "engine/platform/java_vm.h"

namespace engine {
namespace {
JavaVM* gVm = nullptr;
std::function<JavaVM*()>& provider() {
  static std::function<JavaVM*()> p;
  return p;
}
}  // namespace

JavaVM* javaVM() {
  if (!gVm && provider()) gVm = provider()();
  return gVm;
}

void setJavaVMProvider(std::function<JavaVM*()> p) { provider() = std::move(p); }

void setJavaVM(JavaVM* vm) { gVm = vm; }

}  // namespace engine
