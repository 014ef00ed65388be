// Typed multicast events, split in two: the owner keeps a Signal (private) and raises it; listeners
// get a Sink, which can only subscribe. Subscribing returns a token; the link breaks when the token
// dies, so a listener that goes away can never be called back.
#pragma once

#include <algorithm>
#include <cstddef>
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
class Sink;

template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() : slots(std::make_shared<Slots>()) {}
    // A copied owner (Instantiate) starts with no listeners: subscriptions are made in code, by
    // whoever holds the original.
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) = delete;

    Sink<Args...> GetSink() { return Sink<Args...>(*this); }

    // Calls the listeners subscribed when the raise begins, in subscription order. One removed
    // during the raise is not called afterwards; one added during it waits for the next raise.
    // The list is not copied: removals leave a hole that is swept once the outermost raise ends.
    void Raise(Args... args) {
        std::shared_ptr<Slots> keep = slots;  // a listener may destroy the owner
        ++keep->raising;
        const size_t n = keep->entries.size();
        for (size_t i = 0; i < n; ++i) {
            Handler* h = keep->entries[i].handler.get();
            if (h) (*h)(args...);
        }
        if (--keep->raising == 0) keep->Settle();
    }

    size_t ListenerCount() const {
        size_t n = slots->pending.size();
        for (const Entry& e : slots->entries)
            if (e.handler) ++n;
        return n;
    }

  private:
    friend class Sink<Args...>;
    struct Entry {
        int id;
        std::unique_ptr<Handler> handler;  // null: removed during a raise
    };
    struct Slots {
        int nextId = 0;
        int raising = 0;
        std::vector<Entry> entries;
        std::vector<Entry> pending;  // added during a raise
        void Remove(int id) {
            for (Entry& e : entries)
                if (e.id == id) {
                    if (raising > 0) {
                        e.handler.reset();
                    } else {
                        std::erase_if(entries, [id](const Entry& x) { return x.id == id; });
                    }
                    return;
                }
            std::erase_if(pending, [id](const Entry& x) { return x.id == id; });
        }
        void Settle() {
            std::erase_if(entries, [](const Entry& e) { return !e.handler; });
            for (Entry& e : pending) entries.push_back(std::move(e));
            pending.clear();
        }
    };

    Subscription Add(Handler handler) {
        const int id = ++slots->nextId;
        Entry e{id, std::make_unique<Handler>(std::move(handler))};
        (slots->raising > 0 ? slots->pending : slots->entries).push_back(std::move(e));
        std::weak_ptr<Slots> weak = slots;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    std::shared_ptr<Slots> slots;
};

// The listeners' side of a Signal: subscribe, never raise.
template <class... Args>
class Sink {
  public:
    using Handler = typename Signal<Args...>::Handler;
    explicit Sink(Signal<Args...>& signal) : signal(&signal) {}
    [[nodiscard]] Subscription Subscribe(Handler handler) { return signal->Add(std::move(handler)); }

  private:
    Signal<Args...>* signal;  // non-owning; a sink is used at once, never stored
};

}  // namespace lexora
