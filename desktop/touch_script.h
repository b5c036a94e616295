// Scripted touches: one event a line, "SECONDS began|moved|ended X Y [ID]", X and Y in design
// points (y down from the top of the visible area), SECONDS on the frame clock from the start.
// Blank lines and lines starting with # are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/touch/touch.h"

struct ScriptedTouch {
  double seconds = 0;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  engine::TouchPoint point;
};

class TouchScript {
 public:
  // False with a message naming the line when a line is malformed or times go backwards.
  bool parse(const std::string& text, std::string& error);
  bool load(const std::string& path, std::string& error);
  // Sends every event due by frame time `now` to the director.
  void deliverDue(double now);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<ScriptedTouch>& events() const { return events_; }

 private:
  std::vector<ScriptedTouch> events_;
  std::size_t next_ = 0;
};
