// The desktop game: a window with the mouse as the finger, or headless for scripts, screenshots
// and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/desktop_ads.h"
#include "desktop/flags.h"
#include "desktop/touch_script.h"
#include "engine/app/host.h"
#include "engine/audio/audio_engine.h"
#include "engine/net/http_client.h"
#include "engine/platform/desktop_jvm.h"
#include "engine/platform/files.h"
#include "engine/platform/java_vm.h"
#include "engine/scene/director.h"
#include "engine/store/key_value_store.h"
#include "game/core/app_delegate.h"
#include "game/core/first_scene.h"
#include "game/services/server_base.h"

namespace {

// An empty variable counts as unset. With neither variable set the result is
// ./.local/share/korokoro, relative to the working directory.
std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/korokoro";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/korokoro";
}

}  // namespace

// Returns 2 for a bad command line or touch script, 0 after printing the help, and otherwise the
// status of runHost().
int main(int argc, char** argv) {
  DesktopFlags flags;
  std::string error;
  if (!parseFlags(argc, argv, flags, error)) {
    std::fprintf(stderr, "korokoro: %s\n%s", error.c_str(), usageText());
    return 2;
  }
  if (flags.help) {
    std::printf("%s", usageText());
    return 0;
  }
  // Loaded before the engine is touched, so a bad script ends the run before the settings store is
  // opened. It must also outlive the run, since the beforeFrame hook holds a reference to it.
  TouchScript script;
  if (!flags.input.empty() && !script.load(flags.input, error)) {
    std::fprintf(stderr, "korokoro: %s\n", error.c_str());
    return 2;
  }

  engine::Director* director = engine::Director::get();
  const std::string assets = flags.assets.empty() ? KK_DEFAULT_ASSET_DIR : flags.assets;
  // Missing pictures only cause a warning; the run goes on.
  if (!engine::Files::exists(assets + "/back"))
    std::fprintf(stderr, "korokoro: no game pictures under %s (build the 'assets' target)\n", assets.c_str());
  director->files().setAssetRoot(assets);
  // Must come before the store is opened, because writablePath() on the next line builds on this
  // directory.
  director->files().setWritableDir(flags.dataDir.empty() ? defaultDataDir() : flags.dataDir);
  director->setStore(engine::openSqliteStore(director->files().writablePath("settings.sqlite")));
  if (flags.headless)
    director->setAudio(std::make_unique<engine::AudioRecorder>());
  else
    director->setAudio(engine::createMixerAudio(assets));
  director->setHttp(std::make_unique<engine::HttpClient>());
  if (!flags.server.empty()) server_base::set(flags.server);
  // Only hands over a way to get a VM: startDesktopJvm() runs when the provider is called, not
  // here.
  engine::setJavaVMProvider([] { return engine::startDesktopJvm(KK_DESKTOP_CLASS_DIR); });

  engine::HostOptions options;
  options.headless = flags.headless;
  // 0 means no --size was given. The parser sets width and height together, so a given size
  // replaces both defaults.
  options.width = flags.width ? flags.width : (flags.headless ? 960 : 450);
  options.height = flags.height ? flags.height : (flags.headless ? 1920 : 900);
  options.frames = flags.frames;
  options.screenshotPath = flags.screenshot;
  // Without events the hook stays unset, and no script call is made per frame.
  if (!script.events().empty())
    options.beforeFrame = [&script](std::uint64_t, double now) { script.deliverDue(now); };

  // Set before runHost(), so the choice is in place when the app starts; 0 keeps the usual start.
  setStartStage(flags.stage);
  AppDelegate app;
  DesktopAds ads;
  AdService::setShared(&ads);
  const int status = engine::runHost(app, options);
  // ads lives on this stack frame, so the shared pointer is cleared before the object goes away.
  AdService::setShared(nullptr);
  return status;
}
