// Deep copies of a subtree: elements with their layout and active flags, components through
// their own copier. References inside the copied subtree are remapped to the copies; those
// outside stay, and those whose target has died read as none in the copy as well.
#pragma once

namespace lexora {

class Element;
class Engine;

// The copy of `original` as the last child of `parent`. The copies' creation hooks run at once;
// their Start comes before their first Update.
Element& Instantiate(Engine& engine, const Element& original, Element& parent);

}  // namespace lexora
