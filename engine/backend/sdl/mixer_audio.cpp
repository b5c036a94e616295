// SDL_mixer behind AudioEngine. The device opens on first use and closes in end(); with no device
// every call is a quiet no-op, so the game never has to ask whether sound works.
//
// Pitch is ignored: SDL_mixer has no per-channel rate control and the game only plays at 1.0.
// Only one MixerAudio may be alive at a time: SDL_mixer itself is a process-wide singleton.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"

namespace engine {
namespace {

int mixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

Uint8 panLevel(float level) { return static_cast<Uint8>(std::clamp(level, 0.0f, 1.0f) * 255.0f + 0.5f); }

class MixerAudio final : public AudioEngine {
 public:
  explicit MixerAudio(std::string assetRoot) : root_(std::move(assetRoot)) {}
  ~MixerAudio() override { end(); }

  void preloadMusic(const std::string& path) override {
    if (open()) music(path);
  }

  void playMusic(const std::string& path, bool loop) override {
    if (!open()) return;
    Mix_Music* track = music(path);
    if (!track) return;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    if (Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
      logFormat("audio: cannot play %s: %s", resolve(path).c_str(), Mix_GetError());
      return;
    }
    currentMusic_ = path;
  }

  void stopMusic(bool releaseData) override {
    if (state_ != State::Open) return;
    Mix_HaltMusic();
    if (releaseData) {
      auto it = music_.find(currentMusic_);
      if (it != music_.end()) {
        Mix_FreeMusic(it->second);
        music_.erase(it);
      }
    }
    currentMusic_.clear();
  }

  void pauseMusic() override {
    if (state_ == State::Open) Mix_PauseMusic();
  }

  void resumeMusic() override {
    if (state_ == State::Open) Mix_ResumeMusic();
  }

  void setMusicVolume(float volume) override {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (state_ == State::Open) Mix_VolumeMusic(mixVolume(musicVolume_));
  }

  bool isMusicPlaying() const override {
    return state_ == State::Open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
  }

  void preloadEffect(const std::string& path) override {
    if (open()) chunk(path);
  }

  int playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) override {
    if (!open()) return 0;
    Mix_Chunk* sound = chunk(path);
    if (!sound) return 0;
    // Pick the channel first so volume and panning are in place before the first sample mixes.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return 0;  // every channel busy: drop the effect, as a phone would
    gains_[channel] = std::max(gain, 0.0f);
    Mix_Volume(channel, mixVolume(gains_[channel] * effectsVolume_));
    // Panning sticks to the channel, so set it every time (255/255 removes the effect).
    const float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, panLevel(1.0f - p), panLevel(1.0f + p));
    if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) {
      logFormat("audio: cannot play %s: %s", resolve(path).c_str(), Mix_GetError());
      return 0;
    }
    return channel + 1;
  }

  void setEffectsVolume(float volume) override {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (state_ != State::Open) return;
    for (const auto& [channel, gain] : gains_) {
      if (Mix_Playing(channel)) Mix_Volume(channel, mixVolume(gain * effectsVolume_));
    }
  }

  void end() override {
    if (state_ == State::Open) {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      for (auto& [path, sound] : chunks_) Mix_FreeChunk(sound);
      for (auto& [path, track] : music_) Mix_FreeMusic(track);
      Mix_CloseAudio();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks_.clear();
    music_.clear();
    gains_.clear();
    badFiles_.clear();
    currentMusic_.clear();
    state_ = State::Closed;  // a missing device is tried again on the next call
  }

 private:
  enum class State { Closed, Open, NoDevice };

  bool open() {
    if (state_ == State::Open) return true;
    if (state_ == State::NoDevice) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return noDevice(SDL_GetError());
    const int codecs = Mix_Init(MIX_INIT_OGG);
    if ((codecs & MIX_INIT_OGG) == 0 && !reportedNoOgg_) {
      reportedNoOgg_ = true;
      logFormat("audio: no Ogg support (%s); .ogg files will not load", Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      const std::string reason = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return noDevice(reason);
    }
    Mix_AllocateChannels(16);
    Mix_VolumeMusic(mixVolume(musicVolume_));
    state_ = State::Open;
    return true;
  }

  bool noDevice(const std::string& reason) {
    state_ = State::NoDevice;
    if (!reportedNoDevice_) {
      reportedNoDevice_ = true;
      logFormat("audio: no sound device (%s); sound stays off", reason.c_str());
    }
    return false;
  }

  std::string resolve(const std::string& path) const {
    if (root_.empty() || (!path.empty() && path[0] == '/')) return path;
    return root_ + "/" + path;
  }

  // A file that failed once is not retried (and not logged again) until end().
  bool knownBad(const std::string& path) const { return badFiles_.count(path) != 0; }
  void reportBad(const std::string& path) {
    badFiles_.insert(path);
    logFormat("audio: cannot load %s: %s", resolve(path).c_str(), Mix_GetError());
  }

  Mix_Chunk* chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    if (knownBad(path)) return nullptr;
    Mix_Chunk* sound = Mix_LoadWAV(resolve(path).c_str());
    if (!sound) {
      reportBad(path);
      return nullptr;
    }
    chunks_.emplace(path, sound);
    return sound;
  }

  Mix_Music* music(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    if (knownBad(path)) return nullptr;
    Mix_Music* track = Mix_LoadMUS(resolve(path).c_str());
    if (!track) {
      reportBad(path);
      return nullptr;
    }
    music_.emplace(path, track);
    return track;
  }

  std::string root_;
  State state_ = State::Closed;
  bool reportedNoDevice_ = false;
  bool reportedNoOgg_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
  std::map<int, float> gains_;  // channel -> gain of the effect last started there
  std::set<std::string> badFiles_;
  std::string currentMusic_;
};

}  // namespace

std::unique_ptr<AudioEngine> createMixerAudio(const std::string& assetRoot) {
  return std::make_unique<MixerAudio>(assetRoot);
}

}  // namespace engine
