// The play grid: shapes and sizes, where the grid sits on the screen, cells to points, and the
// stage's board cells.
#include "engine/scene/sprite.h"
#include "game/core/common_item.h"
#include "game/puzzle/game_scene.h"

GameScene::Layout GameScene::layoutFor(engine::Size visible) {
  const float w = visible.width, h = visible.height;
  Layout l;
  l.bannerSpace = h > 640 ? 75.0f : 0.0f;
  const float boardW = kCols * kCell, boardH = kRows * kCell;
  l.boardLeft = (w - boardW) / 2;
  l.boardRight = l.boardLeft + boardW;
  // Centred between the header and the banner space.
  const float margin = (h - l.bannerSpace - boardH - kHeader) / 2;
  l.boardTop = kHeader + margin;
  l.boardBottom = l.boardTop + boardH;
  l.boardTopY = h - l.boardTop;
  l.midY = l.bannerSpace + (h - l.bannerSpace) / 2;
  l.clearY = (h - 110 - 390) / 2 + 390;
  return l;
}

void GameScene::initNekoBlockSize() { neko_shapes::fillBlocks(nekoBlock); }

void GameScene::initNekoSize() { neko_shapes::fillSizes(nekoBlock, nekoWidth, nekoHeight); }

// Gives the cell's top-left corner; y falls as row grows, and makePanel's {0, 1} anchor relies on
// that.
engine::Vec2 GameScene::getPos(int col, int row) const {
  return {boardLeft + static_cast<float>(kCell * col), boardTopY - static_cast<float>(kCell * row)};
}

void GameScene::makePanel() {
  CommonItem* common = CommonItem::sharedCommonItem();
  // Stage numbers start at 1 and slots at 0.
  const auto& cells = common->stagePanels[common->stageNo - 1];
  panelNum = static_cast<int>(cells.size());
  for (int i = 0; i < panelNum; ++i) {
    const int col = cells[i][0], row = cells[i][1];
    // Appended, while chkAnswer reads the first panelNum entries, so panelPos must be empty on
    // entry.
    panelPos.emplace_back(col, row);
    engine::Sprite* cell = engine::Sprite::create("back/Game/Masu.png");
    cell->setAnchorPoint({0, 1});
    cell->setPosition(getPos(col, row));
    addChild(cell, 20, kPanelTag + i);
  }
}
