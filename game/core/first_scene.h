// The scene the game opens on.
#pragma once

namespace engine {
class Scene;
}

engine::Scene* createFirstScene();

// Opens the game straight on the game screen of this stage (1..100) instead; 0 for the usual way.
void setStartStage(int stage);
