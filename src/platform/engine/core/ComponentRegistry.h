// Component types by name, for the scene loader and for Instantiate. Names are resolved once,
// when a scene loads; nothing looks components up by string during play.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/CopyArchive.h"
#include "platform/engine/core/Log.h"

namespace lexora {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    ComponentCopier clone;  // null: not copyable
};

class ComponentRegistry {
  public:
    // T must be default-constructible and declare `static constexpr std::string_view kTypeName`.
    template <class T>
    void Register() {
        Add({std::string(T::kTypeName), std::type_index(typeid(T)),
             [] { return std::make_unique<T>(); }, CopierOf<T>()});
    }
    // How Instantiate copies a T: a new T given the original's authored fields, or null when a
    // T cannot be made. Every component gets its own when it is added, so a copy needs no
    // registration by name.
    template <class T>
    static ComponentCopier CopierOf() {
        if constexpr (std::is_default_constructible_v<T>)
            return [](const Component& c) -> std::unique_ptr<Component> {
                auto copy = std::make_unique<T>();
                // The original is only read: its Fields() serves reading and writing alike.
                if (!CopyComponent(const_cast<Component&>(c), *copy)) {
                    std::string what = "component";
                    if constexpr (requires { T::kTypeName; }) what = T::kTypeName;
                    Log::Warning("[Engine] A copy of a " + what +
                                 " did not follow its fields; the rest keeps its defaults");
                }
                return copy;
            };
        else
            return nullptr;
    }
    const ComponentType* FindByName(std::string_view name) const;
    // Every registered type, in the order of registration.
    const std::vector<ComponentType>& Types() const { return types; }
    const ComponentType* FindByType(const Component& c) const;

  private:
    void Add(ComponentType t);
    std::vector<ComponentType> types;
};

}  // namespace lexora
