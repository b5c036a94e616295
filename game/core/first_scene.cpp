#include "game/core/first_scene.h"

#include "engine/scene/node.h"
#include "game/core/common_item.h"
#include "game/puzzle/game_scene.h"

namespace {
int startStage = 0;
}

void setStartStage(int stage) { startStage = stage; }

// The logo screen opens the game once it exists; until then the game starts on an empty scene.
// A chosen start stage skips the menus. Read at launch, after the shared state exists.
engine::Scene* createFirstScene() {
  if (startStage >= 1 && startStage <= 100) {
    CommonItem* common = CommonItem::sharedCommonItem();
    common->stageNo = startStage;
    common->sceneNo = 2;
    // No level track is playing yet (the menus would have started one), so the game screen
    // starts its own.
    common->bgmNo = 0;
    return GameScene::createScene();
  }
  return engine::Scene::create();
}
