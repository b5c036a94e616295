// The music: a title theme, one track per level season and the ending, each a seamless loop of
// at least 30 seconds.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

using namespace synth;
using I = Instrument;

// "Am", "F#", "Bb", "A7" to MIDI notes with the root in the given octave.
std::vector<int> chord(const std::string& name, int octave) {
  // The name needs at least its root letter; i marks where the rest begins.
  size_t i = 1;
  std::string root = name.substr(0, 1);
  // A b in second place is a flat, so "Bb" has the root Bb, while "Bm" keeps the root B and leaves
  // "m" as the rest.
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) root += name[i++];
  int r = noteNumber(root + std::to_string(octave));
  std::string rest = name.substr(i);
  // Only a leading m and a 7 anywhere in the rest are understood; other marks have no effect.
  bool minor = !rest.empty() && rest[0] == 'm';
  // Root, third and fifth are always at 0, 1 and 2, and the songs index them directly. In
  // semitones, "Am" is the root plus 0, 3 and 7, while "A" is 0, 4 and 7.
  std::vector<int> notes = {r, r + (minor ? 3 : 4), r + 7};
  // The seventh goes last so the first three places keep their meaning.
  if (rest.find('7') != std::string::npos) notes.push_back(r + 10);
  return notes;
}

// The number of chords sets the length of the track, so a melody has to fill exactly that many
// bars.
struct Song {
  double bpm;
  int beatsPerBar;
  std::vector<std::string> chords;  // one per bar
  // Seconds per beat: 0.5 at 120 beats per minute.
  double spb() const { return 60.0 / bpm; }
  double seconds() const { return double(chords.size()) * beatsPerBar * spb(); }
};

// Lets the songs count in beats and MIDI notes, and converts both to seconds and hertz for the
// synthesizer. In a song at 120 bpm, beat 4 starts at 2 seconds.
void hz(Buffer& b, I inst, double beat, double beats, int midi, double gain, double pan, const Song& s) {
  note(b, inst, beat * s.spb(), beats * s.spb(), midiToHz(midi), gain, pan);
}

// The shared last step of each song. The echo is given in beats so it keeps time with the tempo:
// 0.75 beats at 120 bpm is 0.375 seconds. Normalising comes after it because the echo changes the
// levels, and encoding must be last.
std::vector<std::uint8_t> finish(Buffer& b, double echoBeats, const Song& s) {
  echo(b, echoBeats * s.spb(), 0.28, 0.22);
  normalise(b, 0.82);
  return encodeOgg(b, false, 0.15f);
}

// ---- Title: bouncy and hummable, marimba and flute ----
std::vector<std::uint8_t> title() {
  // 16 bars of 4 beats at 0.5 seconds make 32 seconds.
  Song s{120, 4, {"C", "G", "Am", "G", "C", "G", "Am", "G", "F", "G", "Em", "Am", "F", "G", "C", "C"}};
  // The buffer is exactly as long as the bars, so the loop point falls on a bar line.
  Buffer b(s.seconds(), true);
  // Each item is a note and its length in beats, and r is a rest. The lengths between two bars add
  // up to 4, which keeps the tune in step with the chord list.
  const std::string melody =
      "E5:1 G5:1 C6:1 G5:1 | B5:1.5 A5:0.5 G5:2 | A5:1 G5:1 E5:1 C5:1 | D5:3 r:1 |"
      "E5:1 G5:1 C6:1 G5:1 | B5:1.5 C6:0.5 D6:2 | C6:1 A5:1 G5:1 E5:1 | D5:2 G5:2 |"
      "A5:1 C6:1 A5:1 F5:1 | G5:1 B5:1 G5:1 D5:1 | E5:1 G5:1 B5:1 E6:1 | C6:2 A5:2 |"
      "F5:1 A5:1 C6:1 A5:1 | G5:1 A5:0.5 B5:0.5 D6:2 | C6:1.5 G5:0.5 E5:1 G5:1 | C6:3 r:1";
  // Flute and marimba play the same tune, the marimba softer and on the other side.
  play(b, I::Flute, melody, 0, s.spb(), 0.42, 0.1, 0.92);
  play(b, I::Marimba, melody, 0, s.spb(), 0.22, -0.2);
  for (size_t bar = 0; bar < s.chords.size(); ++bar) {
    double at = double(bar) * 4;
    auto c = chord(s.chords[bar], 4);
    // The same chord two octaves lower supplies the bass notes.
    auto lo = chord(s.chords[bar], 2);
    // Full chords fall halfway between the beats, answering the bass, which plays on them.
    for (double off : {0.5, 1.5, 2.5, 3.5})
      for (int m : c) hz(b, I::Marimba, at + off, 0.4, m, 0.12, -0.35, s);
    // The bass goes back and forth between root and fifth, with the roots on beats 0 and 2 a
    // little louder.
    hz(b, I::Bass, at, 0.9, lo[0], 0.5, 0, s);
    hz(b, I::Bass, at + 1, 0.9, lo[2], 0.35, 0, s);
    hz(b, I::Bass, at + 2, 0.9, lo[0], 0.45, 0, s);
    hz(b, I::Bass, at + 3, 0.9, lo[2], 0.35, 0, s);
    // Eight shakes per bar, half a beat apart; odd k falls between the beats and is the louder
    // one.
    for (int k = 0; k < 8; ++k) hz(b, I::Shaker, at + k * 0.5, 0.1, 60, k % 2 ? 0.18 : 0.1, 0.4, s);
    hz(b, I::Kick, at, 0.2, 40, 0.45, 0, s);
    hz(b, I::Kick, at + 2, 0.2, 40, 0.35, 0, s);
    hz(b, I::Block, at + 1, 0.1, 83, 0.16, 0.3, s);
    hz(b, I::Block, at + 3, 0.1, 83, 0.16, 0.3, s);
  }
  return finish(b, 0.75, s);
}

// ---- Level 1, spring meadow: light plucked arpeggios and a music-box melody ----
std::vector<std::uint8_t> spring() {
  // 64 beats at 0.6 seconds make 38.4 seconds.
  Song s{100, 4, {"G", "D", "Em", "C", "G", "D", "C", "D", "Em", "C", "G", "D", "C", "D", "G", "G"}};
  Buffer b(s.seconds(), true);
  const std::string melody =
      "B5:1 D6:1 B5:2 | A5:1 F#5:1 D5:2 | G5:1 B5:1 E6:2 | E6:1 D6:1 C6:2 |"
      "B5:1 D6:1 G6:2 | F#6:1 E6:1 D6:2 | E6:1 D6:1 C6:1 B5:1 | A5:4 |"
      "G5:1 B5:1 E6:2 | E6:1 C6:1 G5:2 | B5:1 D6:1 G6:2 | F#6:2 A5:2 |"
      "C6:1 B5:1 A5:2 | D6:1 C6:1 A5:2 | B5:1 A5:1 G5:2 | G5:4";
  play(b, I::Bell, melody, 0, s.spb(), 0.32, 0.15);
  // A much softer flute doubles the bell and gives its notes some body.
  play(b, I::Flute, melody, 0, s.spb(), 0.12, 0.15, 0.9);
  for (size_t bar = 0; bar < s.chords.size(); ++bar) {
    double at = double(bar) * 4;
    auto c = chord(s.chords[bar], 4);
    // Uses only places 0 to 2, which every chord has.
    const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
    // Plays the chord one note at a time, two per beat, with the first an octave lower to mark the
    // bar. A G chord runs low G, B, D, B, G, D, B, D.
    for (int k = 0; k < 8; ++k) hz(b, I::Pluck, at + k * 0.5, 0.45, c[size_t(order[k])] - (k == 0 ? 12 : 0), 0.3, -0.3, s);
    auto lo = chord(s.chords[bar], 2);
    // Two bass notes per bar, each 1.8 beats long, so a short gap separates them.
    hz(b, I::Bass, at, 1.8, lo[0], 0.4, 0, s);
    hz(b, I::Bass, at + 2, 1.8, lo[2], 0.3, 0, s);
    for (int k = 0; k < 4; ++k) hz(b, I::Shaker, at + k + 0.5, 0.1, 60, 0.1, 0.35, s);
  }
  return finish(b, 0.75, s);
}

// ---- Level 2, summer seaside: steel drum, strummed offbeats, shaker ----
std::vector<std::uint8_t> summer() {
  // 64 beats at 126 bpm last about 30.5 seconds. One bar fewer, or a slightly faster tempo, would
  // bring the track under 30.
  Song s{126, 4, {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "C", "F"}};
  Buffer b(s.seconds(), true);
  const std::string melody =
      "A5:0.5 C6:0.5 A5:0.5 F5:0.5 G5:1 A5:1 | G5:0.5 E5:0.5 C5:1 r:1 C5:0.5 E5:0.5 | F5:1 A5:1 D6:1 C6:0.5 A5:0.5 |"
      "Bb5:2 r:1 A5:0.5 Bb5:0.5 | C6:1 A5:0.5 F5:0.5 C6:1 A5:1 | G5:1 E5:0.5 C5:0.5 G5:2 |"
      "F5:0.5 G5:0.5 A5:1 Bb5:1 D6:1 | C6:3 r:1 | A5:1 C6:1 F6:1 C6:1 | E6:1 C6:1 A5:2 | D6:1 Bb5:1 F5:1 D6:1 |"
      "C6:1 Bb5:1 G5:2 | A5:1 F5:1 D5:1 F5:1 | Bb5:1 G5:1 D6:2 | C6:1 Bb5:0.5 A5:0.5 G5:1 E5:1 | F5:3 r:1";
  play(b, I::Steel, melody, 0, s.spb(), 0.42, 0.2);
  for (size_t bar = 0; bar < s.chords.size(); ++bar) {
    double at = double(bar) * 4;
    auto c = chord(s.chords[bar], 4);
    // Each note of the chord starts 0.02 beats after the one before, about 10 milliseconds, which
    // sounds like a strum instead of a block.
    for (double off : {0.5, 1.5, 2.5, 3.5})
      for (size_t i = 0; i < c.size(); ++i) hz(b, I::Pluck, at + off + i * 0.02, 0.4, c[i], 0.16, -0.35, s);
    auto lo = chord(s.chords[bar], 2);
    // The bass is syncopated: the root at 0, a short fifth at 1.5 leading into beat 2, then the
    // root an octave higher.
    hz(b, I::Bass, at, 1.4, lo[0], 0.45, 0, s);
    hz(b, I::Bass, at + 1.5, 0.5, lo[2], 0.3, 0, s);
    hz(b, I::Bass, at + 2, 1.4, lo[0] + 12, 0.3, 0, s);
    // Sixteen shakes per bar. k % 4 == 2 is the middle of each beat, so the accents fall together
    // with the strums.
    for (int k = 0; k < 16; ++k) hz(b, I::Shaker, at + k * 0.25, 0.1, 60, k % 4 == 2 ? 0.2 : 0.09, 0.45, s);
    hz(b, I::Kick, at, 0.2, 40, 0.4, 0, s);
    // The second kick comes half a beat after beat 2, off the beat like the strums.
    hz(b, I::Kick, at + 2.5, 0.2, 40, 0.3, 0, s);
  }
  return finish(b, 0.5, s);
}

// ---- Level 3, autumn wood: a waltz in D minor for reed and marimba ----
std::vector<std::uint8_t> autumn() {
  // 24 bars of 3 beats at 138 bpm last about 31.3 seconds.
  Song s{138, 3, {"Dm", "Dm", "Gm", "Gm", "C", "C", "F", "A", "Dm", "Dm", "Gm", "Gm",
                  "Bb", "C", "Dm", "A", "Bb", "Bb", "F", "F", "Gm", "A", "Dm", "Dm"}};
  Buffer b(s.seconds(), true);
  const std::string melody =
      "A4:1 D5:1 F5:1 | E5:2 D5:1 | D5:1 G5:1 Bb5:1 | A5:2 G5:1 | G5:1 E5:1 C5:1 | E5:1 G5:1 C6:1 | A5:2 F5:1 | E5:2 C#5:1 |"
      "A4:1 D5:1 F5:1 | A5:2 F5:1 | G5:1 Bb5:1 D6:1 | C6:2 Bb5:1 | Bb5:1 A5:1 G5:1 | G5:1 F5:1 E5:1 | F5:1 E5:1 D5:1 | C#5:2 A4:1 |"
      "D5:1 F5:1 Bb5:1 | A5:2 G5:1 | F5:1 A5:1 C6:1 | A5:3 | Bb5:1 A5:1 G5:1 | E5:1 G5:1 C#5:1 | D5:3 | r:3";
  play(b, I::Reed, melody, 0, s.spb(), 0.36, 0.15, 0.9);
  for (size_t bar = 0; bar < s.chords.size(); ++bar) {
    // The 3 here must agree with the song's beats per bar, or the chords would drift away from the
    // melody.
    double at = double(bar) * 3;
    auto c = chord(s.chords[bar], 4);
    auto lo = chord(s.chords[bar], 2);
    // The waltz pattern: a low plucked root on the first beat, then the full chord on the second
    // and third.
    hz(b, I::Pluck, at, 0.9, lo[0], 0.45, 0, s);
    for (double off : {1.0, 2.0})
      for (int m : c) hz(b, I::Marimba, at + off, 0.6, m, 0.13, -0.3, s);
    hz(b, I::Block, at, 0.1, 76, 0.08, 0.4, s);
  }
  return finish(b, 1, s);
}

// ---- Level 4, winter night: celesta over a soft pad, sleigh bells ----
std::vector<std::uint8_t> winter() {
  // Twelve bars are enough at this slow tempo: 48 beats at 84 bpm last about 34.3 seconds.
  Song s{84, 4, {"D", "Bm", "G", "A", "D", "Bm", "Em", "A", "G", "A", "D", "D"}};
  Buffer b(s.seconds(), true);
  const std::string melody =
      "F#5:1 A5:1 D6:1 A5:1 | B5:2 F#5:2 | G5:1 B5:1 D6:1 B5:1 | A5:3 r:1 |"
      "F#5:1 A5:1 D6:1 E6:1 | F#6:2 D6:2 | E6:1 D6:1 B5:1 G5:1 | A5:3 r:1 |"
      "B5:1 D6:1 G6:2 | E6:1 C#6:1 A5:2 | F#5:1 A5:1 D6:1 F#6:1 | D6:4";
  play(b, I::Bell, melody, 0, s.spb(), 0.4, 0.1);
  for (size_t bar = 0; bar < s.chords.size(); ++bar) {
    double at = double(bar) * 4;
    auto c = chord(s.chords[bar], 4);
    // The pad holds the chord an octave down for nearly the whole bar. Its gain is low because
    // three notes sound together.
    for (int m : c) hz(b, I::Pad, at, 3.8, m - 12, 0.08, -0.2, s);
    const int order[] = {0, 1, 2, 1, 2, 1, 0, 1};
    // A quiet broken chord an octave above moves across the stereo field in each bar, from -0.5 at
    // k = 0 to 0.34 at k = 7.
    for (int k = 0; k < 8; ++k) hz(b, I::Bell, at + k * 0.5, 0.4, c[size_t(order[k])] + 12, 0.07, -0.5 + k * 0.12, s);
    auto lo = chord(s.chords[bar], 2);
    hz(b, I::Bass, at, 3.5, lo[0], 0.32, 0, s);
    // Sleigh bells ring between the beats, four times a bar.
    for (int k = 0; k < 4; ++k) hz(b, I::Sleigh, at + k + 0.5, 0.2, 60, 0.12, 0.5, s);
  }
  return finish(b, 0.75, s);
}

// ---- Ending: a cheerful march with reed, bells and snare ----
std::vector<std::uint8_t> ending() {
  // 18 bars at 132 bpm last about 32.7 seconds; the last two bars, F and C, are a closing phrase.
  Song s{132, 4, {"C", "F", "G", "C", "Am", "F", "G", "G", "C", "F", "G", "Em", "Am", "F", "G", "C", "F", "C"}};
  Buffer b(s.seconds(), true);
  const std::string melody =
      "C5:0.5 E5:0.5 G5:1 C6:1 G5:1 | A5:1 C6:1 A5:1 F5:1 | G5:1 B5:0.5 D6:0.5 G6:1 D6:1 | E6:2 C6:2 |"
      "E6:1 C6:1 A5:1 C6:1 | F6:1 E6:1 D6:1 C6:1 | B5:1 C6:1 D6:1 G5:1 | D6:3 r:1 |"
      "C6:0.5 D6:0.5 E6:1 G6:1 E6:1 | F6:1 E6:1 D6:1 C6:1 | D6:1 B5:1 G5:1 B5:1 | E6:2 B5:2 |"
      "C6:1 E6:1 A6:1 E6:1 | F6:1 C6:1 A5:1 C6:1 | D6:1 E6:0.5 F6:0.5 G6:1 B5:1 | C6:3 r:1 | A5:1 C6:1 F6:2 | E6:1 D6:1 C6:2";
  play(b, I::Reed, melody, 0, s.spb(), 0.34, 0.1, 0.88);
  // The bells double the reed at about half its gain, slightly to the other side.
  play(b, I::Bell, melody, 0, s.spb(), 0.16, -0.1);
  for (size_t bar = 0; bar < s.chords.size(); ++bar) {
    double at = double(bar) * 4;
    auto c = chord(s.chords[bar], 4);
    auto lo = chord(s.chords[bar], 2);
    for (double off : {0.5, 1.5, 2.5, 3.5})
      for (int m : c) hz(b, I::Marimba, at + off, 0.4, m, 0.12, -0.35, s);
    // A steady march bass on all four beats, root on 0 and 2 and fifth on 1 and 3, all equally
    // loud.
    for (double off : {0.0, 1.0, 2.0, 3.0}) hz(b, I::Bass, at + off, 0.8, int(off) % 2 ? lo[2] : lo[0], 0.4, 0, s);
    hz(b, I::Kick, at, 0.2, 40, 0.45, 0, s);
    hz(b, I::Kick, at + 2, 0.2, 40, 0.4, 0, s);
    // The snare answers the kick on beats 1 and 3. The stroke at 3.5 has half the gain and leads
    // into the next bar.
    hz(b, I::Snare, at + 1, 0.2, 60, 0.3, 0.2, s);
    hz(b, I::Snare, at + 3, 0.2, 60, 0.3, 0.2, s);
    hz(b, I::Snare, at + 3.5, 0.2, 60, 0.15, 0.2, s);
    for (int k = 0; k < 8; ++k) hz(b, I::Shaker, at + k * 0.5, 0.1, 60, 0.1, 0.4, s);
  }
  return finish(b, 0.5, s);
}

}  // namespace

// Registers the songs without composing them; a worker calls each function later. The cost of 40
// puts them ahead of the map backgrounds in the queue.
void addMusic(AssetList& list) {
  list.push_back(dataAsset("sound/Title.ogg", title, 40));
  list.push_back(dataAsset("sound/Game1.ogg", spring, 40));
  list.push_back(dataAsset("sound/Game2.ogg", summer, 40));
  list.push_back(dataAsset("sound/Game3.ogg", autumn, 40));
  list.push_back(dataAsset("sound/Game4.ogg", winter, 40));
  list.push_back(dataAsset("sound/end.ogg", ending, 40));
}

}  // namespace assetgen
