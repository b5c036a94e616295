/*
 * Reads seconds from the system's time of day or the accumulated frame time.
 */
#include "engine/base/clock.h"

#include <sys/time.h>

namespace engine {

double Clock::now() const {
  if (!wall_) return frameTime_;
  timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 0.000001;
}

}  // namespace engine
