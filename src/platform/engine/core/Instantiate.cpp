/*
 * Copies an element subtree in passes, because references can only be fixed once every copy
 * exists. The first pass builds the detached tree and records which copy stands for which
 * original. The next ones rewrite references through each component's Fields and call OnCopied.
 * Only then is the tree attached, its active flags computed and the creation and enable hooks run,
 * so hooks see a finished copy in its final place.
 */
#include "platform/engine/core/Instantiate.h"

#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// Rewrites references that point into the original subtree so they point into the copy.
class RemapArchive final : public Archive {
  public:
    // Keyed by original, giving the copy. A null reference or one that leads outside the subtree
    // has no entry, so assign is not called and the field keeps what it holds.
    std::unordered_map<const Element*, Element*> elements;
    std::unordered_map<const Component*, Component*> components;

    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, double&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, Vector2&) override {}
    void Value(std::string_view, Vector3&) override {}
    void Value(std::string_view, Color&) override {}
    void Enumeration(std::string_view, size_t&, std::span<const std::string_view>) override {}
    void Reference(std::string_view, Element* current,
                   std::function<void(Element*)> assign) override {
        if (auto it = elements.find(current); it != elements.end()) assign(it->second);
    }
    void Reference(std::string_view, Component* current, ComponentFilter, std::string_view,
                   std::function<void(Component*)> assign) override {
        if (auto it = components.find(current); it != components.end()) assign(it->second);
    }
    bool BeginObject(std::string_view) override { return true; }
    void EndObject() override {}
    // Reports the size the array already has, as BeginMap does with its keys, so the walk reaches
    // references inside containers without asking for a different shape.
    size_t BeginArray(std::string_view, size_t currentSize) override { return currentSize; }
    void BeginItem(size_t) override {}
    void EndItem() override {}
    void EndArray() override {}
    std::vector<std::string> BeginMap(std::string_view, std::vector<std::string> keys) override {
        return keys;
    }
    void BeginEntry(std::string_view) override {}
    void EndEntry() override {}
    void EndMap() override {}
};

}  // namespace

Element& Instantiate(Engine& engine, const Element& original, Element& parent) {
    RemapArchive remap;
    std::vector<Component*> made;
    std::vector<const Component*> originals;  // of each copy in `made`

    std::function<std::unique_ptr<Element>(const Element&)> copy = [&](const Element& src) {
        auto dst = std::make_unique<Element>(engine, src.name);
        remap.elements[&src] = dst.get();
        dst->activeSelf = src.activeSelf;
        dst->activeInHierarchy = false;  // set for real once attached
        dst->anchorMin = src.anchorMin;
        dst->anchorMax = src.anchorMax;
        dst->pivot = src.pivot;
        dst->anchoredPosition = src.anchoredPosition;
        dst->sizeDelta = src.sizeDelta;
        dst->localScale = src.localScale;
        dst->rotation = src.rotation;
        dst->localZ = src.localZ;
        for (const auto& c : src.components) {
            if (c->destroyRequested) continue;
            // The component's own copier wins; the registry's clone function is the fallback.
            // Whichever is used is stored on the copy, so the copy can be instantiated in turn.
            ComponentCopier copier = c->copier;
            if (!copier)
                if (const ComponentType* type = engine.Registry().FindByType(*c))
                    copier = type->clone;
            if (!copier) {
                Log::Warning("[Engine] A component of an uncopyable type was not copied on " +
                             src.Path());
                continue;
            }
            std::unique_ptr<Component> cc = copier(*c);
            // Linked by hand; the hooks wait for the explicit Awaken calls at the end.
            cc->element = dst.get();
            cc->copier = copier;
            remap.components[c.get()] = cc.get();
            made.push_back(cc.get());
            // Pushed together with `made`, so index i in both lists names the same pair.
            originals.push_back(c.get());
            dst->components.push_back(std::move(cc));
        }
        for (const auto& ch : src.children) {
            if (ch->destroyRequested) continue;
            auto childCopy = copy(*ch);
            childCopy->parent = dst.get();
            dst->children.push_back(std::move(childCopy));
        }
        return dst;
    };

    std::unique_ptr<Element> top = copy(original);
    // Waits for the whole tree, since a component in the first child may refer to the second
    // child, which is copied later.
    for (Component* c : made) c->Fields(remap);
    const auto copyOf = [&remap](const Component* original) -> Component* {
        auto it = remap.components.find(original);
        return it == remap.components.end() ? nullptr : it->second;
    };
    for (size_t i = 0; i < made.size(); ++i) made[i]->OnCopied(*originals[i], copyOf);

    Element& where = parent;
    // Taken before the move: ownership passes to the parent, but the element keeps its address, so
    // this can be returned.
    Element& ref = *top;
    where.Attach(std::move(top), where.children.size());
    // Activation flags first, with no hooks: the copies are not awake yet.
    std::function<void(Element&, bool)> flags = [&](Element& e, bool parentActive) {
        // An inactive element turns off everything below it: a child with activeSelf true under a
        // parent with activeSelf false gets false.
        e.activeInHierarchy = parentActive && e.activeSelf;
        for (auto& ch : e.children) flags(*ch, e.activeInHierarchy);
    };
    flags(ref, where.activeInHierarchy);
    // All copies wake before any is enabled, so OnEnable may rely on its siblings. OnActiveChanged
    // also ignores components that are not awake, and it queues their Start. Both loops use raw
    // pointers, so the copies must outlive them; Engine::Destroy fits, as it only marks and
    // queues.
    for (Component* c : made) engine.Awaken(*c);
    for (Component* c : made)
        if (c->IsActiveAndEnabled()) engine.OnActiveChanged(*c, true);
    return ref;
}

}  // namespace lexora
