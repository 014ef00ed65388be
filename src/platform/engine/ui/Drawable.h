// What the renderer draws. Each drawing component hands itself to the painter's overload for its
// own type, so the renderer walks the tree without asking any component what it is.
#pragma once

namespace lexora {

class Image;
class Text;

class Painter {
  public:
    virtual ~Painter() = default;
    virtual void Paint(const Image& image) = 0;
    virtual void Paint(const Text& label) = 0;
};

class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void PaintWith(Painter& painter) const = 0;
};

}  // namespace lexora
