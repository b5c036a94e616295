/*
 * Replays touches from a text script into the director at set times. parse() fills events_ in time
 * order and rewinds next_; deliverDue() then sends whatever has come due and moves next_ forward,
 * so each event goes out once. That single forward pass works only because parse() refuses times
 * that go back. After a failed parse the events read before the bad line remain, so the result
 * must be checked before replaying.
 */
#include "desktop/touch_script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/scene/director.h"

// A line such as "1.5 began 240 480 1" puts finger 1 down at (240, 480) after 1.5 seconds. Without
// the last field the id is 0. Blank lines and those starting with # are skipped but still counted,
// so messages give the true line number.
bool TouchScript::parse(const std::string& text, std::string& error) {
  events_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double last = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files with Windows line ends leave a carriage return here. An otherwise blank line would
    // then not count as blank and would fail as a touch.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    ScriptedTouch t;
    std::string phase;
    float x = 0, y = 0;
    if (!(fields >> t.seconds >> phase >> x >> y)) {
      error = "touch script line " + std::to_string(number) + ": expected 'SECONDS began|moved|ended X Y [ID]': " + line;
      return false;
    }
    int id = 0;
    std::string rest;
    // Read as text first, so that a malformed id can be told from a missing one. "2x" gives 2 but
    // stops short of the end, and is refused.
    if (fields >> rest) {
      std::istringstream idField(rest);
      if (!(idField >> id) || !idField.eof() || id < 0) {
        error = "touch script line " + std::to_string(number) + ": the touch id must be a whole number: " + line;
        return false;
      }
      if (fields >> rest) {
        error = "touch script line " + std::to_string(number) + ": too many fields: " + line;
        return false;
      }
    }
    if (phase == "began") {
      t.phase = engine::TouchPhase::Began;
    } else if (phase == "moved") {
      t.phase = engine::TouchPhase::Moved;
    } else if (phase == "ended") {
      t.phase = engine::TouchPhase::Ended;
    } else {
      error = "touch script line " + std::to_string(number) + ": unknown phase '" + phase + "': " + line;
      return false;
    }
    // Equal times are fine and keep their order in the script, so two fingers can go down
    // together. last starts at 0, which rules out negative times.
    if (!std::isfinite(t.seconds) || t.seconds < last || !std::isfinite(x) || !std::isfinite(y)) {
      error = "touch script line " + std::to_string(number) + ": times must be finite and never go back: " + line;
      return false;
    }
    last = t.seconds;
    t.point = {id, {x, y}};
    events_.push_back(t);
  }
  return true;
}

bool TouchScript::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  // Returns before parse() runs, so an unreadable file leaves events loaded earlier as they were.
  if (!in) {
    error = "touch script not readable: " + path;
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), error);
}

// Sends every event due by now, in order, so a long frame catches up on several at once. With now
// at 0.9999995 an event at 1.0 is already sent.
void TouchScript::deliverDue(double now) {
  engine::Director* d = engine::Director::get();
  // A hair of slack for the frame clock's rounding, so "1.0" lands on the frame that starts at 1.0.
  while (next_ < events_.size() && events_[next_].seconds <= now + 1e-6) {
    const ScriptedTouch& t = events_[next_++];
    switch (t.phase) {
      case engine::TouchPhase::Began:
        d->touchesBegan({t.point});
        break;
      case engine::TouchPhase::Moved:
        d->touchesMoved({t.point});
        break;
      case engine::TouchPhase::Ended:
        d->touchesEnded({t.point});
        break;
      // parse() does not produce this phase; the case completes the switch over the enum.
      case engine::TouchPhase::Cancelled:
        d->touchesCancelled({t.point});
        break;
    }
  }
}
