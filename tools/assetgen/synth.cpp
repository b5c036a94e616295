/*
 * Synthesises notes into a stereo Buffer, shapes the mix and packs it as Ogg Vorbis. play splits a
 * written score into pitches and calls note for each; note computes samples and adds them through
 * Buffer::add, so voices pile up in whatever order they are written. The effects rework the whole
 * buffer in place and therefore belong after the last note, with normalise after echo and lowpass
 * because both change the peak. In a wrapping buffer, note tails, echoes and filter state carry on
 * from the end into the start. encodeOgg only reads the finished buffer.
 */
#include "tools/assetgen/synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace assetgen {
namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Xorshift noise in about -1..1; s must start non-zero, since zero would repeat forever.
struct Noise {
  std::uint32_t s;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483648.0f - 1.0f;
  }
};

// Attack-decay-release shape for held notes.
double held(double t, double length, double attack, double release) {
  double a = t < attack ? t / attack : 1.0;
  // Release begins after length, so callers must render at least length + release. With length 1
  // and release 0.1, t = 1.05 gives 0.5.
  double r = t > length ? std::max(0.0, 1.0 - (t - length) / release) : 1.0;
  return a * r;
}

// Equal-power pan gains.
struct Pan {
  float l, r;
  // The factor 1.4142 brings a centred sound to a gain of about 1 per side; hard left gives 1.4142
  // and 0.
  explicit Pan(double pan)
      : l(float(std::cos((pan + 1) * M_PI / 4) * 1.4142)), r(float(std::sin((pan + 1) * M_PI / 4) * 1.4142)) {}
};

void put(Buffer& out, long i, double v, const Pan& p) { out.add(i, float(v) * p.l, float(v) * p.r); }

// ratio multiplies the note's frequency, amp is the starting level, and tau is the time in seconds
// to fall to 1/e.
struct Mode {
  double ratio, amp, tau;
};

// Struck instruments: decaying sine partials, run as rotating phasors (no per-sample sin or exp).
void modal(Buffer& out, long first, double hz, double gain, const Pan& pan, std::initializer_list<Mode> modes,
           double seconds) {
  const long n = long(seconds * kRate);
  std::vector<float> v(size_t(n), 0.0f);
  for (const Mode& m : modes) {
    double f = hz * m.ratio;
    // Partials above 19845 Hz are dropped before they near half the sample rate and fold back as
    // false tones. A bell at 3520 Hz loses its 8.93 partial but keeps 5.4.
    if (f > kRate * 0.45) continue;
    double w = kTwoPi * f / kRate, cw = std::cos(w), sw = std::sin(w);
    double decay = std::exp(-1.0 / (m.tau * kRate));
    double c = 1, s = 0, a = m.amp;
    for (long k = 0; k < n; ++k) {
      v[size_t(k)] += float(a * s);
      // Rotates the (c, s) pair by one sample's angle; c2 is needed because s must be computed
      // from the old c.
      double c2 = c * cw - s * sw;
      s = s * cw + c * sw;
      c = c2;
      a *= decay;
    }
  }
  const long attack = long(0.002 * kRate), tail = long(0.05 * kRate);
  for (long k = 0; k < n; ++k) {
    // A ramp of 88 samples softens the strike, and one of 2205 samples brings what is left of the
    // ringing down to zero instead of cutting it.
    double g = gain * (k < attack ? double(k) / attack : 1.0) * (k > n - tail ? double(n - k) / tail : 1.0);
    put(out, first + k, g * v[size_t(k)], pan);
  }
}

}  // namespace

Buffer::Buffer(double seconds, bool loop) : wrap(loop) {
  size_t n = size_t(std::llround(seconds * kRate));
  left.assign(n, 0.0f);
  right.assign(n, 0.0f);
}

// MIDI 69 is 440 Hz and every 12 steps double it, so 81 gives 880 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

int noteNumber(const std::string& name) {
  if (name.empty() || name[0] == 'r') return -1;
  // Semitones above C, indexed by letter from A; A and B are high because octave numbers change at
  // C.
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = base[(name[0] - 'A') % 7];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') n += 1, ++i;
  else if (i < name.size() && name[i] == 'b') n -= 1, ++i;
  int octave = std::atoi(name.c_str() + i);
  // "F#4" gives 5 + 1 + 12 * 5 = 66 and "Bb3" gives 11 - 1 + 12 * 4 = 58. Without digits atoi
  // returns 0, so the octave is 0.
  return n + 12 * (octave + 1);
}

// Struck and percussive instruments ring for their own time and ignore length; the drums, shaker
// and sleigh also ignore hz as a pitch.
void note(Buffer& out, Instrument instrument, double start, double length, double hz, double gain, double pan) {
  const long first = long(std::llround(start * kRate));
  const Pan p(pan);
  // Seeding from pitch and start time makes a note repeat exactly between runs while different
  // notes get different noise; the low bit keeps the seed from being zero.
  Noise noise{std::uint32_t(hz * 1000 + start * 977) | 1u};
  // Calls sample once per output sample in time order, which the lambdas rely on because several
  // keep phase or filter state between calls.
  auto run = [&](double seconds, auto&& sample) {
    long n = long(seconds * kRate);
    for (long k = 0; k < n; ++k) put(out, first + k, gain * sample(double(k) / kRate), p);
  };
  switch (instrument) {
    case Instrument::Marimba: {
      // Higher notes die sooner: tau is 0.42 s at 440 Hz and about 0.33 s at 880 Hz. The upper
      // partials fade faster still, leaving a nearly pure tone.
      double tau = 0.42 * std::pow(440.0 / hz, 0.35);
      modal(out, first, hz, gain, p, {{1, 1, tau}, {3.93, 0.28, tau * 0.22}, {9.4, 0.06, tau * 0.08}}, std::min(tau * 5, 1.6));
      break;
    }
    case Instrument::Bell: {
      double tau = 1.1 * std::pow(880.0 / hz, 0.4);
      modal(out, first, hz, gain * 0.7, p,
            {{1, 1, tau}, {2.76, 0.42, tau / 2.6}, {5.4, 0.2, tau / 4.2}, {8.93, 0.08, tau / 5.8}}, std::min(tau * 4, 3.0));
      break;
    }
    case Instrument::Pluck: {
      // Karplus-Strong string with a soft pick.
      int period = std::max(2, int(kRate / hz));
      std::vector<float> line(static_cast<size_t>(period), 0.0f);
      for (auto& v : line) v = noise.next() * 0.5f;
      float prev = 0;
      // Each pass averages neighbours, taking the edge off the noise; prev carries over from the
      // line's end to its start, so the cycle joins smoothly.
      for (int pass = 0; pass < 3; ++pass)
        for (auto& v : line) {
          v = 0.5f * (v + prev);
          prev = v;
        }
      long n = long(std::min(2.5, length + 1.2) * kRate);
      size_t idx = 0;
      double damp = 0.996;
      for (long k = 0; k < n; ++k) {
        double t = double(k) / kRate;
        size_t j = (idx + 1) % line.size();
        // Averaging with the next sample dulls high frequencies on every trip round the line, and
        // damp makes the whole string die away.
        float v = float(damp * 0.5 * (line[idx] + line[j]));
        line[idx] = v;
        idx = j;
        double release = t > length ? std::max(0.0, 1 - (t - length) / 0.25) : 1.0;
        put(out, first + k, gain * 1.6 * v * release, p);
      }
      break;
    }
    case Instrument::Flute: {
      double phase = 0;
      run(length + 0.12, [&](double t) {
        // Vibrato waits 0.15 s, then grows to its full 0.4% by about 0.48 s, so short notes stay
        // plain.
        double vib = t > 0.15 ? 0.004 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, (t - 0.15) * 3) : 0;
        phase += kTwoPi * hz * (1 + vib) / kRate;
        double v = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.07 * std::sin(3 * phase) + 0.02 * noise.next();
        return v * held(t, length, 0.035, 0.1) * 0.8;
      });
      break;
    }
    case Instrument::Bass: {
      run(std::min(length, 1.2) + 0.1, [&](double t) {
        double env = std::exp(-t / 0.5) * held(t, length, 0.004, 0.06);
        double p = kTwoPi * hz * t;
        return env * (std::sin(p) + 0.25 * std::sin(2 * p) + 0.1 * std::sin(3 * p));
      });
      break;
    }
    case Instrument::Pad: {
      double lp = 0;
      run(length + 0.8, [&](double t) {
        double v = 0;
        // Three sawtooths slightly apart in pitch drift against each other and thicken the sound;
        // the one-pole filter below takes off their buzz.
        for (double d : {-0.006, 0.0, 0.007}) {
          double x = std::fmod(hz * (1 + d) * t, 1.0);
          v += 2 * x - 1;
        }
        lp += 0.06 * (v / 3 - lp);
        return lp * held(t, length, 0.4, 0.8) * 0.9;
      });
      break;
    }
    case Instrument::Reed: {
      double phase = 0;
      run(length + 0.1, [&](double t) {
        double vib = t > 0.2 ? 0.003 * std::sin(kTwoPi * 4.8 * t) : 0;
        phase += kTwoPi * hz * (1 + vib) / kRate;
        // Only odd harmonics are mixed, which gives the hollow tone of a reed.
        double v = std::sin(phase) + 0.36 * std::sin(3 * phase) + 0.16 * std::sin(5 * phase) + 0.06 * std::sin(7 * phase);
        return v * held(t, length, 0.03, 0.08) * 0.6;
      });
      break;
    }
    case Instrument::Steel: {
      run(1.4, [&](double t) {
        // The modulation depth decays faster than the volume, so the strike is bright and the ring
        // settles towards a plain sine.
        double index = 1.6 * std::exp(-t / 0.12);
        double env = std::exp(-t / 0.45) * std::min(1.0, t / 0.002);
        return env * std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * 2 * t)) * 0.8;
      });
      break;
    }
    case Instrument::Kick: {
      double phase = 0;
      run(0.3, [&](double t) {
        // Pitch drops from 118 Hz towards 48 Hz within a few hundredths of a second, which makes
        // the thump.
        double f = 48 + 70 * std::exp(-t / 0.03);
        phase += kTwoPi * f / kRate;
        return std::sin(phase) * std::exp(-t / 0.11);
      });
      break;
    }
    case Instrument::Snare: {
      double lp = 0, hp = 0;
      run(0.22, [&](double t) {
        double x = noise.next();
        lp += 0.35 * (x - lp);
        // hp follows the slow part of lp, so subtracting it removes the rumble and leaves a band
        // of noise.
        double y = lp - hp;
        hp += 0.08 * (lp - hp);
        return y * std::exp(-t / 0.06) * 0.9;
      });
      break;
    }
    case Instrument::Shaker: {
      double prev = 0;
      run(0.09, [&](double t) {
        // The difference between successive noise samples favours high frequencies, giving a thin
        // hiss.
        double x = noise.next(), y = x - prev;
        prev = x;
        double a = std::min(1.0, t / 0.01);
        return y * a * std::exp(-t / 0.025) * 0.5;
      });
      break;
    }
    case Instrument::Block: {
      run(0.12, [&](double t) {
        double env = std::exp(-t / 0.018) * std::min(1.0, t / 0.0008);
        return env * (std::sin(kTwoPi * hz * t) + 0.5 * std::sin(kTwoPi * hz * 2.7 * t));
      });
      break;
    }
    case Instrument::Sleigh: {
      run(0.25, [&](double t) {
        double env = std::exp(-t / 0.06);
        // Multiplying the two sines yields tones at their difference and sum, 1900 and 12300 Hz,
        // which sound metallic.
        double v = std::sin(kTwoPi * 5200 * t) * std::sin(kTwoPi * 7100 * t) + 0.3 * noise.next();
        return v * env * 0.35;
      });
      break;
    }
  }
}

// Returns beats, not seconds, so a caller can start the next phrase where this one ended:
// "C4.E4.G4:2 r:1" writes three notes together and returns 3.
double play(Buffer& out, Instrument instrument, const std::string& score, double startBeat, double secondsPerBeat,
            double gain, double pan, double legato) {
  std::istringstream in(score);
  std::string token;
  double beat = startBeat;
  while (in >> token) {
    // Bar marks are only for the reader and take no time.
    if (token == "|") continue;
    auto colon = token.find(':');
    double beats = colon == std::string::npos ? 1 : std::atof(token.c_str() + colon + 1);
    std::string pitches = token.substr(0, colon);
    size_t from = 0;
    while (from <= pitches.size()) {
      size_t dot = pitches.find('.', from);
      std::string name = pitches.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
      int n = noteNumber(name);
      if (n >= 0)
        note(out, instrument, beat * secondsPerBeat, beats * secondsPerBeat * legato, midiToHz(n), gain, pan);
      if (dot == std::string::npos) break;
      from = dot + 1;
    }
    beat += beats;
  }
  return beat - startBeat;
}

void echo(Buffer& b, double seconds, double feedback, double mix) {
  const size_t n = b.size(), d = size_t(seconds * kRate);
  // A delay of zero or of at least the whole buffer leaves the sound unchanged; this also catches
  // an empty buffer before the modulo below.
  if (d == 0 || d >= n) return;
  std::vector<float> wl(n, 0), wr(n, 0);
  // The wet signal, computed around the loop twice so its start already holds the end's echoes.
  int passes = b.wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (size_t i = 0; i < n; ++i) {
      // Adding n before subtracting d keeps the unsigned index from underflowing.
      size_t j = (i + n - d) % n;
      // In a one-shot buffer the first d samples have nothing behind them, so the wrapped index
      // must be ignored there.
      bool back = b.wrap || i >= d;
      float pl = back ? wl[j] : 0, pr = back ? wr[j] : 0;
      wl[i] = float(b.left[i] * 0.5 + feedback * pr);  // ping-pong
      wr[i] = float(b.right[i] * 0.5 + feedback * pl);
    }
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + n - d) % n;
    bool back = b.wrap || i >= d;
    // A left impulse of 1 with feedback 0.3 and mix 0.35 returns as 0.175 on the left after one
    // delay, then 0.0525 on the right after two.
    b.left[i] += float(mix * (back ? wl[j] : 0));
    b.right[i] += float(mix * (back ? wr[j] : 0));
  }
}

void lowpass(Buffer& b, double hz) {
  double k = 1 - std::exp(-kTwoPi * hz / kRate);
  for (auto* ch : {&b.left, &b.right}) {
    double y = 0;
    int passes = b.wrap ? 2 : 1;
    // On a loop the first pass only brings y to the state it has at the end, so the second starts
    // as if the music had already been playing; only the last pass writes.
    for (int pass = 0; pass < passes; ++pass) {
      std::vector<float> copy = *ch;
      for (size_t i = 0; i < ch->size(); ++i) {
        y += k * (copy[i] - y);
        if (pass == passes - 1) (*ch)[i] = float(y);
      }
    }
  }
}

void normalise(Buffer& b, double peak) {
  // The tiny floor avoids dividing by zero on silence. One peak is shared by both channels, so the
  // stereo balance is kept.
  float m = 1e-9f;
  for (size_t i = 0; i < b.size(); ++i) m = std::max({m, std::fabs(b.left[i]), std::fabs(b.right[i])});
  float k = float(peak / m);
  for (size_t i = 0; i < b.size(); ++i) {
    b.left[i] *= k;
    b.right[i] *= k;
  }
}

void fadeOut(Buffer& b, double seconds) {
  // A fade longer than the buffer is cut to its length. Counting back from the end, the last
  // sample gets gain 0 and earlier ones rise towards 1.
  size_t n = b.size(), f = std::min(n, size_t(seconds * kRate));
  for (size_t i = 0; i < f; ++i) {
    float g = float(i) / float(f);
    b.left[n - 1 - i] *= g;
    b.right[n - 1 - i] *= g;
  }
}

std::vector<std::uint8_t> encodeOgg(const Buffer& b, bool mono, float quality) {
  std::vector<std::uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  const int channels = mono ? 1 : 2;
  // If the encoder refuses these settings the result is empty, so callers can tell failure by its
  // size.
  if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "assetgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x6b6f726f);  // fixed serial: identical bytes every build
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  // Vorbis needs these three header packets first and in this order; flushing them afterwards
  // makes the audio begin on a fresh page.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  auto append = [&](const ogg_page& p) {
    // The page points into memory owned by the stream, so its bytes are copied before the next
    // call can reuse them.
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&os, &page)) append(page);

  const size_t n = b.size(), chunk = 4096;
  bool eos = false;
  for (size_t at = 0; !eos;) {
    // Becomes 0 once all samples are in, or at once for an empty buffer, which leads to the
    // end-of-input call below.
    size_t count = std::min(chunk, n - at);
    if (count > 0) {
      float** buf = vorbis_analysis_buffer(&vd, int(count));
      for (size_t i = 0; i < count; ++i) {
        if (mono) {
          buf[0][i] = 0.5f * (b.left[at + i] + b.right[at + i]);
        } else {
          buf[0][i] = b.left[at + i];
          buf[1][i] = b.right[at + i];
        }
      }
      vorbis_analysis_wrote(&vd, int(count));
      at += count;
    } else {
      // Submitting zero samples tells the encoder the input is over, so it can mark its last
      // packet.
      vorbis_analysis_wrote(&vd, 0);
    }
    // One chunk may complete several blocks or none, so blocks, packets and pages are each drained
    // until they run out.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) {
          append(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    if (count == 0 && !eos) {
      // Everything is in; the last page carries the end-of-stream mark.
      while (ogg_stream_flush(&os, &page)) {
        append(page);
        if (ogg_page_eos(&page)) eos = true;
      }
      // Set even if no page carried the mark, so the outer loop is sure to end.
      eos = true;
    }
  }
  // Teardown runs roughly in reverse: the block goes before the encoder state it was made from,
  // and vi goes last because that state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace synth
}  // namespace assetgen
