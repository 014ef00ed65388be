// The popup actions on a settings-type popup: the switch faces, the sound and reminder switches,
// the sound each button plays first, the review answer and the pause popup's way to the main
// screen.
#include "screens/UIPop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GameNumbers.h"
#include "screens/ScreensWorld.h"

namespace lexora {
namespace {

// Adds a switch popup to the shared ScreensWorld, which supplies the screens, the game, the
// preferences and the recorded audio. Tests build the popup, open it through the screen
// controller, call the UIPop handlers directly and compare switch faces, game flags and stored
// values. Fades need simulated frames, so a test that looks at closing runs some first. The table
// test doesn't use this fixture and builds a new world for each case.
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
        // The component comes last, when both switches and their faces already exist. Calling this
        // twice for one index would add a second InBox to the popup.
        return popup.AddComponent<UIPop>();
    }
    std::pair<bool, bool> Faces(int index, const char* name) {
        Element& sw = *Popup(index).Find(std::string("InBox/") + name);
        // The pair is On first, then Off. A proper switch shows exactly one of them, so both being
        // true or false fails each comparison made here.
        return {sw.FindChild("On")->ActiveSelf(), sw.FindChild("Off")->ActiveSelf()};
    }
};

TEST_F(UIPopTest, OpeningShowsTheStoredSwitchPositions) {
    SwitchPopup(1);
    // The two flags get opposite values, so mixing up the switches would be noticed.
    game->SetIsSound(0);
    game->SetIsPushAlert(1);
    screens->PopupOpen(Popup::Settings);
    EXPECT_EQ(Faces(1, "Btn_Sound"), std::make_pair(false, true));
    EXPECT_EQ(Faces(1, "Btn_Push"), std::make_pair(true, false));
}

TEST_F(UIPopTest, ReminderSwitchFlipsTheFaceTheFlagAndTheStoredValue) {
    UIPop& pop = SwitchPopup(1);
    screens->PopupOpen(Popup::Settings);
    Element& sw = *Popup(1).Find("InBox/Btn_Push");
    // The handler receives the switch element that was tapped. The first tap has to give 0, so the
    // test relies on reminders being on in a new world.
    pop.Onclick_Push(sw);
    EXPECT_EQ(game->IsPushAlert(), 0);
    EXPECT_EQ(prefs->GetInt(PrefKey::IsPushAlert, -1), 0);
    EXPECT_EQ(Faces(1, "Btn_Push"), std::make_pair(false, true));
    pop.Onclick_Push(sw);
    EXPECT_EQ(game->IsPushAlert(), 1);
    EXPECT_EQ(prefs->GetInt(PrefKey::IsPushAlert, -1), 1);
    EXPECT_EQ(Faces(1, "Btn_Push"), std::make_pair(true, false));
}

TEST_F(UIPopTest, SoundSwitchOffIsSilentAndOnPlaysTheClick) {
    UIPop& pop = SwitchPopup(1);
    screens->PopupOpen(Popup::Settings);
    Element& sw = *Popup(1).Find("InBox/Btn_Sound");
    // Sound starts on, so the first tap turns it off and the second on again; the loop values are
    // the expected results.
    for (int power : {0, 1}) {
        SCOPED_TRACE(power);
        audio.ClearCalls();
        pop.Onclick_Sound(sw);
        EXPECT_EQ(game->IsSound(), power);
        EXPECT_EQ(prefs->GetInt(PrefKey::IsSound, -1), power);
        EXPECT_EQ(Faces(1, "Btn_Sound"), std::make_pair(power == 1, power == 0));
        const auto plays = audio.Plays();
        // The click reaches the backend both times. Off is silent because the clip is played at
        // volume 0, not because the call is left out.
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clip, "s0");
        EXPECT_FLOAT_EQ(plays[0].volume, static_cast<float>(power));
    }
}

TEST(UIPopButtons, EachPlaysItsSoundFirst) {
    struct Case {
        const char* name;
        int popup;  // the popup the button sits on, open and faded in
        bool game;  // on the game screen
        std::function<void(UIPop&, Element&)> tap;
        // Compared as a whole list, so an extra clip or a different order fails as well.
        std::vector<std::string> sounds;
        std::vector<int> popupsAfter;
    };
    // Popups that open from another one leave it open: help on popup 1 ends with 1 and 11. Leaving
    // the pause popup plays two clips, the click and then "s5".
    const Case cases[] = {
        {"push alert",
         1,
         false,
         [](UIPop& p, Element& e) { p.Onclick_Push(*e.Find("InBox/Btn_Push")); },
         {"s0"},
         {1}},
        {"credit", 1, false, [](UIPop& p, Element&) { p.Onclick_Credit(); }, {"s0"}, {1}},
        {"help", 1, false, [](UIPop& p, Element&) { p.Onclick_Help(); }, {"s0"}, {1, 11}},
        {"review", 1, false, [](UIPop& p, Element&) { p.Onclick_Review(); }, {"s0"}, {1, 4}},
        {"review yes", 4, false, [](UIPop& p, Element&) { p.Onclick_Review_Yes(); }, {"s0"}, {}},
        {"review no", 4, false, [](UIPop& p, Element&) { p.Onclick_Review_No(); }, {"s3"}, {}},
        {"close", 3, false, [](UIPop& p, Element&) { p.Onclick_Close(3); }, {"s3"}, {}},
        {"main from pause",
         2,
         true,
         [](UIPop& p, Element&) { p.Onclick_Main(); },
         {"s0", "s5"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        Element& popup = w.Popup(c.popup);
        Element& inBox = popup.CreateChild("InBox");
        for (const char* name : {"Btn_Sound", "Btn_Push"}) {
            Element& sw = inBox.CreateChild(name);
            sw.CreateChild("On");
            sw.CreateChild("Off");
        }
        UIPop& pop = popup.AddComponent<UIPop>();
        // Pause is tested from the game screen; the other buttons are tapped wherever the new
        // world starts.
        if (c.game) w.OnGameScreen();
        w.screens->PopupOpen(c.popup);
        // Lets the popup finish fading in, then the opening sounds are dropped, so the list holds
        // only what the tap causes.
        w.RunFor(0.4f);
        w.audio.ClearCalls();
        c.tap(pop, popup);
        // Checked before another frame runs, so the sounds must come from the tap itself. The
        // popups are compared later, once closing has had 0.4 s.
        EXPECT_EQ(w.Sounds(), c.sounds);
        w.RunFor(0.4f);
        EXPECT_EQ(w.screens->OpenPopups(), c.popupsAfter);
    }
}

TEST_F(UIPopTest, ReviewYesIsRememberedEvenWithoutAStorePage) {
    UIPop& pop = SwitchPopup(4);
    screens->PopupOpen(Popup::Review);
    RunFor(0.4f);
    pop.Onclick_Review_Yes();
    RunFor(0.3f);
    // The answer is stored although the test sets up no store page. The default of 0 makes a
    // missing value fail.
    EXPECT_EQ(prefs->GetInt(PrefKey::OpenReviewFlag, 0), 1);
    EXPECT_FALSE(screens->IsPopupOpen(Popup::Review));
}

TEST_F(UIPopTest, MainFromPauseMovesFirstThenFadesOutBeforeUnpausing) {
    UIPop& pop = SwitchPopup(2);
    OnGameScreen();
    screens->PopupOpen(Popup::Pause);
    RunFor(0.4f);
    pop.Onclick_Main();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    // The screen has changed within the call, but the game stays paused until the popup is gone.
    EXPECT_TRUE(game->IsPause());
    RunFor(0.1f);
    EXPECT_TRUE(Popup(2).ActiveSelf()) << "fading out over the main screen";
    // 0.3 s after the tap the fade is over, and only now are the unpaused game and the empty popup
    // list expected.
    RunFor(0.2f);
    EXPECT_FALSE(game->IsPause());
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{});
}

}  // namespace
}  // namespace lexora
