// The base of every component that must exist once, reached through its static Instance.
// The registry is one pointer per type T; it forgets a component when that component dies.
#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {

// T derives from SingletonComponent<T> and declares `static constexpr std::string_view kTypeName`.
template <class T>
class SingletonComponent : public Component {
  public:
    SingletonComponent() = default;
    ~SingletonComponent() override {
        if (instance == this) instance = nullptr;
    }

    // The loud look-up: the registered instance; if none, the first T in the UI tree is
    // registered and returned, and when there is none at all a warning says so.
    static T* Instance() {
        if (!instance) {
            if (Engine* engine = Engine::Current()) {
                if (T* found = engine->FindComponent<T>()) instance = found;
            }
        }
        if (!instance) {
            Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                         std::string(T::kTypeName) + ".");
            return nullptr;
        }
        return static_cast<T*>(instance);
    }

    // The quiet look-up: the registered instance, or null without a word (a scene may lack T).
    static T* TryInstance() { return static_cast<T*>(instance); }
    static bool Exists() { return TryInstance() != nullptr; }

    // The creation hook: a derived class that overrides it calls this first.
    void Awake() override { SetInstance(); }

    bool SetInstance() {
        T* self = GetComponent<T>();
        if (instance && instance != self) {
            Log::Warning("[SingletonComponent] Instance already set for type " +
                         std::string(T::kTypeName));
            return false;
        }
        instance = self;
        return true;
    }

  private:
    // One per type T; non-owning.
    static inline SingletonComponent* instance = nullptr;
};

}  // namespace lexora
