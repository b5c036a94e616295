// The desktop's Java VM: started inside the game process on first use, so the native bridge has
// an activity to call.
#pragma once

#include <string>
#include <vector>

struct JavaVM_;  // jni.h's C++ JavaVM
using JavaVM = JavaVM_;

namespace engine {

// Loads libjvm at run time and starts a VM with `classPath` as its class path (and the extra
// options, e.g. "-Xcheck:jni"). A process holds one VM: later calls return the first result,
// whatever they ask for. Null, with a log line, when the VM cannot start.
JavaVM* startDesktopJvm(const std::string& classPath,
                        const std::vector<std::string>& extraOptions = {});

}  // namespace engine
