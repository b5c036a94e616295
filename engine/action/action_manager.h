// Runs every node's actions once a frame. Owned by the director.
#pragma once

#include <memory>
#include <vector>

#include "engine/action/action.h"

namespace engine {

class Node;

class ActionManager {
 public:
  Action* add(Node* target, ActionPtr action);
  void removeAllFor(Node* target);
  void remove(Action* action);
  std::size_t countFor(const Node* target) const;
  // Steps the actions of running targets; actions of targets outside the running scene wait.
  void update(double dt);

 private:
  struct Entry {
    Node* target;
    ActionPtr action;
    bool dead = false;
  };
  std::vector<std::unique_ptr<Entry>> entries_;
  bool updating_ = false;
};

}  // namespace engine
