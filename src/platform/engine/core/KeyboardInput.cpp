/*
 * Keeps the list of held keys and passes key events down a priority-sorted handler list until one
 * takes them. Press and Release update the held keys before dispatching, so a handler that asks
 * IsDown sees the new state. Whether the press of Escape was taken is remembered until its
 * release, which decides if the pointer input gets a back key.
 */
#include "platform/engine/core/KeyboardInput.h"

#include <algorithm>

#include "platform/engine/core/Input.h"

namespace lexora {

Subscription KeyboardInput::AddHandler(int priority, Handler handler) {
    const int id = ++nextId;
    auto& list = *handlers;
    // Stable: equal priorities keep the order they were added in.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [priority](const Entry& e) { return e.priority < priority; });
    list.insert(at, Entry{id, priority, std::make_shared<Handler>(std::move(handler))});
    // A weak pointer, so a subscription that outlives this object finds no list and does nothing.
    std::weak_ptr<std::vector<Entry>> weak = handlers;
    return Subscription([weak, id] {
        if (auto list = weak.lock())
            std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
    });
}

bool KeyboardInput::Dispatch(const KeyEvent& event) {
    // A snapshot: a handler may add or remove handlers (a popup opening, a screen going).
    std::vector<std::shared_ptr<Handler>> snapshot;
    // Shared ownership keeps a handler alive while it runs, even if it removes itself.
    snapshot.reserve(handlers->size());
    for (const Entry& e : *handlers) snapshot.push_back(e.handler);
    for (const auto& h : snapshot)
        if ((*h)(event)) return true;
    return false;
}

void KeyboardInput::Press(Key key, KeyMods mods, bool repeat) {
    if (key == Key::Unknown) return;
    inUse = true;
    if (!IsDown(key)) held.push_back(key);
    const bool taken = Dispatch(KeyEvent{key, mods, true, repeat});
    // Repeats don't count: if the first press closes a popup and the repeats go untaken, the
    // release must still not act as back.
    if (key == Key::Escape && !repeat) escapeTaken = taken;
}

void KeyboardInput::Release(Key key, KeyMods mods) {
    if (key == Key::Unknown) return;
    const bool wasDown = IsDown(key);
    std::erase(held, key);
    Dispatch(KeyEvent{key, mods, false, false});
    // Without a press on record, a release is no back key.
    if (key == Key::Escape && wasDown && !escapeTaken) pointer.BackKey();
    if (key == Key::Escape) escapeTaken = false;
}

bool KeyboardInput::IsDown(Key key) const {
    return std::find(held.begin(), held.end(), key) != held.end();
}

}  // namespace lexora
