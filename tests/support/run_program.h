// Runs a program as a player or a script would, with its stderr in a file.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// argv[0] is the program's path; returns its exit status, or -1 when it did not start or end.
int runProgram(const std::vector<std::string>& argv, const std::string& stderrFile);
std::string readFile(const std::string& path);

}  // namespace test_support
