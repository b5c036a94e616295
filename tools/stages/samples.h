// The five hand-made stages (1, 26, 51, 76 and 100), kept in the form they were designed in.
#pragma once

#include "tools/stages/stage.h"

namespace stages {

constexpr int kSampleNumbers[] = {1, 26, 51, 76, 100};

bool isSample(int stageNo);
// The designed stage; only for the numbers above.
Stage sampleStage(int stageNo);

// "3,7 4,7 ..." into cells; "1 1 0 ..." into counts.
std::vector<Cell> parseCells(const char* text);
Counts parseCounts(const char* text);

}  // namespace stages
