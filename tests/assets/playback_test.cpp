// Every sound and track plays through the game's own audio engine (SDL_mixer on the dummy
// driver): the mixer's Ogg decoder accepts them all, with nothing to report.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "tests/assets/asset_tree.h"

TEST(Playback, EverySoundAndTrackPlaysThroughTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<std::string> lines;
  engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
  auto audio = engine::createMixerAudio(asset_tree::root());
  for (const std::string& name : asset_tree::sounds()) {
    SCOPED_TRACE(name);
    audio->preloadEffect(name);
    EXPECT_GT(audio->playEffect(name, false, 1.0f, 0.0f, 1.0f), 0);
  }
  for (const std::string& name : asset_tree::music()) {
    SCOPED_TRACE(name);
    audio->preloadMusic(name);
    audio->playMusic(name, true);
    EXPECT_TRUE(audio->isMusicPlaying());
  }
  audio->end();
  engine::setLogSink(nullptr);
  EXPECT_TRUE(lines.empty()) << lines.front();
}
