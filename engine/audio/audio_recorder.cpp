/*
 * Turns each audio call into a line of text and makes no sound. The music calls also drive two
 * flags, musicPlaying_ and musicPaused_, which are never both true, and isMusicPlaying answers
 * from the first alone. Preloads and volumes are written down but change no state.
 */
#include "engine/audio/audio_engine.h"

#include <cstdio>

namespace engine {
namespace {

// "%g" keeps the log short and stable: 1 rather than 1.000000, 0.5 rather than 0.500000.
std::string number(float value) {
  // Ample room: %g prints six significant digits, so even -1.17549e-38 takes 12 characters.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace

void AudioRecorder::preloadMusic(const std::string& path) { calls_.push_back("preloadMusic " + path); }

void AudioRecorder::playMusic(const std::string& path, bool loop) {
  calls_.push_back("playMusic " + path + " loop=" + (loop ? "1" : "0"));
  // No track ends by itself here: one started without loop also counts as playing until it is
  // paused, stopped or ended.
  musicPlaying_ = true;
  musicPaused_ = false;
}

// releaseData is left out of the line, so both forms of the call log the same text.
void AudioRecorder::stopMusic(bool /*releaseData*/) {
  calls_.push_back("stopMusic");
  musicPlaying_ = false;
  musicPaused_ = false;
}

void AudioRecorder::pauseMusic() {
  calls_.push_back("pauseMusic");
  // A pause with nothing playing is logged but sets no flag, so a later resume has nothing to
  // bring back.
  if (musicPlaying_) {
    musicPlaying_ = false;
    musicPaused_ = true;
  }
}

void AudioRecorder::resumeMusic() {
  calls_.push_back("resumeMusic");
  // Only paused music comes back; resuming after a stop starts nothing.
  if (musicPaused_) {
    musicPlaying_ = true;
    musicPaused_ = false;
  }
}

void AudioRecorder::setMusicVolume(float volume) { calls_.push_back("setMusicVolume " + number(volume)); }

bool AudioRecorder::isMusicPlaying() const { return musicPlaying_; }

void AudioRecorder::preloadEffect(const std::string& path) { calls_.push_back("preloadEffect " + path); }

int AudioRecorder::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  calls_.push_back("playEffect " + path + " loop=" + (loop ? "1" : "0") + " pitch=" + number(pitch) +
                   " pan=" + number(pan) + " gain=" + number(gain));
  // Ids start at 1, since 0 means nothing plays, and the count runs on through end() and clear().
  return nextEffectId_++;
}

void AudioRecorder::setEffectsVolume(float volume) {
  calls_.push_back("setEffectsVolume " + number(volume));
}

void AudioRecorder::end() {
  calls_.push_back("end");
  musicPlaying_ = false;
  musicPaused_ = false;
}

}  // namespace engine
