// A non-owning pointer that knows when its target has died. Elements and components hand out
// life tokens; tweens, delayed calls and tasks hold these instead of raw pointers.
#pragma once

#include <memory>

namespace lexora {

using LifeToken = std::shared_ptr<const int>;

template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* target, const LifeToken& life) : ptr(target), life(life) {}
    // To a live element or component (anything with a life token); null gives none.
    WeakRef(T* target) requires requires(T* t) {
        t->Life();
    } : ptr(target), life(target ? target->Life() : LifeToken()) {
    }
    // Null when the target has been destroyed (or was never set).
    T* Get() const { return life.expired() ? nullptr : ptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }  // only after checking it is there

  private:
    T* ptr = nullptr;
    std::weak_ptr<const int> life;
};

}  // namespace lexora
