// The base of everything that lives on an element. One documented hook order:
//   Awake (creation hook; for a loaded scene every component is awoken before any starts)
//   -> OnEnable (whenever it becomes active and enabled) -> Start (before its first Update)
//   -> Update every frame while active and enabled -> OnDisable -> OnDestroy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Archive.h"
#include "platform/engine/core/HandlerList.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class ChildList;
class Component;
class Drawable;
class Element;
class Engine;
struct PointerEventData;

// Makes an unattached copy of a component: a new one of its type with its authored fields
// (CopyComponent).
using ComponentCopier = std::unique_ptr<Component> (*)(const Component&);

class Component {
  public:
    Component() : life(std::make_shared<const int>(0)) {}
    // Copies are made through the authored fields (CopyComponent), never member by member.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Element& GetElement() const { return *element; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // Asked to be removed at the end of this frame.
    bool IsBeingDestroyed() const { return destroyRequested; }

    const LifeToken& Life() const { return life; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Layout passes, run by the engine after the game's updates: sizes bottom-up (a label taking
    // its preferred size), then placement top-down (a grid placing its children).
    virtual void LayoutSelf() {}
    virtual void LayoutChildren() {}

    // Pointer hooks. A component takes presses only if WantsPointer(), drags only if WantsDrag().
    virtual bool WantsPointer() const { return false; }
    virtual bool WantsDrag() const { return false; }
    virtual bool IsRaycastTarget() const { return false; }
    // A mask: pointer hits and drawing of the subtree stay inside this element's rect.
    virtual bool ClipsChildren() const { return false; }
    // False lets the pointer pass through this element's whole subtree.
    virtual bool BlocksRaycasts() const { return true; }
    // Opacity this component gives its element's subtree (multiplied down the tree).
    virtual float SubtreeAlpha() const { return 1; }
    // What the renderer draws for this component, or null when it draws nothing.
    virtual const Drawable* AsDrawable() const { return nullptr; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // On a copy made by Instantiate, once its fields are remapped: what else of `original` a copy
    // keeps beside its authored fields; `copyOf` gives the copy of a component of the original
    // subtree (null for one outside it).
    virtual void OnCopied(const Component& /*original*/,
                          const std::function<Component*(const Component*)>& /*copyOf*/) {}

    // The children it finds by name while it runs, for the scene loader to check (ChildList);
    // asked once the scene's references are resolved.
    virtual void ExpectedChildren(ChildList&) const {}

    // Authored fields and bindable handlers, declared once per component type.
    virtual void Fields(Archive&) {}
    virtual void Handlers(HandlerList&) {}

    // Authored calls into other components (a button's clicks). The scene loader finds each
    // call's target once the whole tree exists and hands it to BindCall, which returns "" or what
    // is wrong, starting with the call's field ("handler: ...", "arg: ...").
    virtual AuthoredCalls Calls() const { return {}; }
    virtual std::string BindCall(size_t /*index*/, Component& /*target*/) { return {}; }

  private:
    friend class Element;
    friend class Engine;
    friend Element& Instantiate(Engine&, const Element&, Element&);

    Element* element = nullptr;        // non-owning: the element owns this component
    ComponentCopier copier = nullptr;  // set when added; null: copied through the registry
    LifeToken life;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyRequested = false;
};

}  // namespace lexora
