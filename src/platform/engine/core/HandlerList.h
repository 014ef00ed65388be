// Authored calls from one component into another's handlers, by name: the handlers a component
// offers, and one call a scene writes (a button's click calling UIMain.OnClick_Start).
#pragma once

#include <climits>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {

class Archive;

// The handlers a component offers to authored calls, by name.
class HandlerList {
  public:
    void Add(std::string name, std::function<void()> handler) {
        entries.push_back({std::move(name), std::move(handler), nullptr});
    }
    void Add(std::string name, std::function<void(int)> handler) {
        entries.push_back({std::move(name), nullptr, std::move(handler)});
    }
    struct Entry {
        std::string name;
        std::function<void()> plain;
        std::function<void(int)> withArg;
    };
    const Entry* Find(std::string_view name) const {
        for (const Entry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }

  private:
    std::vector<Entry> entries;
};

// One authored call: a handler of a component type, with an optional integer argument.
struct HandlerBinding {
    static constexpr int kNoArg = INT_MIN;
    std::string target;     // element path from the world root; empty = first such component
    std::string component;  // component type name
    std::string handler;
    int arg = kNoArg;

    void Fields(Archive& ar);
};

// The authored calls a component makes, under the field that holds them ("onClick").
struct AuthoredCalls {
    std::string_view field;
    std::span<const HandlerBinding> calls;
};

}  // namespace lexora
