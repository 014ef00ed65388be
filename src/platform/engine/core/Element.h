// A node of the UI tree: name, active flags, parent and ordered children, a rect transform and the
// components on it. Drawing, text, layout and opacity live in components, not here.
//
// Layout space has y up. An element's local origin is its pivot; its rect is laid out against the
// parent's rect by anchors (fractions of the parent's size), pivot, anchored position (pivot offset
// from the anchor reference point) and size delta (size beyond the anchors' span).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Engine;

class Element {
  public:
    Element(Engine& engine, std::string name);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    Engine& GetEngine() const { return *engine; }
    const LifeToken& Life() const { return life; }
    WeakRef<Element> Ref() { return WeakRef<Element>(this, life); }
    bool IsBeingDestroyed() const { return destroyRequested; }

    // --- Tree ---
    Element* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    Element* Child(size_t i) const { return i < children.size() ? children[i].get() : nullptr; }
    // Creates a new active child at the end of the child list.
    Element& CreateChild(std::string childName);
    // Moves this element under `newParent` as its last child. With worldPositionStays the element
    // keeps where it is on screen; otherwise it keeps its local layout values.
    void SetParent(Element& newParent, bool worldPositionStays = false);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by exact name, or null.
    Element* FindChild(std::string_view childName) const;
    // Descendant by a path of exact names, "InBox/Title_Level"; null if any step is missing.
    Element* Find(std::string_view path) const;
    // Names from the root down to here, joined by '/'.
    std::string Path() const;
    bool IsDescendantOf(const Element& other) const;

    // --- Active flags ---
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // --- Rect transform ---
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    Vector3 LocalScale() const { return localScale; }
    float Rotation() const { return rotation; }  // degrees about z, counter-clockwise
    float LocalZ() const { return localZ; }
    void SetAnchorMin(Vector2 v) { anchorMin = v; }
    void SetAnchorMax(Vector2 v) { anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    void SetPivot(Vector2 v) { pivot = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta = v; }
    void SetLocalScale(Vector3 v) { localScale = v; }
    void SetRotation(float degrees) { rotation = degrees; }
    void SetLocalZ(float z) { localZ = z; }
    // Stretches to fill the parent: anchors (0,0)-(1,1), zero offsets.
    void StretchToParent();

    // The rect in local space: its origin is the pivot.
    Rect GetRect() const;
    Vector2 Size() const {
        Rect r = GetRect();
        return {r.width, r.height};
    }
    // Sets the size without touching the anchors (size delta absorbs the difference).
    void SetSize(Vector2 size);
    // The pivot's position in the parent's local space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);
    // The pivot's position in world space (screen pixels, y up, origin bottom-left).
    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 p);
    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 WorldToLocalPoint(Vector2 world) const { return WorldToLocal().Apply(world); }
    Vector2 LocalToWorldPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    // Whether a world point falls inside this element's rect.
    bool ContainsWorldPoint(Vector2 world) const;

    // --- Components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->copier = ComponentRegistry::CopierOf<T>();
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Takes ownership of a component made elsewhere (the scene loader, Instantiate).
    Component& Attach(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(size_t i) const {
        return i < components.size() ? components[i].get() : nullptr;
    }

    // The first component of type T (in the order they were added) that is not being destroyed.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this element and its descendants depth-first (inactive ones too if asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Element* e = this; e; e = e->parent)
            if (T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }

  private:
    friend class Engine;
    friend class Component;
    friend Element& Instantiate(Engine&, const Element&, Element&);

    void Attach(std::unique_ptr<Element> child, size_t index);
    std::unique_ptr<Element> Detach();
    void UpdateActiveInHierarchy(bool parentActive);
    void Rebind(Engine& e);

    Engine* engine;  // non-owning: the engine outlives every element
    std::string name;
    LifeToken life;
    Element* parent = nullptr;  // non-owning
    std::vector<std::unique_ptr<Element>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    float rotation = 0;
    float localZ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return element ? element->GetComponent<T>() : nullptr;
}

}  // namespace lexora
