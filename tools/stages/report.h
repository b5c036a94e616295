// Text the command prints: the catalogue as JSON, a solution, the difficulty curve.
#pragma once

#include <string>
#include <vector>

#include "tools/stages/checks.h"
#include "tools/stages/stage.h"

namespace stages {

// {"stages":[{"no":1,"board":[[c,r],...],"hints":[[c,r],...],"counts":[...22...]},...]}
std::string catalogueJson(const std::vector<Stage>& catalogue);

// One line per piece ("kind K rot R at C,R"), then the board with a letter per piece.
std::string solutionText(const Stage& stage, const std::vector<Placement>& solution);

// One line per stage and a summary per level.
std::string curveText(const std::vector<Stage>& catalogue, const std::vector<Difficulty>& difficulty,
                      const std::vector<long long>& firstNodes);

}  // namespace stages
