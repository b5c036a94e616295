// Frame cost of a busy scene drawn headless at 960x1920, engine against raw SDL.
//
// The scene: one full-screen picture, 69 board cells of 94x94 px, 14 pieces of 282x188 px with
// alpha, 6 buttons, 2 outlined labels and 150 small sprites that move every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/frame_harness.h"
#include "engine/action/action.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace {

// Fills a flat RGBA picture. XOR of the green byte with the low four bits of x gives stripes that
// repeat every 16 pixels.
engine::Image picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool holes) {
  engine::Image img;
  img.width = w;
  img.height = h;
  // The cast comes first so that the whole product is computed in size_t, not int.
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = r;
      p[1] = static_cast<std::uint8_t>(g ^ (x & 15));
      p[2] = b;
      // Pieces are cats over some of their cells: transparent corners, soft edges.
      const bool clear = holes && ((x < w / 3 && y < h / 2) || (x + y) % 97 == 0);
      // Clear wins over the soft edge. In a 94x94 cell with holes, pixel (1, 10) lies in the cut
      // corner and gets 0, (1, 60) is on the left edge and gets 128, and (50, 50) gets 255.
      p[3] = clear ? 0 : (holes && (x < 3 || y < 3) ? 128 : 255);
    }
  return img;
}

struct BusyScene {
  engine::Scene* scene = nullptr;
  std::vector<engine::Node*> movers;

  BusyScene() {
    engine::Director* d = engine::Director::get();
    d->setView(engine::View::createHeadless(960, 1920));
    d->setDesignResolution(480, 960, engine::ResolutionPolicy::FixedWidth);
    d->setContentScale(2.0f);
    d->setAudio(std::make_unique<engine::AudioRecorder>());
    d->files().setAssetRoot("/");
    scene = engine::Scene::create();
    d->runWithScene(scene);
    auto* back = engine::Sprite::createWithImage(picture(960, 1920, 200, 230, 180, false));
    back->setPosition(240, 480);
    scene->addChild(back, 10);
    // The 69 cells share this one texture, while each piece further down is made from an image of
    // its own.
    const auto cell = d->textures().fromImage(picture(94, 94, 250, 240, 220, true));
    for (int i = 0; i < 69; ++i) {
      auto* s = engine::Sprite::createWithTexture(cell);
      s->setAnchorPoint({0, 1});
      // Ten cells to a row, 47 points (94 px) apart, the anchor being the top left corner. Cell 0
      // sits at (5, 542), and cell 68, in column 8 of row 6, at (381, 260).
      s->setPosition(5 + 47 * (i % 10), 683 - 47 * (i / 10 + 3));
      scene->addChild(s, 20, 1000 + i);
    }
    for (int i = 0; i < 14; ++i) {
      auto* s = engine::Sprite::createWithImage(picture(282, 188, 240, 150, 60, true));
      s->setAnchorPoint({0, 1});
      s->setPosition(5 + 141 * (i % 3), 683 - 94 * (i / 3));
      scene->addChild(s, 30, 3000 + i);
    }
    const auto button = d->textures().fromImage(picture(180, 84, 120, 200, 90, true));
    for (int i = 0; i < 6; ++i) {
      auto* s = engine::Sprite::createWithTexture(button);
      s->setPosition(60 + 90 * (i % 3), 930 - 60 * (i / 3));
      scene->addChild(s, 20);
    }
    for (int i = 0; i < 2; ++i) {
      auto* l = engine::Label::create(i ? "100" : "ステージ", KK_FONT_FILE, 24);
      l->setTextColor({90, 61, 27, 255});
      l->enableOutline({255, 255, 255, 255}, 2);
      l->setPosition(420, 920 - 36 * i);
      scene->addChild(l, 20);
    }
    const auto leaf = d->textures().fromImage(picture(40, 28, 250, 120, 160, true));
    for (int i = 0; i < 150; ++i) {
      auto* s = engine::Sprite::createWithTexture(leaf);
      s->setPosition(150 + (i * 37) % 210, 1010 - (i * 13) % 900);
      // The second move takes no time and undoes the first, so each sprite falls for 2 s and jumps
      // back to its start instead of drifting away for good.
      s->runAction(engine::repeatForever(engine::sequence(engine::moveBy(2.0, {-60, -300}), engine::moveBy(0.0, {60, 300}))));
      // The highest z order in the scene puts the movers last in drawing order. BM_RawSdlFrame
      // relies on that to find them.
      scene->addChild(s, 5000);
      movers.push_back(s);
    }
    d->stepFrame(1.0 / 60);
  }
};

// Built on the first call and kept until the process ends, so both benchmarks, and repeated runs
// of each, work on the same scene.
BusyScene& busy() {
  static BusyScene* s = new BusyScene();
  return *s;
}

void BM_EngineFrame(benchmark::State& state) {
  // Called ahead of the loop so that building the scene is not timed.
  busy();
  for (auto _ : state) engine::Director::get()->stepFrame(1.0 / 60);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawSdlFrame(benchmark::State& state) {
  BusyScene& b = busy();
  std::vector<frame_harness::RawDraw> draws;
  frame_harness::collect(b.scene, draws);
  // collect() lists sprites in drawing order and does not drop those off screen, so the last
  // movers.size() entries are the moving ones. Hiding a mover, or adding a sprite above them,
  // would break this.
  const std::size_t firstMover = draws.size() - b.movers.size();
  std::vector<SDL_FRect> base;
  // Each frame's position is worked out from these starting places, not from the previous frame,
  // so rounding does not build up.
  for (std::size_t i = firstMover; i < draws.size(); ++i) base.push_back(draws[i].dst);
  double t = 0;
  for (auto _ : state) {
    // Move the small sprites as the engine's actions do, so both loops draw the same work:
    // 60 points left and 300 down every 2 s, at 2 pixels a point.
    t += 1.0 / 60;
    // The fraction of the 2 s fall done so far: t = 0.5 and t = 2.5 both give 0.25, which is 30 px
    // left and 150 px down. SDL's y grows downwards, hence the plus sign below.
    const float k = static_cast<float>(std::fmod(t, 2.0) / 2.0);
    for (std::size_t i = firstMover; i < draws.size(); ++i) {
      draws[i].dst.x = base[i - firstMover].x - 120 * k;
      draws[i].dst.y = base[i - firstMover].y + 600 * k;
    }
    frame_harness::rawFrame(draws);
  }
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
