/*
 * Keeps a tree in which a parent owns its children and components, and works out their placement
 * on demand. Moves within the tree go through Detach and Attach, which pass ownership along and
 * keep the parent pointer in step with the child list. Active state is cached and pushed down the
 * subtree, with the engine told about enabled components. Rects and matrices are not cached: they
 * are computed up through the parents, so a change to an ancestor shows in the next query.
 */
#include "platform/engine/core/Element.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/core/Engine.h"

namespace lexora {

Element::Element(Engine& engine, std::string name)
    : engine(&engine), name(std::move(name)), life(std::make_shared<const int>(0)) {}

Element::~Element() = default;

Element& Element::CreateChild(std::string childName) {
    auto child = std::make_unique<Element>(*engine, std::move(childName));
    Element& ref = *child;
    child->activeInHierarchy = activeInHierarchy;  // it has no components yet: no hooks to run
    Attach(std::move(child), children.size());
    return ref;
}

void Element::Attach(std::unique_ptr<Element> child, size_t index) {
    child->parent = this;
    // An index past the end is clamped, so it appends.
    children.insert(
        children.begin() + static_cast<std::ptrdiff_t>(std::min(index, children.size())),
        std::move(child));
}

std::unique_ptr<Element> Element::Detach() {
    assert(parent && "the root cannot be detached");
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Element>& e) { return e.get() == this; });
    assert(it != siblings.end() && "an element missing from its parent's children");
    // Ownership is taken out before the slot is erased; erasing first would destroy this element.
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    parent = nullptr;
    return self;
}

void Element::SetParent(Element& newParent, bool worldPositionStays) {
    if (&newParent == this || newParent.IsDescendantOf(*this)) {
        assert(false && "an element cannot become its own descendant");
        return;
    }
    // World placement is read while the old parent is still linked, since it depends on that
    // chain.
    const Affine2 world = LocalToWorld();
    const Vector2 worldPos = WorldPosition();
    // The root has no owner to take it from, so it is left where it is.
    std::unique_ptr<Element> self = parent ? Detach() : nullptr;
    if (!self) return;
    newParent.Attach(std::move(self), newParent.children.size());
    if (worldPositionStays) {
        // Keep the on-screen place and, as far as a rect transform can, the scale.
        const Affine2 parentWorld = newParent.LocalToWorld();
        const float ps = std::sqrt(std::abs(parentWorld.Determinant()));
        const float ws = std::sqrt(std::abs(world.Determinant()));
        if (ps > 0) {
            // The square root of the determinant serves as one uniform scale. An element with
            // local scale 2 and world scale 2, moved under a parent of world scale 4, gets k = 0.5
            // and a new local scale of 2 * 0.5 / 2 = 0.5, which times 4 is 2 again. The ratio of x
            // to y is kept, and zero scales are skipped to avoid dividing by zero.
            const float k = ws / ps;
            const float cur = std::sqrt(std::abs(localScale.x * localScale.y));
            if (cur > 0)
                localScale = {localScale.x * k / cur, localScale.y * k / cur, localScale.z};
        }
        SetWorldPosition(worldPos);
    }
    // The new parent may differ in active state, so hooks run only after the move is complete.
    UpdateActiveInHierarchy(newParent.activeInHierarchy);
}

size_t Element::GetSiblingIndex() const {
    if (!parent) return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this) return i;
    return 0;
}

// The index counts places after this element is taken out: in A, B, C, moving A to 1 gives B, A,
// C.
void Element::SetSiblingIndex(size_t index) {
    if (!parent) return;
    Element* p = parent;
    std::unique_ptr<Element> self = Detach();
    p->Attach(std::move(self), index);
}

void Element::SetAsLastSibling() {
    SetSiblingIndex(parent ? parent->children.size() : 0);
}

Element* Element::FindChild(std::string_view childName) const {
    for (const auto& c : children)
        if (c->name == childName && !c->destroyRequested) return c.get();
    return nullptr;
}

// An empty path gives this element itself.
Element* Element::Find(std::string_view path) const {
    const Element* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        at = at->FindChild(step);
        if (!at) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Element*>(at);
}

// The root's name appears only in its own path; below it, paths start at the root's child, so they
// can be passed to Find on the root.
std::string Element::Path() const {
    if (!parent) return name;
    std::string p = parent->parent ? parent->Path() + "/" : std::string();
    return p + name;
}

bool Element::IsDescendantOf(const Element& other) const {
    for (const Element* e = parent; e; e = e->parent)
        if (e == &other) return true;
    return false;
}

void Element::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    // A root counts as having an active parent.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

void Element::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf;
    // An unchanged state ends the walk here, since nothing below can change either.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Parents hear first when activating, children first when deactivating, as a reader expects
    // of a subtree switching on and off.
    if (now) {
        // Indexing stays valid if a hook adds a component and the vector reallocates.
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i]->enabled) engine->OnActiveChanged(*components[i], true);
    }
    for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateActiveInHierarchy(now);
    if (!now) {
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i]->enabled) engine->OnActiveChanged(*components[i], false);
    }
}

void Element::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

namespace {
// The parent's rect, or a zero rect at the origin for the root.
Rect ParentRect(const Element* parent) {
    return parent ? parent->GetRect() : Rect{};
}
}  // namespace

Rect Element::GetRect() const {
    const Rect pr = ParentRect(parent);
    const Vector2 span{pr.width * (anchorMax.x - anchorMin.x),
                       pr.height * (anchorMax.y - anchorMin.y)};
    const Vector2 size = span + sizeDelta;
    // The pivot is the origin, so a 180 wide rect with pivot 0.5 starts at x = -90. That width
    // comes, for example, from a 200 wide parent, anchors 0 to 1 and a size delta of -20.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Element::SetSize(Vector2 size) {
    const Rect pr = ParentRect(parent);
    const Vector2 span{pr.width * (anchorMax.x - anchorMin.x),
                       pr.height * (anchorMax.y - anchorMin.y)};
    sizeDelta = size - span;
}

Vector2 Element::LocalPosition() const {
    const Rect pr = ParentRect(parent);
    // The anchor reference point: the anchors' box in the parent, at this element's pivot.
    const Vector2 amin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    const Vector2 amax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    // With a parent rect from -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, and pivot 0.5
    // puts the reference point at 0.
    const Vector2 ref{Lerp(amin.x, amax.x, pivot.x), Lerp(amin.y, amax.y, pivot.y)};
    return ref + anchoredPosition;
}

void Element::SetLocalPosition(Vector2 p) {
    // Shifting by the difference gives p exactly, as the reference point does not depend on the
    // anchored position.
    anchoredPosition = anchoredPosition + (p - LocalPosition());
}

Affine2 Element::LocalToParent() const {
    return Affine2::TRS(LocalPosition(), rotation, {localScale.x, localScale.y});
}

Affine2 Element::LocalToWorld() const {
    Affine2 m = LocalToParent();
    // Ancestors multiply from the left, so a point passes through this element's own transform
    // first and the root's last.
    for (const Element* e = parent; e; e = e->parent) m = e->LocalToParent() * m;
    return m;
}

Vector2 Element::WorldPosition() const {
    // The pivot is already in the parent's space, so this element's own rotation and scale do not
    // enter.
    return parent ? parent->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void Element::SetWorldPosition(Vector2 p) {
    SetLocalPosition(parent ? parent->WorldToLocal().Apply(p) : p);
}

bool Element::ContainsWorldPoint(Vector2 world) const {
    return GetRect().Contains(WorldToLocal().Apply(world));
}

Component& Element::Attach(std::unique_ptr<Component> component) {
    // The owner is set before the engine is told, so the component can reach its element from then
    // on.
    component->element = this;
    Component& ref = *component;
    components.push_back(std::move(component));
    engine->OnComponentAttached(ref);
    return ref;
}

}  // namespace lexora
