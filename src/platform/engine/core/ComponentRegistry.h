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
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // null: not copyable
};

class ComponentRegistry {
  public:
    // T must be default-constructible and declare `static constexpr std::string_view kTypeName`.
    template <class T>
    void Register() {
        ComponentType t{std::string(T::kTypeName), std::type_index(typeid(T)),
                        [] { return std::make_unique<T>(); }, nullptr};
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& c) {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        Add(std::move(t));
    }
    const ComponentType* FindByName(std::string_view name) const;
    const ComponentType* FindByType(const Component& c) const;

  private:
    void Add(ComponentType t);
    std::vector<ComponentType> types;
};

}  // namespace lexora
