// The screens the game screen leads to, built fresh for every visit.
#pragma once

namespace engine {
class Scene;
}

engine::Scene* createTitleScene();
engine::Scene* createStageSelectScene();
