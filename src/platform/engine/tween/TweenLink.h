// What a tween, sequence or delayed call is bound to: an element or a component, held weakly.
// Once the target is gone, or on its way out at the end of this frame, the link is dead and the
// step ends without calling anyone back.
#pragma once

#include "platform/engine/core/Element.h"

namespace lexora {

class TweenLink {
  public:
    TweenLink() = default;
    explicit TweenLink(Element& target) : element(target.Ref()), bound(true) {}
    explicit TweenLink(Component& target)
        : element(target.GetElement().Ref()),
          component(&target, target.Life()),
          bound(true),
          isComponent(true) {}

    bool IsSet() const { return bound; }
    bool Alive() const {
        if (!bound) return true;  // an unset second link never ends anything
        const Element* e = element.Get();
        if (!e || e->IsBeingDestroyed()) return false;
        if (!isComponent) return true;
        const Component* c = component.Get();
        return c && !c->IsBeingDestroyed();
    }
    // The element bound, or the one the bound component sits on; null once gone.
    const Element* ElementOf() const { return element.Get(); }
    // The component bound; null for an element link or once gone.
    const Component* ComponentOf() const { return component.Get(); }

  private:
    WeakRef<Element> element;
    WeakRef<Component> component;
    bool bound = false;
    bool isComponent = false;
};

}  // namespace lexora
