/*
 * Hands out copies of a template element and takes them back by deactivating them. Activity is the
 * only mark of use, so GetObject returns the same copy again until the caller activates it. Copies
 * are held by weak reference, and each lookup skips those destroyed elsewhere.
 */
#include "grid/ObjectPool.h"

#include "platform/engine/core/Engine.h"

namespace lexora {

ObjectPool::ObjectPool(Element& objectTemplate, int initialSize, Element& parent)
    : objectTemplate(&objectTemplate), parent(&parent) {
    // Deactivated at once, since a copy of an active template would otherwise count as in use.
    for (int i = 0; i < initialSize; ++i) CreateObject().SetActive(false);
}

std::vector<Element*> ObjectPool::InstantiatedObjects() const {
    std::vector<Element*> out;
    for (const WeakRef<Element>& ref : instantiatedObjects)
        if (Element* e = ref.Get(); e && !e->IsBeingDestroyed()) out.push_back(e);
    return out;
}

Element& ObjectPool::GetObject() {
    for (Element* e : InstantiatedObjects())
        if (!e->ActiveSelf()) return *e;
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (Element* e : InstantiatedObjects()) {
        e->SetActive(false);
        if (e->Parent() != parent) e->SetParent(*parent);
    }
}

Element& ObjectPool::CreateObject() {
    // Instantiate keeps the template's local layout values and active flag.
    Element& copy = objectTemplate->GetEngine().Instantiate(*objectTemplate, parent);
    instantiatedObjects.push_back(copy.Ref());
    return copy;
}

}  // namespace lexora
