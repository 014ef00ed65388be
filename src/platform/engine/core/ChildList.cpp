/*
 * Records start elements with a path (false) or a name (true), skips null starts, and returns
 * itself for chaining.
 */
#include "platform/engine/core/ChildList.h"

namespace lexora {

ChildList& ChildList::Below(const Element* from, std::string_view path) {
    if (from) items.push_back({from, std::string(path), false});
    return *this;
}

ChildList& ChildList::Inside(const Element* from, std::string_view name) {
    if (from) items.push_back({from, std::string(name), true});
    return *this;
}

}  // namespace lexora
