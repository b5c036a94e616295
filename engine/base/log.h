// The engine's one logging function: every log line of the program goes through here.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line (stderr by default, or the installed sink).
void logLine(const std::string& line);
// printf-style convenience; formats, then calls logLine.
void logFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go (tests capture them); an empty function restores stderr.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);

}  // namespace engine
