/*
 * Keeps component types in one vector searched from the front, with names unique: adding a known
 * name replaces its entry in place.
 */
#include "platform/engine/core/ComponentRegistry.h"

#include <cassert>

namespace lexora {

void ComponentRegistry::Add(ComponentType t) {
    for (ComponentType& existing : types) {
        if (existing.name == t.name) {
            assert(existing.type == t.type && "two component types registered under one name");
            existing = std::move(t);
            return;
        }
    }
    types.push_back(std::move(t));
}

const ComponentType* ComponentRegistry::FindByName(std::string_view name) const {
    for (const ComponentType& t : types)
        if (t.name == name) return &t;
    return nullptr;
}

const ComponentType* ComponentRegistry::FindByType(const Component& c) const {
    // typeid of a polymorphic reference gives the object's own class, so a derived type never
    // matches its base's entry.
    const std::type_index wanted(typeid(c));
    for (const ComponentType& t : types)
        if (t.type == wanted) return &t;
    return nullptr;
}

}  // namespace lexora
