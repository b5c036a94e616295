#include "game/core/scene_routes.h"

#include "engine/scene/node.h"

// The title and stage select screens plug in here; until they exist both lead to an empty scene.
engine::Scene* createTitleScene() { return engine::Scene::create(); }
engine::Scene* createStageSelectScene() { return engine::Scene::create(); }
