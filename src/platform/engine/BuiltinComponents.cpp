/*
 * Lists the engine's component types in one function, which hands each of them to the registry it
 * is given; a component type added to the engine needs its own line here.
 */
#include "platform/engine/BuiltinComponents.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AudioChannel.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GridLayoutGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Text.h"
#include "platform/engine/VerticalLayoutGroup.h"

namespace lexora {

void RegisterBuiltinComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<Image>();
    registry.Register<Text>();
    // This type has no header of its own in the list above; it comes in with one of the others.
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
