/*
 * Configures the shared Director for tests without a window and drives it frame by frame. The
 * constructor fills in view, resolution, clock, files, audio and store; the helpers then send
 * touches and step frames on that same Director, and the destructor shuts it down. Because the
 * Director is shared, two live HeadlessEngine objects would act on the same state.
 */
#include "tests/support/headless_engine.h"

#include <cstdlib>
#include <memory>

#include "engine/render/view.h"
#include "engine/store/key_value_store.h"

namespace test_support {

std::string makeTempDir(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X characters in place,
  // so the pattern has to be a writable string.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string("/tmp");
}

HeadlessEngine::HeadlessEngine(const HeadlessOptions& options) {
  engine::Director* d = engine::Director::get();
  d->setView(engine::View::createHeadless(options.width, options.height));
  d->setDesignResolution(480, 960, engine::ResolutionPolicy::FixedWidth);
  d->setContentScale(2.0f);
  d->setFrameInterval(1.0 / 60);
  d->clock().useWallClock(false);
  d->files().setAssetRoot(options.assetRoot.empty() ? std::string(KK_ASSET_DIR) : options.assetRoot);
  writableDir_ = makeTempDir("korokoro-test");
  d->files().setWritableDir(writableDir_);
  auto audio = std::make_unique<engine::AudioRecorder>();
  // The pointer is kept before ownership moves to the Director; audio_ does not own the recorder.
  audio_ = audio.get();
  d->setAudio(std::move(audio));
  d->setStore(engine::createMemoryStore());
}

HeadlessEngine::~HeadlessEngine() { engine::Director::get()->shutdown(); }

void HeadlessEngine::frames(int n) {
  for (int i = 0; i < n; ++i) director().stepFrame(director().frameInterval());
}

void HeadlessEngine::touchBegan(float x, float y, int id) { director().touchesBegan({{id, {x, y}}}); }
void HeadlessEngine::touchMoved(float x, float y, int id) { director().touchesMoved({{id, {x, y}}}); }
void HeadlessEngine::touchEnded(float x, float y, int id) { director().touchesEnded({{id, {x, y}}}); }

void HeadlessEngine::tap(float x, float y, int id) {
  touchBegan(x, y, id);
  // A frame between press and release lets the scene see the two touches in separate steps.
  frames(1);
  touchEnded(x, y, id);
  frames(1);
}

}  // namespace test_support
