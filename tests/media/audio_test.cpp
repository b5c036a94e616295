/*
 * Tests an audio interface through two implementations: a recorder that turns calls into text
 * lines and tracks whether music plays, and a mixer that opens real files through SDL's dummy
 * driver. The mixer tests share a fixture that sets SDL_AUDIODRIVER and builds a temporary folder
 * with one playable tone and one undecodable file; it puts the variable back and deletes the
 * folder afterwards. Engine messages go to a global log sink, captured so that a test can count
 * them. Each test creates the capture before the engine, so the engine is destroyed first and
 * never logs into a dead capture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LogCapture {
  LogCapture() {
    // The sink keeps a pointer to this object, so a capture must stay where it was built and must
    // not be copied or moved.
    setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  // The destructor body runs before lines is destroyed, so the sink is replaced while the vector
  // it writes to still exists. It installs an empty function, not the sink that was there before.
  ~LogCapture() { setLogSink({}); }
  std::vector<std::string> lines;
};

TEST(AudioRecorder, LogsEveryCallAsOneLine) {
  AudioRecorder audio;
  audio.preloadMusic("sound/Game1.ogg");
  audio.playMusic("sound/Game1.ogg", true);
  audio.playMusic("sound/end.ogg", false);
  audio.pauseMusic();
  audio.resumeMusic();
  // Both variants of stopMusic are called because the recorder logs them alike: the argument does
  // not appear in the line.
  audio.stopMusic(false);
  audio.stopMusic(true);
  audio.setMusicVolume(1.0f);
  audio.setMusicVolume(0.25f);
  audio.preloadEffect("sound/button.ogg");
  audio.playEffect("sound/button.ogg", false, 1.0f, 0.0f, 1.0f);
  audio.playEffect("sound/Nyan1.ogg", true, 1.5f, -0.5f, 0.75f);
  audio.setEffectsVolume(0.0f);
  audio.end();

  // Flags are written as 0 or 1 and floats without trailing zeros, so 1.0f becomes "1". The
  // fractions used here are exact in binary, which keeps the text free of rounding digits.
  const std::vector<std::string> expected = {
      "preloadMusic sound/Game1.ogg",
      "playMusic sound/Game1.ogg loop=1",
      "playMusic sound/end.ogg loop=0",
      "pauseMusic",
      "resumeMusic",
      "stopMusic",
      "stopMusic",
      "setMusicVolume 1",
      "setMusicVolume 0.25",
      "preloadEffect sound/button.ogg",
      "playEffect sound/button.ogg loop=0 pitch=1 pan=0 gain=1",
      "playEffect sound/Nyan1.ogg loop=1 pitch=1.5 pan=-0.5 gain=0.75",
      "setEffectsVolume 0",
      "end",
  };
  EXPECT_EQ(audio.calls(), expected);
  audio.clear();
  EXPECT_TRUE(audio.calls().empty());
}

TEST(AudioRecorder, MusicPlayingFollowsTheCalls) {
  AudioRecorder audio;
  // All steps run on one recorder, so each expected value depends on the rows above it; moving or
  // inserting a row changes what the later ones mean. A resume counts only directly after a pause:
  // stop and end both discard the paused state.
  const struct {
    const char* call;
    std::function<void()> run;
    bool playing;
  } steps[] = {
      {"resume with nothing paused", [&] { audio.resumeMusic(); }, false},
      {"play", [&] { audio.playMusic("sound/Game1.ogg", true); }, true},
      {"pause", [&] { audio.pauseMusic(); }, false},
      {"resume", [&] { audio.resumeMusic(); }, true},
      {"stop", [&] { audio.stopMusic(false); }, false},
      {"resume after stop", [&] { audio.resumeMusic(); }, false},
      {"play again", [&] { audio.playMusic("sound/Game2.ogg", false); }, true},
      {"pause", [&] { audio.pauseMusic(); }, false},
      {"stop while paused", [&] { audio.stopMusic(true); }, false},
      {"resume after that", [&] { audio.resumeMusic(); }, false},
      {"play", [&] { audio.playMusic("sound/end.ogg", true); }, true},
      {"end", [&] { audio.end(); }, false},
      {"resume after end", [&] { audio.resumeMusic(); }, false},
  };
  for (const auto& step : steps) {
    step.run();
    EXPECT_EQ(audio.isMusicPlaying(), step.playing) << "after " << step.call;
  }
}

TEST(AudioRecorder, EffectIdsAreNonZeroAndDistinct) {
  AudioRecorder audio;
  // The same file is played twice, so the ids have to differ per call and not merely per file.
  const int first = audio.playEffect("sound/move.ogg", false, 1, 0, 1);
  const int second = audio.playEffect("sound/move.ogg", false, 1, 0, 1);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_NE(first, second);
}

// A mono 16-bit WAV of a 440 Hz tone at 22050 Hz, 10 s long: every effect started in a test is
// still playing when the next one starts, so channel ids cannot be handed out twice.
void writeTone(const fs::path& file) {
  const int rate = 22050;
  std::vector<std::int16_t> samples(220500);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
  // 220500 samples of 2 bytes give 441000 bytes of sound data.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  // The helpers write the bytes in the host's order. WAV fields are little-endian, so the file is
  // valid only when written on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, so the field holds 441036.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second: 22050 frames of 2 bytes each, 44100. The next two fields are the bytes per
  // frame and the bits per sample, and they must agree with it.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. An unset variable
    // and an empty one are both saved as an empty string, and TearDown unsets the variable for
    // either.
    savedDriver_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (fs::temp_directory_path() / "mixer_audio_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "sound");
    writeTone(root_ / "sound/tone.wav");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test opens the file.
    std::ofstream(root_ / "sound/garbage.ogg") << "this is not a sound at all";
  }
  void TearDown() override {
    if (savedDriver_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
    }
    fs::remove_all(root_);
  }

  std::string savedDriver_;
  fs::path root_;
};

TEST_F(MixerAudioTest, PlaysAndSurvivesEndAndReopen) {
  LogCapture log;
  auto audio = createMixerAudio(root_.string());
  // The same engine object goes through all rounds. Each round finishes with end(), so from the
  // second one on the calls must bring the sound back without a new engine.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    audio->setMusicVolume(0.5f);
    audio->setEffectsVolume(0.8f);
    audio->preloadEffect("sound/tone.wav");
    std::vector<int> ids;
    // The last pan lies outside the range -1 to 1 and must still yield a playing effect.
    for (float pan : {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f, 4.0f}) {
      ids.push_back(audio->playEffect("sound/tone.wav", false, 1.0f, pan, 0.7f));
      EXPECT_GT(ids.back(), 0) << "pan " << pan;
    }
    const int looping = audio->playEffect("sound/tone.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_GT(looping, 0);
    ids.push_back(looping);
    // adjacent_find sees only neighbours, so the ids are sorted to bring any two equal ones
    // together.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two effects share an id";

    audio->preloadMusic("sound/tone.wav");
    audio->playMusic("sound/tone.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("sound/tone.wav", true);  // reloads after the release
    EXPECT_TRUE(audio->isMusicPlaying());

    audio->end();  // with music and a looping effect still going
    EXPECT_FALSE(audio->isMusicPlaying());
  }
  // The message after << is evaluated only when the check fails, and then lines has a first
  // element.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(MixerAudioTest, BadFileLogsOneLineNamingItAndPlaysNothing) {
  const struct {
    const char* name;
    std::string file;
    // Both kinds of sound are reduced to one number, 0 when nothing plays, so a single check
    // serves effects and music.
    std::function<int(AudioEngine&, const std::string&)> play;
  } cases[] = {
      {"missing effect", "sound/none.ogg",
       [](AudioEngine& a, const std::string& f) { return a.playEffect(f, false, 1, 0, 1); }},
      {"undecodable effect", "sound/garbage.ogg",
       [](AudioEngine& a, const std::string& f) { return a.playEffect(f, false, 1, 0, 1); }},
      {"missing music", "sound/none.ogg",
       [](AudioEngine& a, const std::string& f) {
         a.playMusic(f, true);
         return a.isMusicPlaying() ? 1 : 0;
       }},
      {"undecodable music", "sound/garbage.ogg",
       [](AudioEngine& a, const std::string& f) {
         a.playMusic(f, true);
         return a.isMusicPlaying() ? 1 : 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto audio = createMixerAudio(root_.string());
    EXPECT_EQ(c.play(*audio, c.file), 0);
    // The second attempt must fail as quietly as it fails surely: two failures, yet one log line
    // in all.
    EXPECT_EQ(c.play(*audio, c.file), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
    // The engine goes on working for good files.
    EXPECT_GT(audio->playEffect("sound/tone.wav", false, 1, 0, 1), 0);
  }
}

TEST_F(MixerAudioTest, NoDeviceReportsOnceAndStaysSilent) {
  // This overrides the dummy driver chosen in SetUp and has to come before the engine is created.
  // TearDown restores the variable as usual.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  auto audio = createMixerAudio(root_.string());
  for (int round = 0; round < 2; ++round) {
    audio->setMusicVolume(0.5f);
    audio->preloadMusic("sound/tone.wav");
    audio->playMusic("sound/tone.wav", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->pauseMusic();
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->preloadEffect("sound/tone.wav");
    EXPECT_EQ(audio->playEffect("sound/tone.wav", false, 1, 0, 1), 0);
    // Without a device even a missing file adds no line of its own, which the count after the loop
    // confirms.
    EXPECT_EQ(audio->playEffect("sound/none.ogg", false, 1, 0, 1), 0);
    audio->setEffectsVolume(0.5f);
    audio->stopMusic(true);
    audio->end();
  }
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no sound device"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace engine
