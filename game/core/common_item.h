// The one object that outlives the screens: play position, sound switch, hand-over flags, ad view
// ids, share link text, store addresses and the stage catalogue.
#pragma once

#include <string>
#include <vector>

class CommonItem {
 public:
  // The one instance, created with the whole catalogue on the first call; never destroyed.
  static CommonItem* sharedCommonItem();

  // Catalogue builders, used while the instance is being created.
  static void makePanel(int count, int stageIndex, const int* cells);
  static void makeHint(int count, int stageIndex, const int* cells);
  static void makeNeko(int stageIndex, const int* counts);

  // Decimal text left-padded with "0" to at least width characters.
  static std::string digitString(int value, int width);
  // Seconds from the engine's clock; only differences of two readings mean anything.
  static double getSec();

  std::string tweetUrlText;
  int sceneNo = 0;  // 0 title, 1 stage select, 2 game
  int bgmNo = 1;    // level music now playing, 1..4
  int toNextStage = 0;
  int bannerViewId = 0;
  int rectViewId = 0;
  bool titleSeen = false;
  int stageNo = 1;  // 1..100
  std::vector<std::vector<std::vector<int>>> stagePanels;  // [stage][cell] = {col, row}
  int stageNeko[100][22] = {};
  std::vector<std::vector<std::vector<int>>> stageHints;
  bool adsPending = false;
  int soundOff = 0;
  std::string packageId;
  std::string reviewUrl;
  std::string otherAppsUrl;

 private:
  CommonItem() = default;
  void buildCatalogue();

  static CommonItem* instance;
};
