// The children a component finds by name while it runs ("InBox", "Text_Go", a switch's "On"):
// they are part of its contract with the scene. A component lists them in ExpectedChildren(), and
// the scene loader checks each one once the scene is built, so a renamed child stops start-up
// with one message naming the file and the path instead of a button that silently does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexora {

class Element;

class ChildList {
  public:
    struct Expected {
        const Element* from;
        std::string path;  // a name, or names joined by '/'
        bool anyDepth;     // a descendant of that name anywhere below `from`
    };

    // `path` ("InBox/Title_Level") below `from`. Nothing is asked of an unset `from`: a
    // reference left empty is the component's own business.
    ChildList& Below(const Element* from, std::string_view path);
    // A descendant named `name` at any depth below `from`.
    ChildList& Inside(const Element* from, std::string_view name);

    const std::vector<Expected>& Items() const { return items; }

  private:
    std::vector<Expected> items;
};

}  // namespace lexora
