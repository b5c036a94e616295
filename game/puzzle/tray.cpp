// The stage's pieces in their starting layout: rows from the top-left of the grid, rotation 0.
#include <algorithm>
#include <string>

#include "engine/scene/sprite.h"
#include "game/core/common_item.h"
#include "game/puzzle/game_scene.h"

void GameScene::makeNeko() {
  CommonItem* common = CommonItem::sharedCommonItem();
  const int* counts = common->stageNeko[common->stageNo - 1];
  nekoTotal = 0;
  for (int kind = 0; kind < neko_shapes::kKinds; ++kind) {
    nekoNum[kind] = counts[kind];
    nekoTotal += nekoNum[kind];
  }

  // A few pieces get room around them; a full tray is packed from the corner.
  const bool spaced = nekoTotal <= 4;
  const int gap = spaced ? 1 : 0;
  int col = spaced ? 1 : 0, row = spaced ? 1 : 0;
  int rowMax = 0, index = 0;
  for (int kind = 0; kind < neko_shapes::kKinds; ++kind) {
    const int w = nekoWidth[kind][0], h = nekoHeight[kind][0];
    for (int n = 0; n < nekoNum[kind]; ++n) {
      // Only the width is checked: rows may run down over the board or below the grid.
      if (col + w - 1 > kCols - 1) {
        row = spaced ? row + rowMax + 1 : row + rowMax;
        col = spaced ? 1 : 0;
        rowMax = 0;
      }
      rowMax = std::max(rowMax, h);
      engine::Sprite* piece = engine::Sprite::create("back/Game/NEko/Neko" + std::to_string(kind) + "_0.png");
      nekoSprite.push_back(piece);
      piece->setAnchorPoint({0, 1});
      piece->setPosition(getPos(col, row));
      addChild(piece, 30, kNekoTag + index);
      ++index;
      nekoCol.push_back(col);
      nekoRow.push_back(row);
      nekoKind.push_back(kind);
      col += w + gap;
    }
  }
  nekoRot.insert(nekoRot.end(), nekoTotal, 0);
}
