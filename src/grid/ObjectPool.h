// Reusable copies of one template element. A copy is free while it is inactive; the pool grows by
// one copy whenever every copy is in use, and never shrinks.
#pragma once

#include <vector>

#include "platform/engine/core/Element.h"

namespace lexora {

class ObjectPool {
  public:
    // Makes `initialSize` copies at once, each inactive. Both elements must outlive the pool.
    ObjectPool(Element& objectTemplate, int initialSize, Element& parent);

    // The first inactive copy in order of creation, or a new copy when all are in use. The caller
    // activates it.
    Element& GetObject();
    // Deactivates every copy and moves it back under the pool's parent.
    void ReturnAllObjectsToPool();
    // One more copy of the template under the pool's parent (as active as the template).
    Element& CreateObject();

    // Every live copy, in order of creation (a copy destroyed from outside drops out).
    std::vector<Element*> InstantiatedObjects() const;
    // What the copies are made from (what they looked like before anyone changed them).
    const Element& Template() const { return *objectTemplate; }

  private:
    Element* objectTemplate;                            // non-owning
    std::vector<WeakRef<Element>> instantiatedObjects;  // the copies live in the UI tree
    Element* parent;                                    // non-owning
};

}  // namespace lexora
