// Space kept free inside an element's rect by a layout group, in layout units.
#pragma once

#include "platform/engine/core/Archive.h"

namespace lexora {

struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
    void Fields(Archive& ar) {
        Field(ar, "left", left);
        Field(ar, "right", right);
        Field(ar, "top", top);
        Field(ar, "bottom", bottom);
    }
};

}  // namespace lexora
