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
    // How Instantiate copies a T: its copy constructor, or null when it has none. Every
    // component gets its own when it is added, so a copy needs no registration by name.
    template <class T>
    static ComponentCopier CopierOf() {
        if constexpr (std::is_copy_constructible_v<T>)
            return [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        else
            return nullptr;
    }
    const ComponentType* FindByName(std::string_view name) const;
    const ComponentType* FindByType(const Component& c) const;

  private:
    void Add(ComponentType t);
    std::vector<ComponentType> types;
};

}  // namespace lexora
