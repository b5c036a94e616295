// Runs one scene at a time: the view and its design resolution, the frame loop, scene changes
// (at once, or through a fade via black), touch routing, screen capture, and the services every
// screen reaches (files, textures, fonts, audio, store, HTTP).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/platform/files.h"
#include "engine/touch/touch.h"

namespace engine {

class AudioEngine;
class FontRenderer;
class HttpClient;
class KeyValueStore;
class Node;
class Scene;
class TextureCache;
class TouchTarget;
class View;

enum class ResolutionPolicy {
  // The design width fills the screen width; the visible height follows the aspect ratio.
  FixedWidth,
};

class Director {
 public:
  static Director* get();

  // View and resolution.
  void setView(std::unique_ptr<View> view);
  View* view() const { return view_.get(); }
  void setDesignResolution(float width, float height, ResolutionPolicy policy);
  Size designSize() const { return designSize_; }
  // (480, ceil(screen height / (screen width / 480))) for the fixed-width design of 480.
  Size visibleSize() const;
  // Screen pixels per design point.
  float pixelsPerPoint() const;
  void setContentScale(float scale) { contentScale_ = scale; }
  float contentScale() const { return contentScale_; }
  void setFrameInterval(double seconds) { frameInterval_ = seconds; }
  double frameInterval() const { return frameInterval_; }
  void setShowStats(bool show) { showStats_ = show; }
  bool showStats() const { return showStats_; }

  // Services. The host installs them before launch; defaults are in-memory/silent.
  Files& files() { return files_; }
  Clock& clock() { return clock_; }
  ActionManager& actions() { return actions_; }
  AudioEngine& audio();
  void setAudio(std::unique_ptr<AudioEngine> audio);
  KeyValueStore& store();
  void setStore(std::unique_ptr<KeyValueStore> store);
  HttpClient& http();
  void setHttp(std::unique_ptr<HttpClient> http);
  FontRenderer& fonts();
  TextureCache& textures();

  // Scenes.
  void runWithScene(Scene* scene);
  // Takes effect at the start of the next frame; the new scene enters and appears at once.
  void replaceScene(Scene* scene);
  // Fades the running scene to black, then the new one in from black; the new scene enters
  // half way and appears at the end. No touch is delivered while it runs.
  void replaceSceneWithFade(Scene* scene, double duration = 0.7);
  Scene* runningScene() const { return running_.get(); }
  bool isTransitioning() const { return fade_.active || pending_; }

  // Frame loop.
  void stopLoop() { loopRunning_ = false; }
  void startLoop() { loopRunning_ = true; }
  bool isLoopRunning() const { return loopRunning_; }
  // One frame: deliver HTTP completions, run actions and updates, draw, capture. Does nothing
  // while the loop is stopped.
  void stepFrame(double dt);
  // Steps whole frames of the frame interval until `seconds` have passed.
  void advance(double seconds);
  std::uint64_t frameCount() const { return frames_; }
  // Called after each frame is presented.
  void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

  // Touches from the host, in touch coordinates.
  void touchesBegan(const std::vector<TouchPoint>& points);
  void touchesMoved(const std::vector<TouchPoint>& points);
  void touchesEnded(const std::vector<TouchPoint>& points);
  void touchesCancelled(const std::vector<TouchPoint>& points);
  // Sees every touch first; returning true swallows it (a full-screen ad over the game).
  void setTouchInterceptor(std::function<bool(TouchPhase, const Touch&)> interceptor) {
    interceptor_ = std::move(interceptor);
  }

  // Drawn above every scene and the fade (stand-in ads, for instance).
  void setOverlay(Node* overlay);
  Node* overlay() const { return overlay_.get(); }

  // Writes the next frame, once drawn, to fileName in the writable directory and always calls
  // back with success and the full path.
  void captureScreen(const std::string& fileName, std::function<void(bool, const std::string&)> done);

  // Nodes that asked for update(dt) every frame.
  void registerUpdate(Node* node);
  void unregisterUpdate(Node* node);

  // Releases the scenes, the overlay and the services (end of the process or of a test).
  void shutdown();

 private:
  Director();
  void switchTo(Scene* scene, bool appearNow);
  void draw();
  void deliver(TouchPhase phase, const std::vector<TouchPoint>& points);
  void cancelAllTouches();
  void runCaptures();

  std::unique_ptr<View> view_;
  Size designSize_{480, 960};
  float contentScale_ = 1.0f;
  double frameInterval_ = 1.0 / 60;
  bool showStats_ = false;

  Files files_;
  Clock clock_;
  ActionManager actions_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<FontRenderer> fonts_;
  std::unique_ptr<TextureCache> textures_;

  RefPtr<Scene> running_;
  RefPtr<Scene> pending_;
  struct Fade {
    bool active = false;
    double duration = 0, elapsed = 0;
    bool switched = false;
    RefPtr<Scene> next;
  } fade_;
  RefPtr<Node> overlay_;
  bool loopRunning_ = true;
  std::uint64_t frames_ = 0;
  std::function<void()> frameObserver_;

  struct Route {
    enum Kind { Swallowed, Target, Listeners } kind = Listeners;
    RefPtr<Node> node;           // the button or scroll view holding the touch
    RefPtr<Node> scrollParent;   // a scroll view under a held button, watching for a drag
  };
  std::map<int, Route> routes_;
  std::function<bool(TouchPhase, const Touch&)> interceptor_;

  struct Capture {
    std::string fileName;
    std::function<void(bool, const std::string&)> done;
  };
  std::vector<Capture> captures_;
  std::vector<Node*> updates_;
};

}  // namespace engine
