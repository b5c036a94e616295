#include "engine/base/ref.h"

#include <vector>

namespace engine {
namespace {
std::vector<Ref*>& pool() {
  static std::vector<Ref*> p;
  return p;
}
}  // namespace

Ref::Ref() { pool().push_back(this); }

Ref::~Ref() {
  if (pooled_) {
    // Destroyed by hand before the pool saw it (a factory that failed its set-up).
    auto& p = pool();
    for (auto& r : p)
      if (r == this) r = nullptr;
  }
}

void Ref::release() {
  if (--refs_ <= 0 && !pooled_) delete this;
}

void ReleasePool::drain() {
  // Deleting may create or release other objects: work on a snapshot.
  std::vector<Ref*> items;
  items.swap(pool());
  for (Ref* r : items) {
    if (!r) continue;
    r->pooled_ = false;
    if (r->refs_ <= 0) delete r;
  }
}

}  // namespace engine
