// What the game asks the ads service for. The game never targets or marks test devices, so a
// request carries nothing yet; the builder keeps the call sites shaped like the service's own.
#pragma once

namespace lexora {

struct AdRequest {};

class AdRequestBuilder {
  public:
    AdRequest Build() const { return AdRequest{}; }
};

}  // namespace lexora
