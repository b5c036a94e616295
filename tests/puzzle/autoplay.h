// Plays a stage through touches: the solver finds a covering, then every piece is turned by taps
// and dragged to its place, highest index first. Each piece is taken by its top-left cell: that
// cell is inside every rotation's box, and while the lower-index pieces still lie in their
// starting boxes (which never overlap) nothing else can take a touch there.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/puzzle/game_fixture.h"
#include "tools/stages/solver.h"

namespace puzzle_test {

class Autoplay {
 public:
  explicit Autoplay(Game& g) : g_(g), start_(g.engine.director().clock().now()) {}

  // The solver's covering of the running stage, from the screen's own catalogue.
  std::vector<stages::Placement> solution() const {
    CommonItem* c = CommonItem::sharedCommonItem();
    std::vector<stages::Cell> board;
    for (const auto& cell : c->stagePanels[c->stageNo - 1]) board.push_back({cell[0], cell[1]});
    stages::Counts counts{};
    for (int k = 0; k < stages::kKinds; ++k) counts[k] = c->stageNeko[c->stageNo - 1][k];
    std::vector<stages::Placement> out;
    stages::Solver solver(board, counts);
    EXPECT_TRUE(solver.solve(&out)) << "stage " << c->stageNo << " has no covering";
    return out;
  }

  // Lays every piece on its place of the covering; false (with a test failure) when a piece did
  // not end where it should.
  bool play() {
    GameScene& game = *g_.game;
    std::vector<stages::Placement> places = solution();
    std::vector<bool> used(places.size(), false);
    for (int i = game.nekoTotal - 1; i >= 0; --i) {
      std::size_t p = 0;
      while (p < places.size() && (used[p] || places[p].kind != game.nekoKind[i])) ++p;
      if (p == places.size()) {
        ADD_FAILURE() << "no place for piece " << i;
        return false;
      }
      used[p] = true;
      const stages::Placement& to = places[p];
      const int col = game.nekoCol[i], row = game.nekoRow[i];
      if (col < 0 || col > 9 || row < 0 || row > 10) {
        ADD_FAILURE() << "piece " << i << " starts outside the grid at " << col << "," << row;
        return false;
      }
      while (game.nekoRot[i] != to.rot && !game.isBusy) {
        send(engine::TouchPhase::Began, col, row, 2);
        send(engine::TouchPhase::Ended, col, row, 1);
      }
      if ((col != to.col || row != to.row) && !game.isBusy) {
        send(engine::TouchPhase::Began, col, row, 1);
        send(engine::TouchPhase::Moved, to.col, to.row, 1);
        send(engine::TouchPhase::Ended, to.col, to.row, 1);
      }
      if (game.isBusy) return true;  // the last release cleared the stage
      EXPECT_EQ(game.nekoCol[i], to.col) << "piece " << i;
      EXPECT_EQ(game.nekoRow[i], to.row) << "piece " << i;
      EXPECT_EQ(game.nekoRot[i], to.rot) << "piece " << i;
      if (game.nekoCol[i] != to.col || game.nekoRow[i] != to.row || game.nekoRot[i] != to.rot) return false;
    }
    return true;
  }

  // The touches sent, as a touch script ("SECONDS began|moved|ended X Y"), starting at `lead`.
  std::string script(double lead) const {
    std::ostringstream out;
    out << "# " << lines_.size() << " touches that lay the pieces of a covering\n";
    for (const Line& l : lines_) {
      const char* phase = l.phase == engine::TouchPhase::Began   ? "began"
                          : l.phase == engine::TouchPhase::Moved ? "moved"
                                                                 : "ended";
      out << lead + l.seconds << " " << phase << " " << l.x << " " << l.y << "\n";
    }
    return out.str();
  }

 private:
  struct Line {
    double seconds;
    engine::TouchPhase phase;
    float x, y;
  };

  // One touch on the middle of a cell, then some frames.
  void send(engine::TouchPhase phase, int col, int row, int frames) {
    const float x = g_.cellX(col), y = g_.cellY(row);
    lines_.push_back({g_.engine.director().clock().now() - start_, phase, x, y});
    if (phase == engine::TouchPhase::Began) g_.engine.touchBegan(x, y);
    if (phase == engine::TouchPhase::Moved) g_.engine.touchMoved(x, y);
    if (phase == engine::TouchPhase::Ended) g_.engine.touchEnded(x, y);
    g_.engine.frames(frames);
  }

  Game& g_;
  double start_;
  std::vector<Line> lines_;
};

}  // namespace puzzle_test
