#include "platform/engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "platform/engine/core/Instantiate.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {
// Live engines in order of creation; the newest is current. Engines may die in any order.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}

// Until the app names the folder: the checkout's, for tests and tools run from the build tree. A
// package's build has none (see AssetDirectory).
#ifdef LEXORA_ASSETS_DIR
constexpr const char* kBuildTreeAssets = LEXORA_ASSETS_DIR;
#else
constexpr const char* kBuildTreeAssets = "";
#endif
}  // namespace

Engine::Engine() : assetRoot(kBuildTreeAssets) {
    root = std::make_unique<Element>(*this, "(world)");
    root->SetAnchors({0, 0}, {0, 0});
    root->SetPivot({0, 0});
    root->SetSizeDelta(screenSize);
    camera.aspect = screenSize.x / screenSize.y;
    // Room for a frame's destroys up front, so the first tween that ends mid-game allocates none.
    for (auto* list : {&destroyElements, &flushingElements}) list->reserve(16);
    for (auto* list : {&destroyComponents, &flushingComponents}) list->reserve(16);
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Parts (tweens ...) hold weak references only; drop them before the tree goes, the newest
    // first.
    while (!parts.empty()) parts.pop_back();
    root.reset();
    std::erase(LiveEngines(), this);
}

void Engine::SetAssetRoot(std::filesystem::path folder) {
    assetRoot = std::move(folder);
    for (size_t i = 0; i < parts.size(); ++i) parts[i].second->OnAssetRootChanged(assetRoot);
}

Engine* Engine::Current() {
    return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

void Engine::SetWallClock(const WallClock* clock) {
    wall = clock ? clock : &systemClock;
}

void Engine::SetScreenSize(Vector2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;  // a minimised window has no size to lay out
    screenSize = pixels;
    root->SetSizeDelta(pixels);
    camera.aspect = pixels.x / pixels.y;
}

Element& Engine::CreateElement(std::string name, Element* parent) {
    return (parent ? *parent : *root).CreateChild(std::move(name));
}

// --- Lifecycle ---

void Engine::BeginDeferredAwake() {
    ++deferAwakeDepth;
}

void Engine::EndDeferredAwake() {
    assert(deferAwakeDepth > 0);
    if (--deferAwakeDepth > 0) return;
    // Every creation hook of the batch runs before any OnEnable of it, so a component may rely
    // on every other component of the scene having been created.
    std::vector<WeakRef<Component>> batch;
    batch.swap(pendingAwake);
    for (auto& ref : batch)
        if (Component* c = ref.Get()) Awaken(*c);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) OnActiveChanged(*c, true);
    }
}

void Engine::Awaken(Component& c) {
    if (c.awoken) return;
    c.awoken = true;
    c.Awake();
}

void Engine::OnComponentAttached(Component& c) {
    if (deferAwakeDepth > 0) {
        pendingAwake.push_back(WeakRef<Component>(&c, c.Life()));
        return;
    }
    Awaken(c);
    if (c.IsActiveAndEnabled()) OnActiveChanged(c, true);
}

void Engine::OnActiveChanged(Component& c, bool nowActive) {
    if (!c.awoken) return;  // a deferred batch calls OnEnable itself once everything is awake
    if (nowActive && !c.enableCalled && !c.destroyRequested) {
        c.enableCalled = true;
        c.OnEnable();
        if (!c.started) pendingStart.push_back(WeakRef<Component>(&c, c.Life()));
    } else if (!nowActive && c.enableCalled) {
        c.enableCalled = false;
        c.OnDisable();
    }
}

void Engine::RunStarts() {
    // Starts may add components; those start next frame, before their first Update.
    std::vector<WeakRef<Component>> due;
    due.swap(pendingStart);
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (!c || c->started) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when it is next enabled
        c->started = true;
        c->Start();
    }
}

namespace {
void CollectActive(Element& e, std::vector<Component*>& out) {
    if (!e.ActiveInHierarchy()) return;
    for (size_t i = 0; i < e.ComponentCount(); ++i) out.push_back(e.ComponentAt(i));
    for (size_t i = 0; i < e.ChildCount(); ++i) CollectActive(*e.Child(i), out);
}
}  // namespace

void Engine::Tick(float rawDeltaSeconds) {
    time.deltaTime = std::clamp(rawDeltaSeconds, 0.0f, time.maxDeltaTime);
    time.time += time.deltaTime;
    ++time.frameCount;

    RunStarts();

    // Destroys are deferred to the end of the frame, so the list stays valid while it runs.
    tickList.clear();
    CollectActive(*root, tickList);
    for (Component* c : tickList)
        if (c->started && c->IsActiveAndEnabled()) c->Update(time.deltaTime);

    // By index: a part's update may make another part, which runs from this frame on.
    for (size_t i = 0; i < parts.size(); ++i) parts[i].second->Update(time.deltaTime);
    RunLayout();
    FlushDestroys();
    input.EndFrame();
}

void Engine::RunLayout() {
    // Sizes bottom-up (children first), then placement top-down.
    std::function<void(Element&)> up = [&](Element& e) {
        if (!e.ActiveInHierarchy()) return;
        for (size_t i = 0; i < e.ChildCount(); ++i) up(*e.Child(i));
        for (size_t i = 0; i < e.ComponentCount(); ++i)
            if (Component* c = e.ComponentAt(i); c->Enabled()) c->LayoutSelf();
    };
    std::function<void(Element&)> down = [&](Element& e) {
        if (!e.ActiveInHierarchy()) return;
        for (size_t i = 0; i < e.ComponentCount(); ++i)
            if (Component* c = e.ComponentAt(i); c->Enabled()) c->LayoutChildren();
        for (size_t i = 0; i < e.ChildCount(); ++i) down(*e.Child(i));
    };
    up(*root);
    down(*root);
}

// --- Destruction ---

void Engine::Destroy(Element& element) {
    if (&element == root.get() || element.destroyRequested) return;
    // The whole subtree is on its way out: no more updates, lookups skip it.
    std::function<void(Element&)> mark = [&](Element& e) {
        e.destroyRequested = true;
        for (auto& ch : e.children) mark(*ch);
    };
    mark(element);
    destroyElements.push_back(element.Ref());
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    destroyComponents.push_back(WeakRef<Component>(&component, component.Life()));
}

void Engine::FlushDestroys() {
    // OnDestroy may ask for more destroys; they are handled in the same flush.
    // The lists being worked through swap with the pending ones, so both keep their room.
    while (!destroyElements.empty() || !destroyComponents.empty()) {
        flushingComponents.swap(destroyComponents);
        for (auto& ref : flushingComponents)
            if (Component* c = ref.Get()) DestroyNow(*c);
        flushingComponents.clear();
        flushingElements.swap(destroyElements);
        for (auto& ref : flushingElements)
            if (Element* e = ref.Get()) DestroyNow(*e);
        flushingElements.clear();
    }
}

void Engine::DestroyNow(Component& c) {
    if (c.enableCalled) {
        c.enableCalled = false;
        c.OnDisable();
    }
    if (c.awoken) c.OnDestroy();
    Element& e = c.GetElement();
    std::erase_if(e.components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::DestroyNow(Element& e) {
    std::function<void(Element&)> hooks = [&](Element& x) {
        for (size_t i = 0; i < x.ChildCount(); ++i) hooks(*x.Child(i));
        for (size_t i = 0; i < x.ComponentCount(); ++i) {
            Component& c = *x.ComponentAt(i);
            c.destroyRequested = true;
            if (c.enableCalled) {
                c.enableCalled = false;
                c.OnDisable();
            }
            if (c.awoken) c.OnDestroy();
        }
        x.destroyRequested = true;
    };
    hooks(e);
    if (e.parent) e.Detach();  // the returned owner dies here, and the subtree with it
}

Element& Engine::Instantiate(const Element& original, Element* parent) {
    return lexora::Instantiate(*this, original, parent ? *parent : *root);
}

}  // namespace lexora
