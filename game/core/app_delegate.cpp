/*
 * Configures the director at launch, then stops and restarts its loop as the app leaves and
 * returns. Launch goes from the view to the display settings, then the shared state, and hands
 * over the first scene last. Both background handlers read soundOff from CommonItem, so they touch
 * music only while sound is on.
 */
#include "game/core/app_delegate.h"

#include "engine/app/host.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "game/core/common_item.h"
#include "game/core/first_scene.h"

engine::SurfaceAttributes AppDelegate::surfaceAttributes() const {
  engine::SurfaceAttributes a;
  a.red = a.green = a.blue = a.alpha = 8;
  a.depth = 24;
  a.stencil = 8;
  return a;
}

bool AppDelegate::launchFinished() {
  engine::Director* director = engine::Director::get();
  // A view that is already set is kept; a window is created only when there is none.
  if (!director->view()) {
    int width = 0, height = 0;
    engine::preferredWindowSize(width, height);
    director->setView(engine::View::createWindow("My Game", width, height));
  }
  director->setShowStats(false);
  director->setFrameInterval(1.0 / 60);
  director->setContentScale(2.0f);
  director->setDesignResolution(480, 960, engine::ResolutionPolicy::FixedWidth);
  // First use of the shared state: builds it with the whole catalogue.
  CommonItem::sharedCommonItem()->adsPending = true;
  director->runWithScene(createFirstScene());
  return true;
}

void AppDelegate::enteredBackground() {
  engine::Director* director = engine::Director::get();
  director->stopLoop();
  if (CommonItem::sharedCommonItem()->soundOff == 0) director->audio().pauseMusic();
}

void AppDelegate::enteringForeground() {
  engine::Director* director = engine::Director::get();
  director->startLoop();
  // Without this test, a muted game could start music on return.
  if (CommonItem::sharedCommonItem()->soundOff == 0) director->audio().resumeMusic();
}
