// The keyboard: which keys are held, and who hears a key first.
//
// Every key event goes to the handlers in order of priority (highest first, then the order they
// were added); the first that takes it ends the walk. Escape that nobody takes is the device back
// key when it comes up, so the back key keeps working wherever no one has a better use for it
// (the board cancels its selection first, for instance).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/core/Key.h"

namespace lexora {

class PointerInput;

class KeyboardInput {
  public:
    explicit KeyboardInput(PointerInput& pointer) : pointer(pointer) {}

    // A key went down (again while held: `repeat`) with these modifiers, or came up.
    void Press(Key key, KeyMods mods = {}, bool repeat = false);
    void Release(Key key, KeyMods mods = {});
    bool IsDown(Key key) const;
    // Whether any key was pressed since the pointer was last pressed: a focus ring shows only
    // for a player who uses the keys.
    bool KeyboardInUse() const { return inUse; }
    void PointerUsed() { inUse = false; }

    // A handler answers whether it took the event.
    using Handler = std::function<bool(const KeyEvent&)>;
    [[nodiscard]] Subscription AddHandler(int priority, Handler handler);

    // Priorities of the engine's own listeners; the game's sit above them.
    static constexpr int kFocusPriority = 0;
    static constexpr int kGamePriority = 100;

  private:
    bool Dispatch(const KeyEvent& event);

    struct Entry {
        int id;
        int priority;
        std::shared_ptr<Handler> handler;
    };
    PointerInput& pointer;
    std::shared_ptr<std::vector<Entry>> handlers = std::make_shared<std::vector<Entry>>();
    int nextId = 0;
    std::vector<Key> held;
    bool escapeTaken = false;  // the press of Escape went to a handler: its release is no back key
    bool inUse = false;
};

}  // namespace lexora
