/*
 * Passes element references and handler bindings to an archive.
 */
#include "platform/engine/core/Archive.h"

#include "platform/engine/core/Element.h"

namespace lexora {

// The setter captures v by reference and may run later, so v must stay in place.
void Field(Archive& ar, std::string_view name, WeakRef<Element>& v) {
    ar.Reference(name, v.Get(),
                 [&v](Element* e) { v = e ? WeakRef<Element>(e, e->Life()) : WeakRef<Element>(); });
}

void HandlerBinding::Fields(Archive& ar) {
    Field(ar, "target", target);
    Field(ar, "component", component);
    Field(ar, "handler", handler);
    Field(ar, "arg", arg);
}

}  // namespace lexora
