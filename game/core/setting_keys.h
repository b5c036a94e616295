// Keys of the stored settings (all integers).
#pragma once

#include <string>

#include "game/core/common_item.h"

namespace setting_keys {

constexpr const char* kSound = "SOUNDFLG";        // 0 sound on, 1 off
constexpr const char* kClear = "CLEARFLG";        // 1 once stage 100 is cleared
constexpr const char* kBeforeStage = "BEFORESTAGE";  // the bear's stage after the whole game
constexpr const char* kReview = "REVIEW";         // 1 once the review page was opened
constexpr const char* kAppCount = "APPCNT";       // the maker's apps the player was told about

// "LEVEL007" for stage 7: 1 once the stage has been cleared.
inline std::string levelKey(int stage) { return "LEVEL" + CommonItem::digitString(stage, 3); }

}  // namespace setting_keys
