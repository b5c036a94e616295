// The game screen's frame cost at its busiest: stage 100 just after the clear, while the 150
// confetti fall and the clear panel slides in (0.3 s to 0.7 s either side of the slide), headless
// at 960x1920. The raw loop replays with SDL alone the very texture copies the engine made in the
// same frames, so the difference is the engine's and the game's own cost: the scene walk,
// actions, the armatures' poses. Also: one touch-moved event dragging a piece.
//
//   build/bench/bench_game_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "game/core/common_item.h"
#include "game/puzzle/game_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kLeadFrames = 150;  // 2.5 s after the clear
constexpr int kTimedFrames = 60;  // to 3.5 s: the whole slide of the panel and a busy fall

// Sound costs nothing here: only the screen's own work is measured.
class SilentAudio : public engine::AudioEngine {
 public:
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override {}
  void stopMusic(bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void setMusicVolume(float) override {}
  bool isMusicPlaying() const override { return false; }
  void preloadEffect(const std::string&) override {}
  int playEffect(const std::string&, bool, float, float, float) override { return 0; }
  void setEffectsVolume(float) override {}
  void end() override {}
};

// One texture copy as the engine asked for it.
struct Copy {
  SDL_Texture* texture;
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
  SDL_RendererFlip flip;
  std::uint8_t alpha;
  engine::Color3 tint;
};

// Passes everything to the headless renderer and, while recording, notes every texture copy.
class RecordingRenderer : public engine::Renderer {
 public:
  explicit RecordingRenderer(engine::Renderer& inner) : inner_(inner) {}
  std::shared_ptr<engine::Texture> createTexture(const engine::Image& image) override {
    return inner_.createTexture(image);
  }
  int pixelWidth() const override { return inner_.pixelWidth(); }
  int pixelHeight() const override { return inner_.pixelHeight(); }
  void clear(engine::Color4 c) override { inner_.clear(c); }
  void drawTexture(const engine::Texture& t, const engine::PixelRect& src, const engine::PixelRect& dst, float angle,
                   bool flipX, bool flipY, std::uint8_t alpha, engine::Color3 tint) override {
    if (frame_) {
      const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
      frame_->push_back(
          {static_cast<const engine::SdlTexture&>(t).raw(),
           {static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)},
           {dst.x, dst.y, dst.w, dst.h},
           angle,
           static_cast<SDL_RendererFlip>(flip),
           alpha,
           tint});
    }
    inner_.drawTexture(t, src, dst, angle, flipX, flipY, alpha, tint);
  }
  void fillRect(const engine::PixelRect& dst, engine::Color4 c) override { inner_.fillRect(dst, c); }
  void setClip(const engine::ClipRect* clip) override { inner_.setClip(clip); }
  void present() override { inner_.present(); }
  bool readPixels(engine::Image& out) override { return inner_.readPixels(out); }

  void record(std::vector<Copy>* frame) { frame_ = frame; }
  SDL_Renderer* raw() { return static_cast<engine::SdlRenderer&>(inner_).raw(); }

 private:
  engine::Renderer& inner_;
  std::vector<Copy>* frame_ = nullptr;
};

class RecordingView : public engine::View {
 public:
  RecordingView() : inner_(engine::View::createHeadless(960, 1920)), renderer_(inner_->renderer()) {}
  engine::Renderer& renderer() override { return renderer_; }
  int pixelWidth() const override { return inner_->pixelWidth(); }
  int pixelHeight() const override { return inner_->pixelHeight(); }
  bool isHeadless() const override { return true; }
  const std::string& name() const override { return inner_->name(); }
  RecordingRenderer& recorder() { return renderer_; }

 private:
  std::unique_ptr<engine::View> inner_;
  RecordingRenderer renderer_;
};

struct Bench {
  RecordingView* view = nullptr;
  GameScene* game = nullptr;
  std::vector<std::vector<Copy>> frames;  // the timed frames' copies, for the raw loop

  Bench() {
    engine::Director* d = engine::Director::get();
    auto v = std::make_unique<RecordingView>();
    view = v.get();
    d->setView(std::move(v));
    d->setDesignResolution(480, 960, engine::ResolutionPolicy::FixedWidth);
    d->setContentScale(2.0f);
    d->setFrameInterval(kFrame);
    d->files().setAssetRoot(KK_ASSET_DIR);
    d->setAudio(std::make_unique<SilentAudio>());
    CommonItem::sharedCommonItem()->stageNo = 100;
    restart();
    for (int i = 0; i < kTimedFrames; ++i) {
      frames.emplace_back();
      view->recorder().record(&frames.back());
      d->stepFrame(kFrame);
    }
    view->recorder().record(nullptr);
  }

  // A new stage-100 screen, cleared, with its clock at the start of the timed window.
  void restart() {
    engine::Director* d = engine::Director::get();
    engine::Scene* scene = GameScene::createScene();
    game = static_cast<GameScene*>(scene->children().front());
    if (d->runningScene())
      d->replaceScene(scene);
    else
      d->runWithScene(scene);
    d->stepFrame(kFrame);
    game->playClearSequence();
    for (int i = 0; i < kLeadFrames; ++i) d->stepFrame(kFrame);
  }
};

Bench& bench() {
  static Bench* b = new Bench();
  return *b;
}

void BM_GameFrame(benchmark::State& state) {
  Bench& b = bench();
  engine::Director* d = engine::Director::get();
  int frame = kTimedFrames;
  for (auto _ : state) {
    if (frame == kTimedFrames) {
      state.PauseTiming();
      b.restart();
      frame = 0;
      state.ResumeTiming();
    }
    d->stepFrame(kFrame);
    ++frame;
  }
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawSdlFrame(benchmark::State& state) {
  Bench& b = bench();
  SDL_Renderer* r = b.view->recorder().raw();
  std::size_t frame = 0;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : b.frames[frame]) {
      SDL_SetTextureAlphaMod(c.texture, c.alpha);
      SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
      if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
      else
        SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
    }
    SDL_RenderPresent(r);
    frame = (frame + 1) % b.frames.size();
  }
  state.counters["copies"] = static_cast<double>(b.frames[0].size());
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A finger dragging a piece of stage 100 back and forth between two cells: every event moves
// the piece, its drag picture and plays the move sound.
void BM_TouchMoved(benchmark::State& state) {
  engine::Director* d = engine::Director::get();
  bench();
  engine::Scene* scene = GameScene::createScene();
  auto* game = static_cast<GameScene*>(scene->children().front());
  d->replaceScene(scene);
  d->stepFrame(kFrame);
  const float x0 = game->boardLeft + 47 * game->nekoCol[0] + 10, y0 = game->boardTop + 47 * game->nekoRow[0] + 10;
  d->touchesBegan({{0, {x0, y0}}});
  const std::vector<engine::TouchPoint> there = {{0, {x0 + 47 * 3, y0 + 47 * 5}}}, back = {{0, {x0, y0}}};
  bool away = false;
  for (auto _ : state) {
    away = !away;
    d->touchesMoved(away ? there : back);
  }
  if (!game->isHold || !game->isMoved) state.SkipWithError("the piece was not dragged");
}
BENCHMARK(BM_TouchMoved)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
