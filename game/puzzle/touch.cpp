// Touches on the pieces: a touch picks a piece up, moving drags it cell by cell inside the grid
// while the drag picture glides after the finger, a short tap turns it, and every release ends
// with the solution check.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/scene/sprite.h"
#include "game/core/common_item.h"
#include "game/puzzle/game_scene.h"
#include "game/services/native_launcher.h"

namespace {

std::string nekoPicture(const char* prefix, int kind, int rotation) {
  return std::string("back/Game/NEko/") + prefix + std::to_string(kind) + "_" + std::to_string(rotation) + ".png";
}

}  // namespace

void GameScene::playNyan() { soundPlay(lrand48() % 2 == 0 ? "sound/Nyan1.ogg" : "sound/Nyan2.ogg"); }

void GameScene::onTouchesBegan(const engine::Touches& touches) {
  if (!isEntered || isBusy || isHold || isWindowOpen) return;
  for (const engine::Touch& touch : touches) {
    const engine::Vec2 p = touch.location();
    const engine::Vec2 q = touch.drawingLocation();
    for (int i = 0; i < nekoTotal; ++i) {
      engine::Node* piece = childByTag(kNekoTag + i);
      if (!piece) continue;
      // The whole picture box counts, empty corners included; the lowest index wins.
      if (!piece->boundingBox().contains(q)) continue;
      touchStartTime = CommonItem::getSec();
      // A piece is only taken by a point strictly inside the grid (a starting piece may hang
      // below it).
      if (boardLeft < p.x && p.x < boardRight && boardTop < p.y && p.y < boardBottom) {
        isHold = true;
        touchCol = static_cast<int>((p.x - boardLeft) / kCell);
        touchRow = static_cast<int>((p.y - boardTop) / kCell);
        holdOffsetCol = touchCol - nekoCol[i];
        holdOffsetRow = touchRow - nekoRow[i];
        holdIndex = i;
        playNyan();
      }
      return;
    }
  }
}

void GameScene::showCatch(float x, float gy) {
  isCatchShown = true;
  engine::Sprite* piece = nekoSprite[holdIndex];
  catchSprite->setPicture(nekoPicture("Catch_Neko", nekoKind[holdIndex], nekoRot[holdIndex]));
  catchSprite->setVisible(true);
  catchOffsetX = x - piece->position().x;
  catchOffsetY = gy - piece->position().y;
}

void GameScene::onTouchesMoved(const engine::Touches& touches) {
  if (!isEntered || !isHold || isBusy || isWindowOpen) return;
  const int kind = nekoKind[holdIndex];
  const int rot = nekoRot[holdIndex];
  const int w = nekoWidth[kind][rot], h = nekoHeight[kind][rot];
  for (const engine::Touch& touch : touches) {
    const float x = touch.location().x, y = touch.location().y;
    const float gy = touch.drawingLocation().y;
    if (CommonItem::getSec() - touchStartTime >= kTapTime && !isCatchShown) showCatch(x, gy);

    int col = std::clamp(static_cast<int>((x - boardLeft) / kCell), 0, kCols - 1);
    int row = std::clamp(static_cast<int>((y - boardTop) / kCell), 0, kRows - 1);
    // The picture follows the finger smoothly; the piece itself jumps from cell to cell.
    catchSprite->setPosition(x - catchOffsetX, gy - catchOffsetY);

    // Keep the whole piece inside the grid.
    if (col - holdOffsetCol < 0)
      col = holdOffsetCol;
    else if (col - holdOffsetCol + w > kCols)
      col = kCols - w + holdOffsetCol;
    if (row - holdOffsetRow < 0)
      row = holdOffsetRow;
    else if (row - holdOffsetRow + h > kRows)
      row = kRows - h + holdOffsetRow;

    if (col != touchCol || row != touchRow) {
      isMoved = true;
      nekoCol[holdIndex] += col - touchCol;
      nekoRow[holdIndex] += row - touchRow;
      nekoSprite[holdIndex]->setPosition(getPos(nekoCol[holdIndex], nekoRow[holdIndex]));
      touchCol = col;
      touchRow = row;
      if (!isCatchShown) showCatch(x, gy);
      soundPlay("sound/move.ogg");
    }
  }
}

void GameScene::onTouchesEnded(const engine::Touches& touches) {
  // After the clear only a tap on the shown banner counts.
  if ((isBusy || isWindowOpen) && !isBannerShown) return;
  for (const engine::Touch& touch : touches) {
    if (isBannerShown) {
      engine::Node* banner = childByTag(kBannerTag);
      if (banner && banner->boundingBox().contains(touch.drawingLocation())) {
        soundPlay("sound/button.ogg");
        NativeLauncher::openURL(bannerURL.c_str());
        return;
      }
      continue;
    }
    if (!isHold) continue;
    catchSprite->setVisible(false);
    bool turned = false;
    if (!isMoved && CommonItem::getSec() - touchStartTime < kTapTime) {
      // Turned clockwise about its top-left cell; the next drag pulls it back inside the grid.
      const int i = holdIndex;
      nekoRot[i] = nekoRot[i] == 3 ? 0 : nekoRot[i] + 1;
      nekoSprite[i]->setPicture(nekoPicture("Neko", nekoKind[i], nekoRot[i]));
      turned = true;
    }
    if (chkAnswer())
      playClearSequence();
    else if (!turned)
      playNyan();
    holdIndex = 0;
    isHold = false;
    isMoved = false;
    isCatchShown = false;
  }
}
