/*
 * Drives the game frame by frame: stepFrame applies a queued scene change, hands over HTTP
 * completions, moves a fade on, runs actions and node updates, then draws, captures and presents.
 * Scenes change hands in switchTo, which runs at once, at the start of the next frame or half way
 * through a fade. Touches come in separately through deliver, which picks a receiver when a finger
 * goes down and remembers it in routes_ until the finger lifts. Audio, store and HTTP fall back to
 * defaults made on first use when the host has installed none.
 */
#include "engine/scene/director.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/render/texture_cache.h"
#include "engine/render/view.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/node.h"
#include "engine/store/key_value_store.h"
#include "engine/text/font_renderer.h"
#include "engine/touch/touch_target.h"

namespace engine {

Director* Director::get() {
  // Lives for the whole process, as the screens expect.
  static Director* instance = new Director();
  return instance;
}

Director::Director() = default;

void Director::setView(std::unique_ptr<View> view) {
  // The texture cache holds a reference to the old view's renderer, so it must go before that view
  // does.
  textures_.reset();
  view_ = std::move(view);
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy) {
  designSize_ = {width, height};
}

float Director::pixelsPerPoint() const {
  // visibleSize divides by this value, so the fallback is 1 and not 0.
  if (!view_ || designSize_.width <= 0) return 1.0f;
  return static_cast<float>(view_->pixelWidth()) / designSize_.width;
}

Size Director::visibleSize() const {
  if (!view_) return designSize_;
  const float scale = pixelsPerPoint();
  // With a design width of 480 on a 1080x1920 view the scale is 2.25, and 1920 / 2.25 = 853.3
  // rounds up to 854.
  return {designSize_.width, std::ceil(static_cast<float>(view_->pixelHeight()) / scale)};
}

AudioEngine& Director::audio() {
  if (!audio_) audio_ = std::make_unique<AudioRecorder>();
  return *audio_;
}
void Director::setAudio(std::unique_ptr<AudioEngine> audio) { audio_ = std::move(audio); }

KeyValueStore& Director::store() {
  if (!store_) store_ = createMemoryStore();
  return *store_;
}
void Director::setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

HttpClient& Director::http() {
  if (!http_) http_ = std::make_unique<HttpClient>();
  return *http_;
}
void Director::setHttp(std::unique_ptr<HttpClient> http) { http_ = std::move(http); }

FontRenderer& Director::fonts() {
  if (!fonts_) fonts_ = createTtfFontRenderer();
  return *fonts_;
}

TextureCache& Director::textures() {
  if (!view_) setView(View::createHeadless(960, 1920));
  if (!textures_) textures_ = std::make_unique<TextureCache>(view_->renderer(), files_);
  return *textures_;
}

void Director::runWithScene(Scene* scene) {
  if (running_) {
    replaceScene(scene);
    return;
  }
  switchTo(scene, true);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  // Only stored here, so a second call before the next frame replaces the first. Until then
  // deliver drops touches.
  pending_ = scene;
}

void Director::replaceSceneWithFade(Scene* scene, double duration) {
  if (!scene) return;
  if (!running_) {
    switchTo(scene, true);
    return;
  }
  // deliver ignores touches during a fade, so a button held now would otherwise never hear that
  // its press ended.
  cancelAllTouches();
  fade_.active = true;
  // draw divides by half the duration, so zero must not get through.
  fade_.duration = std::max(duration, 1e-3);
  fade_.elapsed = 0;
  fade_.switched = false;
  fade_.next = scene;
}

void Director::switchTo(Scene* scene, bool appearNow) {
  cancelAllTouches();
  // Both scenes are retained across the switch: the new one before the old one's onExit can run,
  // the old one until this function returns.
  RefPtr<Scene> keep(scene);
  RefPtr<Scene> old = running_;
  if (old) old->onExit();
  running_ = keep;
  scene->onEnter();
  if (appearNow) scene->onAppeared();
}

void Director::stepFrame(double dt) {
  if (!loopRunning_) return;
  ++frames_;
  clock_.advance(dt);
  // A queued replacement wins over a fade in progress, which is dropped with its scene. pending_
  // is cleared before the switch so that onEnter can queue another scene.
  if (pending_) {
    RefPtr<Scene> next = pending_;
    pending_ = RefPtr<Scene>();
    fade_ = Fade{};
    switchTo(next.get(), true);
  }
  // Tests the pointer instead of calling http(), which would create a client just to poll it.
  if (http_) http_->deliverCompleted();
  if (fade_.active) {
    fade_.elapsed += dt;
    // With a duration of 0.7 the switch comes on the first frame at or past 0.35 and onAppeared at
    // or past 0.7. One long dt can do both in the same frame.
    if (!fade_.switched && fade_.elapsed >= fade_.duration / 2) {
      fade_.switched = true;
      switchTo(fade_.next.get(), false);
    }
    if (fade_.elapsed >= fade_.duration) {
      RefPtr<Scene> shown = fade_.next;
      // Reset before onAppeared, so that a new fade started there is not wiped.
      fade_ = Fade{};
      if (shown && shown.get() == running_.get()) shown->onAppeared();
    }
  }
  actions_.update(dt);
  if (!updates_.empty()) {
    // An update may register, unregister or release nodes, so the loop walks a retained copy and
    // checks the live list before each call. Nodes registered meanwhile wait for the next frame.
    std::vector<RefPtr<Node>> nodes(updates_.begin(), updates_.end());
    for (auto& n : nodes)
      if (n->isRunning() && std::find(updates_.begin(), updates_.end(), n.get()) != updates_.end())
        n->update(static_cast<float>(dt));
  }
  draw();
  // Captures read the frame before present, because SDL does not promise that the drawn pixels
  // survive it.
  runCaptures();
  if (view_) view_->renderer().present();
  if (frameObserver_) frameObserver_();
  ReleasePool::drain();
}

void Director::advance(double seconds) {
  // Rounds to the nearest whole frame: 0.05 s at 1/60 is 3 frames, even if the division lands
  // slightly below 3.
  const auto frames = static_cast<long>(std::llround(seconds / frameInterval_));
  for (long i = 0; i < frames; ++i) stepFrame(frameInterval_);
}

void Director::draw() {
  if (!view_) return;
  Renderer& r = view_->renderer();
  r.clear({0, 0, 0, 255});
  const float s = pixelsPerPoint();
  // The rounded-up height keeps the top edge exact: for 480 points on 1080x1920, y = 854 lands on
  // pixel row 0 and y = 0 on 1921.5, just past the bottom.
  const Size visible = visibleSize();
  // Design points (y up) to target pixels (y down).
  const Affine root{s, 0, 0, -s, 0, visible.height * s};
  DrawContext ctx;
  ctx.renderer = &r;
  ctx.contentScale = contentScale_;
  if (running_) running_->visit(ctx, root, 255.0f);
  if (fade_.active) {
    const double half = fade_.duration / 2;
    // Rises from 0 to 1 at the midpoint and falls back: with a duration of 1, elapsed 0.25 and
    // 0.75 both give 0.5, an alpha of 128.
    const double k = fade_.elapsed < half ? fade_.elapsed / half : (fade_.duration - fade_.elapsed) / half;
    const auto alpha = static_cast<std::uint8_t>(std::clamp(k, 0.0, 1.0) * 255.0 + 0.5);
    r.fillRect({0, 0, static_cast<float>(r.pixelWidth()), static_cast<float>(r.pixelHeight())}, {0, 0, 0, alpha});
  }
  if (overlay_) overlay_->visit(ctx, root, 255.0f);
}

void Director::runCaptures() {
  if (captures_.empty()) return;
  std::vector<Capture> pending;
  // Emptied first, so a callback may ask for another capture, which then waits for the next frame.
  // One readback serves the whole batch.
  pending.swap(captures_);
  Image frame;
  const bool haveFrame = view_ && view_->renderer().readPixels(frame);
  for (auto& c : pending) {
    const std::string path = files_.writablePath(c.fileName);
    const bool ok = haveFrame && images::savePng(frame, path, false);
    if (!ok) logLine("screen capture failed: " + path);
    if (c.done) c.done(ok, path);
  }
}

void Director::captureScreen(const std::string& fileName, std::function<void(bool, const std::string&)> done) {
  captures_.push_back({fileName, std::move(done)});
}

void Director::setOverlay(Node* overlay) {
  if (overlay_) overlay_->onExit();
  overlay_ = overlay;
  if (overlay_) {
    overlay_->onEnter();
    overlay_->onAppeared();
  }
}

void Director::registerUpdate(Node* node) {
  // Listing a node once gives it one update per frame. The list does not retain nodes, so each
  // must unregister before it is destroyed.
  if (std::find(updates_.begin(), updates_.end(), node) == updates_.end()) updates_.push_back(node);
}

void Director::unregisterUpdate(Node* node) {
  updates_.erase(std::remove(updates_.begin(), updates_.end(), node), updates_.end());
}

void Director::shutdown() {
  cancelAllTouches();
  // Scenes and overlay exit, and the pool drains, while the services still exist for them to use.
  if (running_) running_->onExit();
  running_ = RefPtr<Scene>();
  pending_ = RefPtr<Scene>();
  fade_ = Fade{};
  setOverlay(nullptr);
  ReleasePool::drain();
  if (audio_) audio_->end();
  http_.reset();
  store_.reset();
  textures_.reset();
  fonts_.reset();
}

// Touch routing ------------------------------------------------------------------------------

namespace {

// Topmost touch target under p: children above the node first, then the node, then those below.
Node* findTarget(Node* n, Vec2 p) {
  // Hides the whole subtree from touches, not just this node.
  if (!n->isVisible()) return nullptr;
  TouchTarget* t = n->touchTarget();
  if (t && t->isScrollContainer() && !t->hitTest(p)) return nullptr;  // clipped away
  const auto& kids = n->sortedChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->localZOrder() >= 0)
      if (Node* hit = findTarget(*it, p)) return hit;
  if (t && t->hitTest(p)) return n;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->localZOrder() < 0)
      if (Node* hit = findTarget(*it, p)) return hit;
  return nullptr;
}

Node* scrollAncestor(Node* n) {
  // Starts at the parent, so n itself is never returned; with nested containers the innermost
  // wins.
  for (Node* p = n->parent(); p; p = p->parent())
    if (TouchTarget* t = p->touchTarget(); t && t->isScrollContainer()) return p;
  return nullptr;
}

// Listeners topmost first, as the scene is drawn.
void collectListeners(Node* n, std::vector<std::pair<RefPtr<Node>, TouchListener*>>& out) {
  const auto& kids = n->sortedChildren();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->localZOrder() >= 0) collectListeners(*it, out);
  for (auto& l : n->touchListeners()) out.emplace_back(n, l.get());
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->localZOrder() < 0) collectListeners(*it, out);
}

}  // namespace

void Director::touchesBegan(const std::vector<TouchPoint>& p) { deliver(TouchPhase::Began, p); }
void Director::touchesMoved(const std::vector<TouchPoint>& p) { deliver(TouchPhase::Moved, p); }
void Director::touchesEnded(const std::vector<TouchPoint>& p) { deliver(TouchPhase::Ended, p); }
void Director::touchesCancelled(const std::vector<TouchPoint>& p) { deliver(TouchPhase::Cancelled, p); }

void Director::cancelAllTouches() {
  // Taken out of routes_ first, so a handler that gets back here finds nothing to cancel twice.
  auto routes = std::move(routes_);
  routes_.clear();
  const float h = visibleSize().height;
  for (auto& [id, route] : routes) {
    if (route.kind != Route::Target || !route.node) continue;
    // The location is far off screen, so that it falls on no button.
    if (TouchTarget* t = route.node->touchTarget()) t->touchCancelled(Touch(id, {-1e6f, -1e6f}, h));
    if (route.scrollParent)
      if (TouchTarget* t = route.scrollParent->touchTarget()) t->touchCancelled(Touch(id, {-1e6f, -1e6f}, h));
  }
}

void Director::deliver(TouchPhase phase, const std::vector<TouchPoint>& points) {
  if (!running_ || fade_.active || pending_) return;
  RefPtr<Scene> scene = running_;
  const float h = visibleSize().height;
  Touches forListeners;
  for (const TouchPoint& tp : points) {
    const Touch touch(tp.id, tp.location, h);
    if (phase == TouchPhase::Began) {
      Route route;
      if (interceptor_ && interceptor_(phase, touch)) {
        route.kind = Route::Swallowed;
      } else if (Node* hit = findTarget(scene.get(), touch.drawingLocation())) {
        route.kind = Route::Target;
        route.node = hit;
        if (!hit->touchTarget()->isScrollContainer()) route.scrollParent = scrollAncestor(hit);
        // The scroll view must see where the touch began, since it may take it over from the
        // button later.
        if (route.scrollParent) route.scrollParent->touchTarget()->touchBegan(touch);
        hit->touchTarget()->touchBegan(touch);
      } else {
        route.kind = Route::Listeners;
        forListeners.push_back(touch);
      }
      routes_[tp.id] = route;
      continue;
    }
    auto it = routes_.find(tp.id);
    // An id with no route gets the default kind, Listeners, so the remaining moves of a finger
    // whose route was cancelled go there.
    Route route = it != routes_.end() ? it->second : Route{};
    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Erased before the handlers run, so a scene change started by one does not also cancel this
    // finished touch.
    if (finished && it != routes_.end()) routes_.erase(it);
    if (route.kind == Route::Swallowed) {
      // The answer counts only at Began; afterwards the interceptor just follows the touch it
      // swallowed.
      if (interceptor_) interceptor_(phase, touch);
      continue;
    }
    if (route.kind == Route::Listeners) {
      forListeners.push_back(touch);
      continue;
    }
    TouchTarget* target = route.node ? route.node->touchTarget() : nullptr;
    TouchTarget* scroll = route.scrollParent ? route.scrollParent->touchTarget() : nullptr;
    if (!target) continue;
    if (phase == TouchPhase::Moved) {
      if (scroll && scroll->touchMoved(touch)) {
        // The finger is dragging the map: the press under it is off, the scroll view owns it.
        target->touchCancelled(touch);
        // The scroll view becomes the target with no scrollParent, so later events reach it once.
        routes_[tp.id] = Route{Route::Target, route.scrollParent, RefPtr<Node>()};
      } else {
        target->touchMoved(touch);
      }
    } else if (phase == TouchPhase::Ended) {
      if (scroll) scroll->touchEnded(touch);
      target->touchEnded(touch);
    } else {
      if (scroll) scroll->touchCancelled(touch);
      target->touchCancelled(touch);
    }
  }
  if (forListeners.empty()) return;
  std::vector<std::pair<RefPtr<Node>, TouchListener*>> listeners;
  collectListeners(scene.get(), listeners);
  for (auto& [node, listener] : listeners) {
    // An earlier listener in this round may have taken the node out of the scene.
    if (!node->isRunning()) continue;
    const auto& fn = phase == TouchPhase::Began   ? listener->onBegan
                     : phase == TouchPhase::Moved ? listener->onMoved
                     : phase == TouchPhase::Ended ? listener->onEnded
                                                  : listener->onCancelled;
    if (fn) fn(forListeners);
  }
}

}  // namespace engine
