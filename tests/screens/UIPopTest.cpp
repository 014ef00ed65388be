// The popup actions on a settings-type popup: the switch faces, the reminder switch, the review
// answer and the pause popup's way to the main screen.
#include "screens/UIPop.h"

#include <gtest/gtest.h>

#include "screens/ScreensWorld.h"

namespace lexora {
namespace {

class UIPopTest : public ::testing::Test, public ScreensWorld {
  protected:
    // A popup with both switches, the way the scene authors it.
    UIPop& SwitchPopup(int index) {
        Element& popup = Popup(index);
        Element& inBox = popup.CreateChild("InBox");
        for (const char* name : {"Btn_Sound", "Btn_Push"}) {
            Element& sw = inBox.CreateChild(name);
            sw.CreateChild("On");
            sw.CreateChild("Off");
        }
        return popup.AddComponent<UIPop>();
    }
    std::pair<bool, bool> Faces(int index, const char* name) {
        Element& sw = *Popup(index).Find(std::string("InBox/") + name);
        return {sw.FindChild("On")->ActiveSelf(), sw.FindChild("Off")->ActiveSelf()};
    }
};

TEST_F(UIPopTest, OpeningShowsTheStoredSwitchPositions) {
    SwitchPopup(1);
    game->IsSound = 0;
    game->IsPushAlert = 1;
    screens->PopupOpen(1);
    EXPECT_EQ(Faces(1, "Btn_Sound"), std::make_pair(false, true));
    EXPECT_EQ(Faces(1, "Btn_Push"), std::make_pair(true, false));
}

TEST_F(UIPopTest, ReminderSwitchFlipsTheFaceTheFlagAndTheStoredValue) {
    UIPop& pop = SwitchPopup(1);
    screens->PopupOpen(1);
    Element& sw = *Popup(1).Find("InBox/Btn_Push");
    pop.Onclick_Push(sw);
    EXPECT_EQ(game->IsPushAlert, 0);
    EXPECT_EQ(prefs->GetInt("IsPushAlert", -1), 0);
    EXPECT_EQ(Faces(1, "Btn_Push"), std::make_pair(false, true));
    pop.Onclick_Push(sw);
    EXPECT_EQ(game->IsPushAlert, 1);
    EXPECT_EQ(prefs->GetInt("IsPushAlert", -1), 1);
    EXPECT_EQ(Faces(1, "Btn_Push"), std::make_pair(true, false));
}

TEST_F(UIPopTest, ReviewYesIsRememberedEvenWithoutAStorePage) {
    UIPop& pop = SwitchPopup(4);
    screens->PopupOpen(4);
    RunFor(0.4f);
    pop.Onclick_Review_Yes();
    RunFor(0.3f);
    EXPECT_EQ(prefs->GetInt("Open_Review_Flag", 0), 1);
    EXPECT_FALSE(screens->IsPopupOpen(4));
}

TEST_F(UIPopTest, MainFromPauseMovesFirstThenFadesOutBeforeUnpausing) {
    UIPop& pop = SwitchPopup(2);
    OnGameScreen();
    screens->PopupOpen(2);
    RunFor(0.4f);
    pop.Onclick_Main();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(game->IsPause());
    RunFor(0.1f);
    EXPECT_TRUE(Popup(2).ActiveSelf()) << "fading out over the main screen";
    RunFor(0.2f);
    EXPECT_FALSE(game->IsPause());
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{});
}

}  // namespace
}  // namespace lexora
