/*
 * Turns the command line into DesktopFlags, reading left to right and stopping at the first
 * mistake with a one-line message. A flag that takes a value consumes the next argument, and a
 * repeated flag overwrites the earlier one. Fields set before a mistake keep their new values, so
 * callers must check the result before using them. --help only sets a field: a bad flag after it
 * still makes the parse fail.
 */
#include "desktop/flags.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Accepts text only if all of it is one decimal number, and leaves out alone otherwise. Empty text
// is refused up front because strtol would return 0 for it without an error.
bool toLong(const char* text, long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise be taken for a new one.
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// Splits at the first x: "960x1920" gives 960 and 1920, while "960x19x20" fails on "19x20". w and
// h are written only once both halves pass.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long a = 0, b = 0;
  if (!toLong(text.substr(0, x).c_str(), a) || !toLong(text.substr(x + 1).c_str(), b)) return false;
  // Checked while still long, so the casts below cannot lose digits.
  if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

const char* usageText() {
  return "usage: korokoro [--headless] [--size WxH] [--data-dir DIR] [--frames N] [--screenshot FILE]\n"
         "                [--input FILE] [--server URL] [--assets DIR] [--stage N]\n";
}

bool parseFlags(int argc, char** argv, DesktopFlags& f, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument whatever it looks like, even one starting with dashes, and moves i
    // past it so the loop does not read it as a flag.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      f.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      f.help = true;
    } else if (arg == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, f.width, f.height)) {
        error = "--size wants WxH in pixels, e.g. 960x1920, not '" + v + "'";
        return false;
      }
    } else if (arg == "--data-dir") {
      if (!value(f.dataDir)) return false;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      // 0 is allowed. The default of -1 cannot be typed, so it always means that no count was
      // given.
      if (!toLong(v.c_str(), f.frames) || f.frames < 0) {
        error = "--frames wants a whole number of frames, not '" + v + "'";
        return false;
      }
    } else if (arg == "--screenshot") {
      if (!value(f.screenshot)) return false;
    } else if (arg == "--input") {
      if (!value(f.input)) return false;
    } else if (arg == "--server") {
      if (!value(f.server)) return false;
      if (f.server.rfind("http://", 0) != 0 && f.server.rfind("https://", 0) != 0) {
        error = "--server wants an http:// or https:// URL, not '" + f.server + "'";
        return false;
      }
    } else if (arg == "--assets") {
      if (!value(f.assets)) return false;
    } else if (arg == "--stage") {
      if (!value(v)) return false;
      long stage = 0;
      // 0 stands for the usual start in DesktopFlags, so it is refused here as a stage.
      if (!toLong(v.c_str(), stage) || stage < 1 || stage > 100) {
        error = "--stage wants a stage number from 1 to 100, not '" + v + "'";
        return false;
      }
      f.stage = static_cast<int>(stage);
    } else {
      error = "unknown flag: " + arg;
      return false;
    }
  }
  return true;
}
