/*
 * Keeps the running actions in one list and steps them each frame. Removal only marks an entry
 * dead, since it may be asked for from inside that action's own step; update erases the marked
 * entries once its pass is over.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

Action* ActionManager::add(Node* target, ActionPtr action) {
  Action* raw = action.get();
  action->start(target);
  // Entries are held by pointer, so the one being stepped stays put when an action adds another
  // and the list grows.
  entries_.push_back(std::make_unique<Entry>(Entry{target, std::move(action)}));
  return raw;
}

void ActionManager::removeAllFor(Node* target) {
  for (auto& e : entries_)
    if (e->target == target) e->dead = true;
}

void ActionManager::remove(Action* action) {
  for (auto& e : entries_)
    if (e->action.get() == action) e->dead = true;
}

std::size_t ActionManager::countFor(const Node* target) const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e->target == target && !e->dead) ++n;
  return n;
}

void ActionManager::update(double dt) {
  if (updating_) return;
  updating_ = true;
  // Actions started during this pass wait for the next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    // The dead mark is tested first, so the target of a removed entry is not touched.
    if (e->dead || !e->target->isRunning()) continue;
    const double left = e->action->step(dt);
    if (left >= 0 && e->action->isDone()) e->dead = true;
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                 entries_.end());
  updating_ = false;
}

}  // namespace engine
