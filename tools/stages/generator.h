// Makes the catalogue: the designed stages stay as they are, the others are grown from pieces,
// seeded, so the same seed always gives the same catalogue.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/stages/checks.h"
#include "tools/stages/stage.h"

namespace stages {

// Small deterministic generator (splitmix64), the same on every standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  int below(int n);            // 0..n-1
  int between(int lo, int hi);  // lo..hi
  double unit();               // [0, 1)

 private:
  uint64_t state_;
};

// The kinds stage `no` may use, and the kind it must bring in (-1: none), so that kinds enter
// one by one through level 1.
std::vector<int> kindsAllowed(int no);
int kindIntroduced(int no);

// One stage for slot `no` grown from a random stock, or false after too many dead ends.
bool growStage(int no, Rng& rng, Stage* out);

using LogLine = std::function<void(const std::string&)>;

// The whole catalogue of 100 stages for a seed.
std::vector<Stage> generateCatalogue(uint64_t seed, const LogLine& log = {});

// The game's stage_data.cpp holding `catalogue`; `how` is the command that made it.
std::string stageDataSource(const std::vector<Stage>& catalogue, const std::string& how);

}  // namespace stages
