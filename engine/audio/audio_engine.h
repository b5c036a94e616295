// Background music and sound effects. One interface; SDL_mixer plays for real, the recorder
// keeps every call for tests. Paths are relative to the asset root.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  virtual void preloadMusic(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic(bool releaseData = false) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;  // 0..1
  virtual bool isMusicPlaying() const = 0;

  virtual void preloadEffect(const std::string& path) = 0;
  // Returns an effect id (0 when nothing plays). Pitch 1.0 is the recorded pitch, pan -1..1.
  virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void setEffectsVolume(float volume) = 0;  // 0..1

  // Stops and releases everything; the next call opens the device again.
  virtual void end() = 0;
};

// Logs every call as one line, e.g. "playEffect sound/button.ogg loop=0 pitch=1 pan=0 gain=1".
class AudioRecorder : public AudioEngine {
 public:
  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool releaseData) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() const override;
  void preloadEffect(const std::string& path) override;
  int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void setEffectsVolume(float volume) override;
  void end() override;

  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  int nextEffectId_ = 1;
};

// SDL_mixer on the default (or SDL_AUDIODRIVER's) device. With no device it logs one line and
// stays silent; it never fails the game. assetRoot resolves the relative paths.
std::unique_ptr<AudioEngine> createMixerAudio(const std::string& assetRoot);

}  // namespace engine
