// Sets the engine up as the headless host does: off-screen view, 480-point fixed-width design at
// content scale 2, frame clock, audio recorder, a temporary writable directory.
#pragma once

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"

namespace test_support {

struct HeadlessOptions {
  int width = 960;
  int height = 1920;
  std::string assetRoot;  // empty: the built game assets
};

class HeadlessEngine {
 public:
  explicit HeadlessEngine(const HeadlessOptions& options = {});
  ~HeadlessEngine();

  engine::Director& director() { return *engine::Director::get(); }
  engine::AudioRecorder& audio() { return *audio_; }
  const std::string& writableDir() const { return writableDir_; }
  // Steps whole 1/60 s frames.
  void advance(double seconds) { director().advance(seconds); }
  void frames(int n);

  // Touch helpers in touch coordinates (design points, y down from the top).
  void touchBegan(float x, float y, int id = 0);
  void touchMoved(float x, float y, int id = 0);
  void touchEnded(float x, float y, int id = 0);
  void tap(float x, float y, int id = 0);

 private:
  engine::AudioRecorder* audio_ = nullptr;
  std::string writableDir_;
};

// A fresh empty directory under the system's temporary folder.
std::string makeTempDir(const std::string& prefix);

}  // namespace test_support
