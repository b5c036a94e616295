// A game screen running on the headless host, driven with real touch events and the hand-driven
// frame clock, plus small stage fixtures written as pictures.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/common_item.h"
#include "game/puzzle/game_scene.h"
#include "tests/support/ad_recorder.h"
#include "tests/support/headless_engine.h"

namespace puzzle_test {

// Replaces a stage of the shared catalogue with a small fixture: the board as rows of '#' and
// '.' separated by '/', its top-left at (col0, row0), and the piece counts as (kind, count).
inline void setStage(int stageNo, const std::string& board, int col0, int row0,
                     std::vector<std::pair<int, int>> pieces) {
  CommonItem* c = CommonItem::sharedCommonItem();
  auto& cells = c->stagePanels[stageNo - 1];
  cells.clear();
  int col = col0, row = row0;
  for (char ch : board) {
    if (ch == '/') {
      ++row;
      col = col0;
      continue;
    }
    if (ch == '#') cells.push_back({col, row});
    ++col;
  }
  std::sort(cells.begin(), cells.end(),
            [](const auto& a, const auto& b) { return a[1] != b[1] ? a[1] < b[1] : a[0] < b[0]; });
  std::fill(std::begin(c->stageNeko[stageNo - 1]), std::end(c->stageNeko[stageNo - 1]), 0);
  for (auto [kind, count] : pieces) c->stageNeko[stageNo - 1][kind] = count;
}

struct Game {
  test_support::AdRecorder ads;
  test_support::HeadlessEngine engine;
  GameScene* game = nullptr;

  explicit Game(int stageNo, test_support::HeadlessOptions options = {}) : engine(options) {
    CommonItem::sharedCommonItem()->stageNo = stageNo;
    CommonItem::sharedCommonItem()->sceneNo = 2;
    engine::Scene* scene = GameScene::createScene();
    game = static_cast<GameScene*>(scene->children().front());
    engine.director().runWithScene(scene);
    engine.frames(1);
  }

  engine::AudioRecorder& audio() { return engine.audio(); }

  // Touch coordinates of the middle of grid cell (col, row).
  float cellX(int col) const { return game->boardLeft + 47 * col + 23.5f; }
  float cellY(int row) const { return game->boardTop + 47 * row + 23.5f; }

  void began(int col, int row, int id = 0) { engine.touchBegan(cellX(col), cellY(row), id); }
  void moved(int col, int row, int id = 0) { engine.touchMoved(cellX(col), cellY(row), id); }
  void ended(int col, int row, int id = 0) { engine.touchEnded(cellX(col), cellY(row), id); }
  // A short tap on a cell (well under 0.6 s).
  void tap(int col, int row) {
    began(col, row);
    engine.frames(2);
    ended(col, row);
    engine.frames(1);
  }
  // Picks up at one cell, moves the finger to another, lets go.
  void drag(int fromCol, int fromRow, int toCol, int toRow) {
    began(fromCol, fromRow);
    engine.frames(1);
    moved(toCol, toRow);
    engine.frames(1);
    ended(toCol, toRow);
    engine.frames(1);
  }

  // Presses a button as a finger would: down and up on its middle.
  void press(engine::ButtonGroup* group) {
    engine::Node* button = group->children().front();
    const engine::Rect box = button->worldBoundingBox();
    const float x = box.minX() + box.size.width / 2;
    const float y = engine.director().visibleSize().height - (box.minY() + box.size.height / 2);
    engine.tap(x, y);
  }

  std::pair<int, int> cellOf(int piece) const { return {game->nekoCol[piece], game->nekoRow[piece]}; }
  // How often the audio recorder saw exactly this call.
  int count(const std::string& call) {
    const auto& calls = audio().calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

inline std::string effect(const std::string& path) { return "playEffect " + path + " loop=0 pitch=1 pan=0 gain=1"; }

}  // namespace puzzle_test
