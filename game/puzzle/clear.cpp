// The solution check after every release, and the stage clear: progress stored, input locked for
// good, the clear picture dropping in, the clear panel sliding in, and the ending on stage 100.
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "game/core/common_item.h"
#include "game/core/setting_keys.h"
#include "game/puzzle/game_scene.h"
#include "game/services/ad_service.h"

bool GameScene::chkAnswer() const {
  // Only board cells are looked at: every stage's pieces hold exactly as many cells as its
  // board, so covering them all means an exact fit.
  int covered = 0;
  for (int i = 0; i < panelNum; ++i) {
    const int bc = panelPos[i].first, br = panelPos[i].second;
    bool hit = false;
    for (int j = 0; j < nekoTotal && !hit; ++j) {
      const auto& shape = nekoBlock[nekoKind[j]][nekoRot[j]];
      for (int r = 0; r < neko_shapes::kBox && !hit; ++r)
        for (int c = 0; c < neko_shapes::kBox && !hit; ++c)
          hit = shape[r][c] == 1 && nekoCol[j] + c == bc && nekoRow[j] + r == br;
    }
    if (hit) ++covered;
  }
  return covered == panelNum;
}

void GameScene::playClearSequence() {
  CommonItem* common = CommonItem::sharedCommonItem();
  engine::Director* director = engine::Director::get();
  engine::KeyValueStore& store = director->store();
  const float w = visibleSize.width, h = visibleSize.height;
  const bool finalStage = common->stageNo == 100;

  isBusy = true;  // for good: the player leaves through the panel
  isClearEffect = true;
  soundPlay("sound/Clear.ogg");
  if (common->soundOff == 0 && finalStage) director->audio().stopMusic();
  scheduleOnce([this] { isClearEffect = false; }, 2.0f + 0.8f + 0.3f + 1.8f);

  if (finalStage) {
    store.setInt(setting_keys::kClear, 1);
    store.setInt(setting_keys::levelKey(100), 1);
    for (int i = 0; i < kConfettiCount; ++i) createKamihubuki();
  } else {
    store.setInt(setting_keys::levelKey(common->stageNo), 1);
  }

  scheduleOnce(
      [this] {
        soundPlay("sound/close.ogg");
        AdService::shared().setVisibility(CommonItem::sharedCommonItem()->bannerViewId, false);
      },
      2.8f);
  scheduleOnce(
      [this] {
        AdService::shared().setVisibility(CommonItem::sharedCommonItem()->rectViewId, true);
        if (engine::Node* banner = childByTag(kBannerTag)) {
          banner->setVisible(true);
          isBannerShown = true;
        }
      },
      3.1f);

  engine::Sprite* picture = engine::Sprite::create("back/StageClear/StageClear.png");
  picture->setPosition(w / 2, h + 300);
  addChild(picture, 100);
  picture->runAction(engine::sequence(engine::bounceOut(engine::moveTo(2.0, {w / 2, h / 2})), engine::delay(1.0),
                                      engine::removeSelf()));

  // The panel and its buttons wait one screen width to the right; stage 100 has no next stage.
  std::vector<engine::Node*> slide = {clearBack, clearEndMenu, clearNextMenu, clearTwitterMenu};
  if (finalStage) slide = {clearBack, clearTwitterMenu, clearEndMenu};
  for (engine::Node* node : slide)
    node->runAction(engine::sequence(engine::delay(2.8), engine::bounceOut(engine::moveBy(0.3, {-w, 0}))));

  if (finalStage)
    scheduleOnce(
        [] {
          if (CommonItem::sharedCommonItem()->soundOff == 0)
            engine::Director::get()->audio().playMusic("sound/end.ogg", true);
        },
        0.8f);
}
