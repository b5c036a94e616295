#include "game/core/first_scene.h"

#include "engine/scene/node.h"

// The logo screen opens the game once it exists; until then the game starts on an empty scene.
engine::Scene* createFirstScene() { return engine::Scene::create(); }
