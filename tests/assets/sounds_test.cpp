// Sounds and music decode as 44.1 kHz Ogg Vorbis; music loops without a click and lasts at least
// 30 seconds; effects start and end in silence; the whole folder stays small.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

#include "tests/assets/asset_tree.h"

namespace {

// Decodes the game's Ogg files with vorbisfile and judges the samples: level, length, loop join
// and quiet ends. The tests take their file names from asset_tree, and decode() turns a name into
// a Decoded, whose mono samples the checks measure. ok has to be tested first, because a failed
// decode can still carry a rate and part of the samples. The folder test reads file sizes only and
// decodes nothing.
struct Decoded {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  std::vector<float> mono;  // channels averaged
};

Decoded decode(const std::string& name) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(asset_tree::path(name).c_str(), &vf) != 0) return d;
  vorbis_info* info = ov_info(&vf, -1);
  d.rate = info->rate;
  d.channels = info->channels;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    // A negative count is a vorbisfile error and zero is the end of the stream, so only a stream
    // read through to zero reaches ok = true.
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i) {
      float v = 0;
      for (int c = 0; c < d.channels; ++c) v += pcm[c][i];
      d.mono.push_back(v / float(d.channels));
    }
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

TEST(Sounds, EachDecodesAt44100WithSound) {
  for (const auto& name : asset_tree::sounds()) {
    Decoded d = decode(name);
    ASSERT_TRUE(d.ok) << name;
    EXPECT_EQ(d.rate, 44100) << name;
    ASSERT_FALSE(d.mono.empty()) << name;
    float peak = 0;
    for (float v : d.mono) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.2f) << name << " is nearly silent";
    EXPECT_LE(peak, 1.0f) << name << " clips";
  }
}

TEST(Sounds, MusicLastsHalfAMinuteAndLoopsWithoutAClick) {
  for (const auto& name : asset_tree::music()) {
    Decoded d = decode(name);
    ASSERT_TRUE(d.ok) << name;
    EXPECT_GE(double(d.mono.size()) / 44100.0, 30.0) << name;
    // The step from the last sample back to the first is no bigger than the steps the music
    // itself takes around the join.
    const size_t n = d.mono.size(), w = 2048;
    std::vector<float> steps;
    for (size_t i = n - w; i + 1 < n; ++i) steps.push_back(std::fabs(d.mono[i + 1] - d.mono[i]));
    for (size_t i = 0; i + 1 < w; ++i) steps.push_back(std::fabs(d.mono[i + 1] - d.mono[i]));
    std::sort(steps.begin(), steps.end());
    // Both loops give 2047 steps, 4094 in all, so the index is 4094 * 99 / 100 = 4053: only 40
    // steps lie above it, and a few sharp attacks near the join do not raise the limit.
    const float typical = steps[steps.size() * 99 / 100];
    const float join = std::fabs(d.mono.front() - d.mono.back());
    // The 0.01 floor matters for quiet music: a typical step of 0.002 would allow a join of only
    // 0.003.
    EXPECT_LE(join, std::max(typical * 1.5f, 0.01f)) << name << " clicks at its loop point";
  }
}

TEST(Sounds, EffectsStartAndEndInSilence) {
  for (const auto& name : asset_tree::sounds()) {
    if (std::find(asset_tree::music().begin(), asset_tree::music().end(), name) != asset_tree::music().end()) continue;
    Decoded d = decode(name);
    ASSERT_TRUE(d.ok) << name;
    EXPECT_LT(d.mono.size(), 44100u * 4) << name << " is long for an effect";
    EXPECT_LT(std::fabs(d.mono.front()), 0.02f) << name;
    EXPECT_LT(std::fabs(d.mono.back()), 0.02f) << name;
  }
}

TEST(Sounds, MeowsAreTwoDifferentCats) {
  Decoded a = decode("sound/Nyan1.ogg"), b = decode("sound/Nyan2.ogg");
  ASSERT_TRUE(a.ok && b.ok);
  // Multiplying before the integer division keeps the factor at 1.5; 3 / 2 on its own would be 1.
  EXPECT_GT(b.mono.size(), a.mono.size() * 3 / 2) << "the second meow should be the longer one";
}

TEST(Sounds, FolderStaysUnderSixMegabytes) {
  off_t total = 0;
  for (const auto& name : asset_tree::sounds()) {
    struct stat st{};
    ASSERT_EQ(stat(asset_tree::path(name).c_str(), &st), 0) << name;
    total += st.st_size;
  }
  EXPECT_LT(total, 6 * 1024 * 1024);
}

}  // namespace
