// Typed multicast events. Subscribing returns a token; the link breaks when the token dies, so a
// listener that goes away can never be called back.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lexora {

// Owns one subscription; unsubscribes when destroyed or reset.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel(std::exchange(o.cancel, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel = std::exchange(o.cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (cancel) std::exchange(cancel, nullptr)();
    }
    explicit operator bool() const { return static_cast<bool>(cancel); }

  private:
    std::function<void()> cancel;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : slots(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;  // a copied event would silently lose its listeners
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const int id = ++slots->nextId;
        slots->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<Slots> weak = slots;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) {
                std::erase_if(s->entries, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    // Calls every listener subscribed when the call begins; one that unsubscribes during the call
    // is not called afterwards.
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = slots->entries;
        for (const Entry& e : snapshot) {
            const bool stillThere = std::any_of(slots->entries.begin(), slots->entries.end(),
                                                [&](const Entry& x) { return x.id == e.id; });
            if (stillThere) (*e.handler)(args...);
        }
    }

    size_t ListenerCount() const { return slots->entries.size(); }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots {
        int nextId = 0;
        std::vector<Entry> entries;
    };
    std::shared_ptr<Slots> slots;
};

}  // namespace lexora
