// The final stage's confetti: small looping animations in six colours that wait above the top
// edge, fall at a slant to below the bottom edge and remove themselves.
#include <cstdlib>

#include "engine/action/action.h"
#include "engine/armature/armature.h"
#include "game/puzzle/game_scene.h"

namespace {

// The orange file and armature are spelled "Orenge"; its movement is "Orange".
constexpr const char* kArmatures[6] = {"Blue", "Green", "Orenge", "Pink", "Purple", "Yellow"};
constexpr const char* kMovements[6] = {"Blue", "Green", "Orange", "Pink", "Purple", "Yellow"};

float unit(std::uint32_t draw) { return static_cast<float>(draw / 4294967296.0); }

}  // namespace

const char* GameScene::armatureName(int colour) { return kArmatures[colour]; }
const char* GameScene::movementName(int colour) { return kMovements[colour]; }

GameScene::KamihubukiPlan GameScene::planKamihubuki(const std::uint32_t draws[5]) {
  KamihubukiPlan plan;
  plan.startX = static_cast<float>(draws[0] % 210 + 150);
  plan.endX = static_cast<float>(static_cast<int>(draws[1] % 1080) - 300);
  plan.fallTime = 2.5f + 3 * unit(draws[2]);
  plan.delay = 1.0f + 6 * unit(draws[3]);
  plan.colour = static_cast<int>(draws[4] % 6);
  return plan;
}

void GameScene::createKamihubuki() {
  std::uint32_t draws[5];
  for (std::uint32_t& d : draws) d = arc4random();
  const KamihubukiPlan plan = planKamihubuki(draws);

  engine::Armature* piece = engine::Armature::create(armatureName(plan.colour));
  piece->animation().play(movementName(plan.colour), -1, -1);
  piece->setPosition(plan.startX, visibleSize.height + 50);
  addChild(piece, 5000);
  piece->runAction(engine::sequence(engine::delay(plan.delay), engine::moveTo(plan.fallTime, {plan.endX, -50}),
                                    engine::removeSelf()));
}
