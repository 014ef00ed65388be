#include "platform/engine/TweenRunner.h"

namespace lexora {

void TweenRunner::Update(float /*deltaTime*/) {}

}  // namespace lexora
