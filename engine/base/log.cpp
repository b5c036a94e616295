/*
 * Sends each line to the installed sink, or to stderr without one, under one mutex.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void logLine(const std::string& line) {
  // Held while the sink runs, so a sink must not log.
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (sink()) {
    sink()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void logFormat(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 1023 characters.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  logLine(buffer);
}

void setLogSink(LogSink s) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  sink() = std::move(s);
}

}  // namespace engine
