// Intrusive reference counting for engine objects (nodes, scenes).
//
// A new object starts with no owner and sits in the release pool; the first owner (a parent
// node, the director) retains it. The pool deletes objects nobody retained when it is drained at
// the end of each frame, so `auto* s = Sprite::create(...)` needs no cleanup either way.
#pragma once

#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++refs_; }
  void release();
  int refCount() const { return refs_; }

 protected:
  Ref();
  virtual ~Ref();

 private:
  friend class ReleasePool;
  int refs_ = 0;
  bool pooled_ = true;
};

class ReleasePool {
 public:
  // Deletes every pooled object that nobody retained; forgets the rest.
  static void drain();
};

// Holds one reference for its lifetime.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  RefPtr& operator=(RefPtr o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~RefPtr() {
    if (p_) p_->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
