/*
 * Registers the engine's component types in one pass and keeps no state, so each registry needs
 * its own call. The registry's full header is included here because Register is a template, while
 * the function's own header gets by with a forward declaration.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/engine/core/ComponentRegistry.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioChannel.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace lexora {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<Image>();
    registry.Register<Text>();
    // Declared in one of the ui headers above, not in one named after it.
    registry.Register<ContentSizeFitter>();
    registry.Register<CanvasGroup>();
    registry.Register<Button>();
    registry.Register<GridLayoutGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<RectMask>();
    registry.Register<ScrollView>();
    registry.Register<Animator>();
    registry.Register<AudioChannel>();
}

}  // namespace lexora
