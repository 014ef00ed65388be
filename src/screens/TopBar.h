// The bar above the screens: during a game it shows the category's icon and English name, the
// found count ("Found: 3/9", or "Loading Board" while a board is generated) and, in timed modes,
// the time left. Its panels slide between their main-screen and game-screen places when the
// screen controller's Show switches between those screens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/SingletonComponent.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Element;
class Image;
class Text;

class TopBar final : public SingletonComponent<TopBar> {
  public:
    static constexpr std::string_view kTypeName = "TopBar";

    // Panel places (anchored positions) on each screen, along each element's axis.
    static constexpr float kBackButtonMainX = -150;
    static constexpr float kBackButtonGameX = 48;
    static constexpr float kMainContentMainY = 0;
    static constexpr float kMainContentGameY = 300;
    static constexpr float kGameContentMainX = 1200;
    static constexpr float kGameContentGameX = 0;

    // Authored.
    WeakRef<Element> backButton;
    WeakRef<Element> mainScreenContent;
    WeakRef<Element> gameScreenContent;
    WeakRef<Image> categoryIconImage;
    WeakRef<Text> categoryNameText;
    WeakRef<Text> wordsFoundText;
    WeakRef<Text> timeLeftText;

    // Icon, name, found count and whether the time shows.
    void UpdateGameUI();
    void OnBackButtonClicked();
    void OnSwitchingScreens(const std::optional<std::string>& fromScreenId,
                            const std::string& toScreenId, bool overlay);

    // "m:ss": 65 -> "1:05", 600 -> "10:00".
    static std::string FormatTime(int seconds);

    void Start() override;
    void Update(float deltaTime) override;
    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;

  private:
    Subscription switchingScreens;
    Subscription boardStateChanged;
    Subscription wordFound;
};

}  // namespace lexora
