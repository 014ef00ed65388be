// The engine: owns the element tree and runs frames.
//
// A frame (Tick): start components that are due -> Update every active, enabled component in tree
// order -> the engine's parts (EnginePart: the tweening library's runner ...) -> layout (sizes
// bottom-up, placement top-down) -> deferred destroys -> the back key's "released this frame" ends.
// Drawing is separate (Render in the window backend) and never changes state.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/EnginePart.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/core/KeyboardInput.h"
#include "platform/engine/core/Random.h"

namespace lexora {

class AudioBackend;
class PreferenceStore;

// The main camera: only what the game reads of it.
struct Camera {
    float orthographicSize = 5;   // half the visible world height
    float aspect = 9.0f / 16.0f;  // width / height, follows the screen
    float VisibleWorldWidth() const { return 2 * orthographicSize * aspect; }
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently made and still alive (main thread only): what single-instance
    // lookups search.
    static Engine* Current();

    // --- The tree ---
    // The world root: the screen's rect, world space (pixels, y up, origin bottom-left).
    Element& Root() { return *root; }
    // A new active element, last child of `parent` (the root when null).
    Element& CreateElement(std::string name, Element* parent = nullptr);
    // Deep copy of `original` with its components, last child of `parent` (the root when null).
    // References inside the copied subtree are remapped to the copies. The copies' creation hooks
    // run at once; their Start comes before their first Update.
    Element& Instantiate(const Element& original, Element* parent = nullptr);
    // Removed at the end of the frame (OnDisable, OnDestroy first).
    void Destroy(Element& element);
    void Destroy(Component& component);
    // Removes at once (hooks included). Not for use inside a frame's updates; loaders and
    // teardown only.
    void DestroyImmediate(Element& element) { DestroyNow(element); }
    // The first component of type T in tree order.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return root->GetComponentInChildren<T>(includeInactive);
    }

    // --- Frames ---
    void Tick(float rawDeltaSeconds);
    const FrameTime& Time() const { return time; }
    FrameTime& MutableTime() { return time; }

    // --- Services ---
    const WallClock& Wall() const { return *wall; }
    // The clock must outlive its use; null restores the system clock.
    void SetWallClock(const WallClock* clock);
    Random& Rand() { return random; }
    PointerInput& Input() { return input; }
    KeyboardInput& Keys() { return keys; }
    ComponentRegistry& Registry() { return registry; }
    PreferenceStore* Prefs() const { return prefs; }
    void SetPrefs(PreferenceStore* store) { prefs = store; }  // non-owning
    AudioBackend* Audio() const { return audio; }
    void SetAudio(AudioBackend* backend) { audio = backend; }  // non-owning
    // The game's assets folder (sprites, fonts, sounds, scenes); the build's own unless set.
    // Set it before anything draws: textures already made from the old folder are kept.
    const std::filesystem::path& AssetRoot() const { return assetRoot; }
    void SetAssetRoot(std::filesystem::path folder);
    // The engine's part of type T (an EnginePart), made on first use (from the engine when T
    // takes one) and kept until the engine goes; the frame loop updates each part it has.
    template <class T>
    T& Part() {
        for (const auto& [type, part] : parts)
            if (type == typeid(T)) return static_cast<T&>(*part);
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&>)
            made = std::make_unique<T>(*this);
        else
            made = std::make_unique<T>();
        T& part = *made;
        parts.emplace_back(typeid(T), std::move(made));
        return part;
    }
    // A backend's service by its interface type (the text measurer ...), non-owning; null when
    // none is set. Each engine has its own, so two engines in one process never share them.
    template <class T>
    T* Service() const {
        for (const auto& [type, service] : services)
            if (type == typeid(T)) return static_cast<T*>(service);
        return nullptr;
    }
    template <class T>
    void SetService(T* service) {
        std::erase_if(services, [](const auto& s) { return s.first == typeid(T); });
        if (service) services.emplace_back(typeid(T), service);
    }

    // --- Screen ---
    Vector2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 pixels);
    Camera& MainCamera() { return camera; }
    int targetFrameRate = 60;

    // --- Lifecycle plumbing (used by Element, Component and the scene loader) ---
    // While a scene loads, creation hooks wait until every reference is resolved.
    void BeginDeferredAwake();
    void EndDeferredAwake();
    void OnComponentAttached(Component& c);
    void OnActiveChanged(Component& c, bool nowActive);
    void Awaken(Component& c);

  private:
    void RunStarts();
    void RunLayout();
    void FlushDestroys();
    void DestroyNow(Element& e);
    void DestroyNow(Component& c);

    std::unique_ptr<Element> root;
    ComponentRegistry registry;
    FrameTime time;
    SystemWallClock systemClock;
    const WallClock* wall = &systemClock;
    Random random;
    PointerInput input{*this};
    KeyboardInput keys{input};
    PreferenceStore* prefs = nullptr;
    AudioBackend* audio = nullptr;
    std::filesystem::path assetRoot;
    // A handful, in the order they were made: a scan beats a map.
    std::vector<std::pair<std::type_index, std::unique_ptr<EnginePart>>> parts;
    std::vector<std::pair<std::type_index, void*>> services;  // a handful: a scan beats a map
    Vector2 screenSize{720, 1280};
    Camera camera;

    int deferAwakeDepth = 0;
    std::vector<WeakRef<Component>> pendingAwake;
    std::vector<WeakRef<Component>> pendingStart;
    std::vector<WeakRef<Element>> destroyElements;
    std::vector<WeakRef<Component>> destroyComponents;
    std::vector<WeakRef<Element>> flushingElements;  // the ones FlushDestroys works through
    std::vector<WeakRef<Component>> flushingComponents;
    std::vector<Component*> tickList;  // reused each frame: an idle frame never allocates
};

}  // namespace lexora
