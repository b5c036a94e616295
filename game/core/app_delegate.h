// The application object: configures the view at launch, opens the first screen, and pauses the
// frame loop and music while the app is in the background.
#pragma once

#include "engine/app/application.h"

class AppDelegate : public engine::Application {
 public:
  engine::SurfaceAttributes surfaceAttributes() const override;
  bool launchFinished() override;
  void enteredBackground() override;
  void enteringForeground() override;
};
