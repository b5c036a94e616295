// A small synthesiser for the game's sounds and music: a few soft instruments rendered straight
// into a stereo buffer, which can wrap around so a piece loops without a seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {
namespace synth {

constexpr int kRate = 44100;

enum class Instrument { Marimba, Bell, Pluck, Flute, Bass, Pad, Reed, Steel, Kick, Snare, Shaker, Block, Sleigh };

struct Buffer {
  std::vector<float> left, right;
  bool wrap = false;  // a loop: samples past the end land at the start again

  explicit Buffer(double seconds, bool loop = false);
  size_t size() const { return left.size(); }
  void add(long i, float l, float r) {
    long n = long(left.size());
    if (wrap) {
      i %= n;
      if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
      return;
    }
    left[size_t(i)] += l;
    right[size_t(i)] += r;
  }
};

double midiToHz(double midi);
// "C5", "F#4", "Bb3" to a MIDI number; -1 for a rest ("r").
int noteNumber(const std::string& name);

// One note: start and length in seconds, gain 0..1, pan -1 (left) .. 1 (right).
void note(Buffer& out, Instrument instrument, double start, double length, double hz, double gain, double pan = 0);

// A voice written as text: tokens "C5:1" (note, beats), "C4.E4.G4:2" (chord), "r:1" (rest).
// Returns the number of beats written.
double play(Buffer& out, Instrument instrument, const std::string& score, double startBeat, double secondsPerBeat,
            double gain, double pan = 0, double legato = 0.95);

// Effects that keep a looping buffer seamless (they run around the loop twice).
void echo(Buffer& b, double seconds, double feedback, double mix);
void lowpass(Buffer& b, double hz);
// Scales to the given peak with a gentle soft clip for stray peaks.
void normalise(Buffer& b, double peak);
// Fades the last `seconds` to silence (for one-shot effects).
void fadeOut(Buffer& b, double seconds);

// Ogg Vorbis bytes (44.1 kHz), mono when `mono`; fixed stream serial, so the bytes repeat run to run.
std::vector<std::uint8_t> encodeOgg(const Buffer& b, bool mono, float quality);

}  // namespace synth
}  // namespace assetgen
