// The tweening library's runner: advances every running tween, sequence and delayed call once a
// frame, in game seconds.
#pragma once

namespace lexora {

class TweenRunner {
  public:
    void Update(float deltaTime);
};

}  // namespace lexora
