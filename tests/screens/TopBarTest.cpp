// The top bar: the time text and the panel moves of a screen switch.
#include "screens/TopBar.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Text.h"

namespace lexora {
namespace {

// Minutes are not padded and seconds take two digits: 65 splits into 1 minute and 5 seconds, shown
// as "1:05". A negative time shows as zero, so -3 gives "0:00".
TEST(TopBarTime, MinutesAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"},  {9, "0:09"},  {10, "0:10"},   {59, "0:59"},
        {60, "1:00"}, {65, "1:05"}, {600, "10:00"}, {-3, "0:00"},
    };
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(TopBar::FormatTime(seconds), shown) << seconds;
}

class TopBarPanels : public ::testing::Test {
  protected:
    TopBarPanels() {
        engine.SetWallClock(&wall);
        Element& e = engine.CreateElement("TopBar");
        bar = &e.AddComponent<TopBar>();
        back = &e.CreateChild("BackButton");
        mainContent = &e.CreateChild("MainContent");
        gameContent = &e.CreateChild("GameContent");
        bar->backButton = back->Ref();
        bar->mainScreenContent = mainContent->Ref();
        bar->gameScreenContent = gameContent->Ref();
        // Starts hidden, so that the switch from main to game has to turn it on itself.
        mainContent->SetActive(false);
    }
    ~TopBarPanels() override { engine.SetWallClock(nullptr); }
    // Runs whole 16 ms frames until at least ms have passed, so RunFor(100) makes 7 frames and
    // moves the wall clock by 112 ms.
    void RunFor(double ms) {
        for (double t = 0; t < ms; t += 16) {
            wall.Advance(16);
            engine.Tick(1.0f / 60);
        }
    }
    ManualWallClock wall;
    Engine engine;
    TopBar* bar = nullptr;
    Element* back = nullptr;
    Element* mainContent = nullptr;
    Element* gameContent = nullptr;
};

TEST_F(TopBarPanels, MainToGameSlidesEachPanelToItsGamePlaceAndBack) {
    bar->OnSwitchingScreens(std::string("main"), "game", false);
    EXPECT_TRUE(mainContent->ActiveSelf());
    RunFor(100);
    EXPECT_EQ(back->AnchoredPosition().x, 48);
    EXPECT_EQ(mainContent->AnchoredPosition().y, 300);
    EXPECT_EQ(gameContent->AnchoredPosition().x, 0);

    // Goes back without resetting the panels, so the second half starts from the game places that
    // the first half reached.
    bar->OnSwitchingScreens(std::string("game"), "main", false);
    RunFor(100);
    EXPECT_EQ(back->AnchoredPosition().x, -150);
    EXPECT_EQ(mainContent->AnchoredPosition().y, 0);
    EXPECT_EQ(gameContent->AnchoredPosition().x, 1200);
}

TEST_F(TopBarPanels, AnyOtherSwitchPutsThePanelsAtTheirMainPlacesAtOnce) {
    gameContent->SetAnchoredPosition({0, 0});
    mainContent->SetAnchoredPosition({0, 300});
    // No frame runs between this call and the checks, so a panel that slid to its place instead of
    // jumping would still be at its old position.
    bar->OnSwitchingScreens(std::nullopt, "option", false);
    EXPECT_EQ(back->AnchoredPosition(), (Vector2{-150, 0}));
    EXPECT_EQ(mainContent->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(gameContent->AnchoredPosition(), (Vector2{1200, 0}));
}

}  // namespace
}  // namespace lexora
