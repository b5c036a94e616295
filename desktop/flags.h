// The desktop host's command line. These flags are a contract other tools rely on.
#pragma once

#include <string>

struct DesktopFlags {
  bool headless = false;
  int width = 0;  // 0: 450x900 windowed, 960x1920 headless
  int height = 0;
  std::string dataDir;
  long frames = -1;
  std::string screenshot;
  std::string input;
  std::string server;
  std::string assets;
  int stage = 0;  // 1..100: start on the game screen of this stage; 0: the usual start
  bool help = false;
};

// False with a one-line message in error when the command line is not understood.
bool parseFlags(int argc, char** argv, DesktopFlags& flags, std::string& error);
const char* usageText();
