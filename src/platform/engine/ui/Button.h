// A clickable element. Clicks come from the pointer (released over the button it was pressed on)
// and call the scene's bindings in order, then the listeners added in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace lexora {

// One authored click: a handler of a component type, with an optional integer argument.
using ButtonBinding = HandlerBinding;

class Button final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Button";

    Button() = default;

    bool interactable = true;
    std::vector<ButtonBinding> onClickBindings;
    // Listeners added in code, heard on every click after the authored bindings.
    Sink<> OnClick() { return onClick.GetSink(); }

    // Runs the click as if the player had clicked (no-op when not interactable).
    void Click();
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    // Binds an authored binding to the component it calls. Returns "" or what is wrong, starting
    // with the binding's field ("handler: ...", "arg: ...").
    std::string Bind(size_t index, Component& target);
    AuthoredCalls Calls() const override { return {"onClick", onClickBindings}; }
    std::string BindCall(size_t index, Component& target) override { return Bind(index, target); }
    // Copies keep the authored bindings as resolved, but not listeners added in code; a copy's
    // bindings that called into the copied subtree call the copies instead.
    void OnCopied(const Component& original,
                  const std::function<Component*(const Component*)>& copyOf) override;

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { pressed = true; }
    void OnPointerUp(const PointerEventData&) override { pressed = false; }
    void OnPointerClick(const PointerEventData&) override { Click(); }
    void OnDisable() override { pressed = false; }

    void Fields(Archive& ar) override {
        Field(ar, "interactable", interactable);
        Field(ar, "onClick", onClickBindings);
    }

  private:
    struct Call {
        WeakRef<Component> target;  // looked up when a copy is made
        std::function<void()> fn;   // checks that the target is alive before calling it
    };
    std::vector<Call> resolved;
    Signal<> onClick;
    bool pressed = false;
};

}  // namespace lexora
