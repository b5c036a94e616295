#include "game/services/server_base.h"

#include "build_settings.h"

namespace server_base {
namespace {
std::string& value() {
  static std::string v = build_settings::kServerBase;
  return v;
}
}  // namespace

const std::string& get() { return value(); }

void set(const std::string& url) {
  // Script names are appended directly, so the base always ends with a slash.
  value() = url.empty() || url.back() == '/' ? url : url + "/";
}
}  // namespace server_base
