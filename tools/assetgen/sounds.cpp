// Short sound effects: soft wood and marimba clicks, two meows, chimes and a fanfare.
#include <cmath>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

using namespace synth;

constexpr double kTwoPi = 6.283185307179586;

// Two-pole resonator used for the voice's formants.
struct Resonator {
  // These hold the last two outputs, which carry the ringing from sample to sample, so each
  // formant needs its own Resonator, fed in time order.
  double y1 = 0, y2 = 0;
  double run(double x, double hz, double bandwidth) {
    // The pole radius stays below 1 for a positive bandwidth, so the ringing dies away; 120 Hz
    // gives about 0.9915, and a wider band gives a smaller radius and a shorter ring.
    double r = std::exp(-M_PI * bandwidth / kRate);
    double c = 2 * r * std::cos(kTwoPi * hz / kRate);
    double y = (1 - r) * x + c * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Needs at least one point, with positions in ascending order; outside the points the first or
// last value holds.
struct Curve {
  // Piecewise-linear values over 0..1 of the sound's length.
  std::vector<std::pair<double, double>> points;
  double at(double u) const {
    if (u <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i)
      if (u <= points[i].first) {
        // Earlier tests put u above the previous point, so the divisor is positive. Between {0,
        // 640} and {0.35, 860}, u = 0.175 gives k = 0.5, s = 0.5 and a value of 750.
        double k = (u - points[i - 1].first) / (points[i].first - points[i - 1].first);
        double s = 0.5 - 0.5 * std::cos(M_PI * k);  // smooth between points
        return points[i - 1].second + (points[i].second - points[i - 1].second) * s;
      }
    return points.back().second;
  }
};

// A meow: a buzzy voice whose pitch rises and falls while its mouth opens from "m" through "a"
// to "ow".
Buffer meow(double seconds, const Curve& pitch, const Curve& f1, const Curve& f2, const Curve& loud) {
  // The buffer outlasts the voice by 0.05 s, so the closing 0.06 s fade touches only about the
  // last 0.01 s of it.
  Buffer b(seconds + 0.05);
  Resonator r1, r2, r3;
  double phase = 0;
  // The seed must not be zero, or the shifts below would yield zero forever; a fixed one repeats
  // the same breath noise each run.
  std::uint32_t noise = 12345;
  long n = long(seconds * kRate);
  for (long i = 0; i < n; ++i) {
    double u = double(i) / double(n);
    double t = double(i) / kRate;
    double hz = pitch.at(u) * (1 + 0.012 * std::sin(kTwoPi * 6.5 * t));
    // Phase is summed in cycles instead of taken from hz * t, so a gliding pitch makes no jumps.
    // Dropping whole cycles changes nothing because h is an integer.
    phase += hz / kRate;
    phase -= std::floor(phase);
    // Band-limited buzz: a few harmonics with falling weights.
    double src = 0;
    // The 9000 Hz limit drops upper harmonics of high notes: near 860 Hz ten remain, while at 600
    // Hz all twelve do.
    for (int h = 1; h <= 12 && h * hz < 9000; ++h) src += std::sin(kTwoPi * h * phase) / std::pow(h, 0.9);
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    src += 0.25 * (double(noise) / 2147483648.0 - 1.0);
    double v = r1.run(src, f1.at(u), 120) * 1.0 + r2.run(src, f2.at(u), 160) * 0.7 + r3.run(src, 3200, 300) * 0.25;
    // The loudness curves start above zero, so this 20 ms ramp prevents a click at the onset.
    double a = loud.at(u) * std::min(1.0, t / 0.02);
    b.add(i, float(v * a), float(v * a));
  }
  // Filtering changes the peak, so levelling has to follow it.
  lowpass(b, 7000);
  normalise(b, 0.8);
  fadeOut(b, 0.06);
  return b;
}

// Levels, fades and encodes b as mono, changing it in place, so it must come after the last note
// or effect.
std::vector<std::uint8_t> finish(Buffer& b, double peak = 0.8) {
  normalise(b, peak);
  fadeOut(b, 0.03);
  return encodeOgg(b, true, 0.5f);
}

std::vector<std::uint8_t> button() {
  // The marimba rings for about 1.4 s whatever length it is given; Buffer::add drops what passes
  // 0.3 s and the fade in finish softens the cut.
  Buffer b(0.3);
  note(b, Instrument::Block, 0, 0.1, 880, 0.6);
  note(b, Instrument::Marimba, 0.004, 0.2, midiToHz(88), 0.7);  // E6
  return finish(b, 0.7);
}

std::vector<std::uint8_t> move() {
  Buffer b(0.16);
  note(b, Instrument::Block, 0, 0.08, 1250, 0.8);
  note(b, Instrument::Marimba, 0.002, 0.1, midiToHz(93), 0.25);  // A6
  return finish(b, 0.45);
}

std::vector<std::uint8_t> nyan1() {
  // Short and high.
  Buffer b = meow(0.36, {{{0, 640}, {0.35, 860}, {1, 600}}}, {{{0, 420}, {0.3, 950}, {1, 620}}},
                  {{{0, 2300}, {0.3, 1700}, {1, 1100}}}, {{{0, 0.4}, {0.25, 1}, {0.8, 0.8}, {1, 0}}});
  return encodeOgg(b, true, 0.5f);
}

std::vector<std::uint8_t> nyan2() {
  // Longer, lower, with a little rise in the middle.
  Buffer b = meow(0.72, {{{0, 470}, {0.3, 700}, {0.55, 650}, {0.75, 520}, {1, 420}}},
                  {{{0, 380}, {0.25, 900}, {0.6, 820}, {1, 480}}}, {{{0, 2200}, {0.3, 1600}, {0.7, 1200}, {1, 850}}},
                  {{{0, 0.35}, {0.2, 1}, {0.7, 0.85}, {1, 0}}});
  return encodeOgg(b, true, 0.5f);
}

std::vector<std::uint8_t> clear() {
  Buffer b(2.6);
  const int run[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
  // The run climbs from pan -0.3 to 0.3 and its last note starts at 0.36 s, ahead of the chord at
  // 0.5 s.
  for (int i = 0; i < 5; ++i) note(b, Instrument::Marimba, i * 0.09, 0.3, midiToHz(run[i]), 0.6, -0.3 + i * 0.15);
  for (int m : {72, 76, 79, 84}) note(b, Instrument::Flute, 0.5, 1.2, midiToHz(m), 0.28);
  // The offset spreads the chord upwards: 84 starts at 0.5 s and pans to -0.6, 96 starts at 0.74 s
  // and pans to 0.6.
  for (int m : {84, 88, 91, 96}) note(b, Instrument::Bell, 0.5 + (m - 84) * 0.02, 1, midiToHz(m), 0.35, (m - 90) / 10.0);
  note(b, Instrument::Bass, 0.5, 1.0, midiToHz(48), 0.5);
  note(b, Instrument::Kick, 0.5, 0.2, 60, 0.5);
  for (int i = 0; i < 8; ++i) note(b, Instrument::Bell, 1.1 + i * 0.07, 0.4, midiToHz(96 + (i % 4) * 3), 0.12, i % 2 ? 0.6 : -0.6);
  echo(b, 0.16, 0.3, 0.35);
  normalise(b, 0.85);
  fadeOut(b, 0.5);
  // Encoded as stereo, unlike what finish does, so the pans and the side-to-side echo survive.
  return encodeOgg(b, false, 0.3f);
}

std::vector<std::uint8_t> close() {
  // A soft swish as the panel slides in, then a wooden tap.
  Buffer b(0.5);
  std::uint32_t noise = 777;
  double lp = 0, bp = 0;
  long n = long(0.32 * kRate);
  for (long i = 0; i < n; ++i) {
    double u = double(i) / double(n);
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    double x = double(noise) / 2147483648.0 - 1.0;
    // The coefficient grows from 0.02 to 0.27, so the band moves upwards and the swish brightens
    // as it goes.
    double k = 0.02 + 0.25 * u;
    lp += k * (x - lp);
    bp += k * (lp - bp);
    // Half a sine starts and ends at zero, so the noise needs no other ramp.
    double env = std::sin(M_PI * u);
    b.add(i, float((lp - bp) * env * 2), float((lp - bp) * env * 2));
  }
  note(b, Instrument::Marimba, 0.28, 0.2, midiToHz(67), 0.5);  // G4
  note(b, Instrument::Block, 0.28, 0.1, 700, 0.3);
  return finish(b, 0.6);
}

std::vector<std::uint8_t> hint() {
  Buffer b(1.1);
  const int up[] = {79, 83, 86, 91, 95};  // G5 B5 D6 G6 B6
  // finish mixes to mono, so the pan only alters level here: a note at 0.4 ends up about 5%
  // quieter than a centred one.
  for (int i = 0; i < 5; ++i) note(b, Instrument::Bell, i * 0.07, 0.5, midiToHz(up[i]), 0.5, -0.4 + i * 0.2);
  echo(b, 0.12, 0.25, 0.3);
  return finish(b, 0.75);
}

std::vector<std::uint8_t> kiran() {
  Buffer b(1.3);
  note(b, Instrument::Bell, 0, 0.8, midiToHz(88), 0.6, -0.2);   // E6
  note(b, Instrument::Bell, 0.1, 0.9, midiToHz(95), 0.6, 0.2);  // B6
  for (int i = 0; i < 6; ++i) note(b, Instrument::Bell, 0.18 + i * 0.045, 0.3, midiToHz(100 + (i % 3) * 2), 0.12, i % 2 ? 0.5 : -0.5);
  echo(b, 0.11, 0.3, 0.3);
  return finish(b, 0.75);
}

}  // namespace

// The generators are handed over as functions; none of them runs here.
void addSounds(AssetList& list) {
  list.push_back(dataAsset("sound/button.ogg", button));
  list.push_back(dataAsset("sound/move.ogg", move));
  list.push_back(dataAsset("sound/Nyan1.ogg", nyan1));
  list.push_back(dataAsset("sound/Nyan2.ogg", nyan2));
  list.push_back(dataAsset("sound/Clear.ogg", clear, 2));
  list.push_back(dataAsset("sound/close.ogg", close));
  list.push_back(dataAsset("sound/hint.ogg", hint));
  list.push_back(dataAsset("sound/Kiran.ogg", kiran));
}

}  // namespace assetgen
