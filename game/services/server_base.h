// Root URL of the maker's web server: the build setting, unless the host chose another.
#pragma once

#include <string>

namespace server_base {
const std::string& get();
void set(const std::string& url);
}  // namespace server_base
