/*
 * Fills an engine's component registry in layers and gives the engine its screens.
 * ComposeDesktopGame calls RegisterDesktopComponents, which adds the engine's types, then the
 * game's through RegisterGameComponents, then the desktop overlay. All of it has to happen before
 * a scene is loaded, since the scene names its components by type.
 */
#include "GameComponents.h"

#include "game/ClassicHints.h"
#include "game/WordList.h"
#include "game/WordListItem.h"
#include "game/WordListLayoutGroup.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "grid/CharacterGridItem.h"
#include "platform/device/desktop/DeviceOverlay.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Engine.h"
#include "screens/DisplayLabel.h"
#include "screens/LanguageController.h"
#include "screens/PopCalendar.h"
#include "screens/PopContinue.h"
#include "screens/PopSlot.h"
#include "screens/PopStatistics.h"
#include "screens/ResultReview.h"
#include "screens/ScreenViews.h"
#include "screens/TopBar.h"
#include "screens/Tween.h"
#include "screens/UIDailyTile.h"
#include "screens/UIDisplayPop.h"
#include "screens/UIGameScreen.h"
#include "screens/UIMain.h"
#include "screens/UIOption.h"
#include "screens/UIPop.h"
#include "screens/UIScreenController.h"
#include "services/AdMob.h"
#include "services/AdMob_Banner.h"
#include "services/AdMob_Reward.h"
#include "services/AdsController.h"
#include "services/EffectSound.h"
#include "services/EffectSound_ing.h"
#include "services/Global.h"
#include "services/ProgressKeeper.h"

namespace lexora {

// Works on a registry alone, so no service can be set here; the views are set in
// ComposeDesktopGame. A new game component needs its header included above and a line in this list
// before a scene can name it.
void RegisterGameComponents(ComponentRegistry& registry) {
    registry.Register<Tween>();
    registry.Register<WordSearchController>();
    // One line per game component below.
    registry.Register<UIScreenController>();
    registry.Register<UIGameScreen>();
    registry.Register<UIPop>();
    registry.Register<UIDisplayPop>();
    registry.Register<DisplayLabel>();
    registry.Register<TopBar>();
    registry.Register<UIMain>();
    registry.Register<UIDailyTile>();
    registry.Register<PopCalendar>();
    registry.Register<PopStatistics>();
    registry.Register<PopContinue>();
    registry.Register<UIOption>();
    registry.Register<PopSlot>();
    registry.Register<LanguageController>();
    registry.Register<EffectSound>();
    registry.Register<EffectSound_ing>();
    registry.Register<AdMob>();
    registry.Register<AdMob_Banner>();
    registry.Register<AdMob_Reward>();
    registry.Register<AdsController>();
    registry.Register<Global>();
    registry.Register<ProgressKeeper>();
    registry.Register<CharacterGrid>();
    registry.Register<CharacterGridItem>();
    registry.Register<WordList>();
    registry.Register<WordListItem>();
    registry.Register<WordListLayoutGroup>();
    registry.Register<ClassicHints>();
    registry.Register<ResultReview>();
}

void RegisterDesktopComponents(ComponentRegistry& registry) {
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    // Kept out of RegisterGameComponents, so a caller that registers only the game's types does
    // not get the desktop overlay.
    registry.Register<DeviceOverlay>();
}

// AppSteps::Compose calls this and then adds DemoCounter and AlphaPulse to the same registry; a
// caller that uses this directly has to register those two itself if its scene names them.
void ComposeDesktopGame(Engine& engine) {
    RegisterDesktopComponents(engine.Registry());
    // Being static, it is built on the first call and lasts until the program exits, so the
    // pointer given to an engine stays valid for that engine's whole life, teardown included.
    static ScreenViews views;  // holds nothing: one serves every engine
    engine.SetService<GameViews>(&views);
}

}  // namespace lexora
