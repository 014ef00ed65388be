// Builds a scene's element tree from its JSON under the engine's root: elements, their
// components (fields through the JSON archive), included files; then resolves every reference
// and authored call. Problems are thrown as SceneError (the loader catches them; nothing escapes).
#pragma once

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/io/AtomicFile.h"
#include "platform/engine/io/JsonArchive.h"

namespace lexora {

// Reports the first problem only: one clear message beats a cascade.
struct SceneError {
    std::string message;
};

// A scene file is a few hundred kilobytes at most; never read a device or a FIFO as one.
inline constexpr size_t kMaxSceneBytes = 16 << 20;
// A scene nested deeper than any screen needs is a mistake, and recursing into it would overflow
// the stack.
inline constexpr int kMaxDepth = 256;

// Why a file could not be read, when it is more than its absence.
inline std::string Why(const FileRead& read) {
    return read.status == FileRead::Status::Missing ? "" : " (" + read.error + ")";
}

class SceneBuilder {
  public:
    SceneBuilder(Engine& engine, std::string file);

    Element* BuildElement(const json& j, Element& parent, const std::string& parentPath,
                          int depth = 1);

    // `{"include": "game/main.json"}` stands for the root element of that scene file, named
    // relative to the including file's folder, so each screen can be authored in a file of its own.
    Element* BuildIncluded(const json& j, Element& parent, const std::string& parentPath,
                           int depth);

    void BuildComponent(const json& j, Element& e, const std::string& where, size_t index);

    void ResolveReferences();

    // Every authored call (a button's clicks) is bound to the component it calls.
    void ResolveCalls();

    // Every child a component looks up by name at run time (ExpectedChildren) is there.
    void CheckExpectedChildren() const;

  private:
    // On `scope` itself when a target is named, else the first in the whole tree (tree order).
    static Component* FindOfType(Element& scope, std::type_index type, bool onlyHere);

    Engine& engine;
    std::string file;
    std::vector<PendingElementRef> elementRefs;
    std::vector<PendingComponentRef> componentRefs;
    struct Caller {
        Component* component;
        std::string where, typeName;
    };
    std::vector<Caller> callers;
    std::vector<Caller> built;      // every component, for CheckExpectedChildren
    std::vector<std::string> open;  // included files being built, to catch a cycle
};

}  // namespace lexora
