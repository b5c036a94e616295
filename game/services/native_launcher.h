// The game's only calls into the app's Java activity: open a link, open the tweet composer.
#pragma once

class NativeLauncher {
 public:
  // Asks the activity to open a web or store page. False only when this thread cannot reach the
  // Java VM; a missing class or method is logged and still counts as done.
  static bool openURL(const char* url);
  // Asks the activity to show the tweet composer with the text and the picture file.
  static void openTweetDialog(const char* text, const char* imagePath);
};
