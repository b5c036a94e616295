// The scene the game opens on.
#pragma once

namespace engine {
class Scene;
}

engine::Scene* createFirstScene();
