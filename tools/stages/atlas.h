// One picture of all 100 boards, for people to look the catalogue over.
#pragma once

#include <vector>

#include "tools/stages/png.h"
#include "tools/stages/stage.h"

namespace stages {

// Ten stages a row, each its grid rows 3..10 with board cells, hint cells and its number.
Picture drawAtlas(const std::vector<Stage>& catalogue);

}  // namespace stages
