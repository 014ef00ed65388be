/*
 * Decides whether a button accepts a click and runs what is bound to it. Bind turns an authored
 * binding into a guarded call stored at the same index, Click runs those calls and then raises the
 * signal, and OnCopied points a copy's calls at the copied targets.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/core/Element.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace lexora {

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // One CanvasGroup with interactable off, on this element or any ancestor, is enough to block
    // the click.
    for (const Element* e = &GetElement(); e; e = e->Parent())
        if (const CanvasGroup* g = e->GetComponent<CanvasGroup>(); g && !g->interactable)
            return false;
    return true;
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Copy first: a handler may rebind or destroy this button.
    auto calls = resolved;
    for (auto& call : calls)
        if (call.fn) call.fn();
    onClick.Raise();
}

std::string Button::Bind(size_t index, Component& target) {
    if (index >= onClickBindings.size()) return "index: no such binding";
    const ButtonBinding& b = onClickBindings[index];
    HandlerList handlers;
    target.Handlers(handlers);
    const HandlerList::Entry* h = handlers.Find(b.handler);
    if (!h) return "handler: " + b.component + " has no handler \"" + b.handler + "\"";
    const bool hasArg = b.arg != ButtonBinding::kNoArg;
    if (h->withArg && !hasArg) return "arg: " + b.handler + " needs an integer argument";
    if (h->plain && hasArg) return "arg: " + b.handler + " takes no argument";
    // The target may die before the button; a dead target's handler is never called.
    WeakRef<Component> alive(&target, target.Life());
    Call call{alive, nullptr};
    if (h->withArg) {
        call.fn = [alive, fn = h->withArg, arg = b.arg] {
            if (alive) fn(arg);
        };
    } else {
        call.fn = [alive, fn = h->plain] {
            if (alive) fn();
        };
    }
    // Keeps the slots lined up with the authored bindings; one not yet bound has an empty
    // function, which Click skips.
    resolved.resize(onClickBindings.size());
    resolved[index] = std::move(call);
    return {};
}

void Button::OnCopied(const Component& original,
                      const std::function<Component*(const Component*)>& copyOf) {
    resolved = static_cast<const Button&>(original).resolved;
    // Where copyOf gives null the target was not copied along, so the call taken from the original
    // stays as it is.
    for (size_t i = 0; i < resolved.size(); ++i)
        if (Component* copy = resolved[i].target ? copyOf(resolved[i].target.Get()) : nullptr)
            Bind(i, *copy);
}

}  // namespace lexora
