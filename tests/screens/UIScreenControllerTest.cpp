// The screen controller over three screens and twelve popups built in code, with the game
// controller present for the pause and settings flags: start-up, cross-overs, the slide, popup
// flags and the back key.
#include "screens/UIScreenController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "screens/ScreensWorld.h"
#include "screens/UIScreen.h"
#include "services/EffectSound_ing.h"

namespace lexora {
namespace {

// Joins the test framework's per-test life cycle to ScreensWorld, so TEST_F bodies use its engine,
// screens, game and audio members directly. The table-driven tests below use plain TEST instead
// and build a ScreensWorld per row, so nothing left by one row can reach the next.
class ScreensFixture : public ::testing::Test, public ScreensWorld {};

TEST_F(ScreensFixture, StartUpShowsOnlyTheMainScreenWithNoCurrentScreenAndAllPopupsClosed) {
    EXPECT_EQ(ActiveScreens(), (std::vector<bool>{true, false, false}));
    // The main screen is active although the id is empty. The id is set by a move, and none has
    // been made yet.
    EXPECT_EQ(screens->CurrentScreenId(), "");
    EXPECT_EQ(screens->pop_flag, std::vector<bool>(12, false));
}

TEST_F(ScreensFixture, CrossOverZoomsAndFadesThenDeactivatesTheHiddenScreen) {
    screens->MoveScreen(Screen::Main, Screen::Option);
    // The id changes inside the call, before a frame has run, while both screens stay active for
    // the length of the fade.
    EXPECT_EQ(screens->CurrentScreenId(), "option");
    EXPECT_EQ(ActiveScreens(), (std::vector<bool>{true, true, false}));
    // The incoming screen starts enlarged and transparent, at scale 1.2 and alpha 0, and settles
    // at 1.0 and 1. The outgoing one ends at 1.2, so a screen that comes back must have its scale
    // reset.
    EXPECT_FLOAT_EQ(ScreenElement(1).LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(ScreenElement(1).GetComponent<CanvasGroup>()->alpha, 0);
    RunFor(0.7f);
    EXPECT_EQ(ActiveScreens(), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(ScreenElement(1).LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ScreenElement(1).GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(ScreenElement(0).LocalScale().x, 1.2f);
}

TEST_F(ScreensFixture, GoingBackBeforeTheFadeEndsKeepsTheScreenShown) {
    screens->MoveScreen(Screen::Main, Screen::Option);
    // After 0.2 s the first cross-over is still running and has yet to deactivate the main screen.
    // If that pending step survived the move back, the main screen would vanish after being shown
    // again, so the test then runs long enough for both moves to finish.
    RunFor(0.2f);
    screens->MoveScreen(Screen::Option, Screen::Main);
    RunFor(1.0f);
    EXPECT_EQ(ActiveScreens(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(ScreenElement(0).GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(ScreenElement(0).LocalScale().x, 1.0f);
}

TEST_F(ScreensFixture, SlideRaisesTheSwitchOnceAndIgnoresASecondSlideWhileRunning) {
    OnGameScreen();
    ScreenElement(0).SetActive(true);  // a slide needs its screen active already
    // Something outside the screen's layout that slides along with it, a camera width away.
    Element& cloud = engine.CreateElement("Cloud");
    screens->uiScreens[0]->worldObjects.push_back(cloud.Ref());
    const float world = engine.MainCamera().VisibleWorldWidth();
    // With a width of 0 the later check for -world would pass even if the cloud had not been
    // moved.
    ASSERT_GT(world, 0);
    std::vector<std::tuple<std::optional<std::string>, std::string, bool>> raised;
    Subscription sub = screens->OnSwitchingScreens().Subscribe(
        [&](std::optional<std::string> from, std::string to, bool overlay) {
            raised.emplace_back(from, to, overlay);
        });
    bool finished = false;
    // The second argument picks the direction. True means back, so the main screen enters from
    // -720 and the game screen leaves towards 720.
    screens->Show("main", true, true, false, [&](Element&) { finished = true; });
    EXPECT_TRUE(screens->isAnimating);
    EXPECT_FLOAT_EQ(ScreenElement(0).AnchoredPosition().x, -720);  // back: in from the left
    EXPECT_FLOAT_EQ(cloud.WorldPosition().x, -world);
    // This request arrives while isAnimating is set and is dropped whole: one event stays
    // recorded, and the current id remains "main" rather than "option".
    screens->Show("option", false, true, false);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0],
              std::make_tuple(std::optional<std::string>("game"), std::string("main"), false));
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    RunFor(0.6f);
    EXPECT_FALSE(screens->isAnimating);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(ScreenElement(0).AnchoredPosition().x, 0);
    // EXPECT_FLOAT_EQ allows a gap of four representable floats, which is next to nothing around
    // zero, so a fixed tolerance is used for a position that may keep a small rounding remainder.
    EXPECT_NEAR(cloud.WorldPosition().x, 0, 1e-3);
    EXPECT_FLOAT_EQ(ScreenElement(2).AnchoredPosition().x, 720);  // pushed out to the right
    EXPECT_TRUE(ScreenElement(2).ActiveSelf()) << "a slide deactivates nothing";
}

TEST_F(ScreensFixture, SlideToAnUnknownScreenIsLoggedAndChangesNothing) {
    LogCapture log;
    screens->Show("shop", false, true, false);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[UIScreenController] No UIScreen exists with the id shop"));
    // The flag must stay down after a failed lookup. A slide is ignored while it is set, so
    // leaving it up would block the slides that follow.
    EXPECT_FALSE(screens->isAnimating);
    EXPECT_EQ(screens->CurrentScreenId(), "");
}

TEST_F(ScreensFixture, PausePopupHoldsThePauseFlagUntilItsFadeOutEnds) {
    // Two different things share the name Popup here. In front of "::" the compiler looks past
    // functions, so Popup::Pause is the constant for popup 2, while Popup(2) calls the accessor
    // for that popup's element.
    screens->PopupOpen(Popup::Pause);
    EXPECT_TRUE(game->IsPause());
    EXPECT_TRUE(Popup(2).ActiveSelf());
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(Popup(2).GetComponent<CanvasGroup>()->alpha, 1);
    screens->PopupClose(Popup::Pause);
    // The checks at 0.1 s and 0.3 s after the close bracket the end of the fade-out. The pause
    // flag, the open flag and the element's active state must all hold at the first point and all
    // be released by the second.
    RunFor(0.1f);
    EXPECT_TRUE(game->IsPause()) << "still fading out";
    EXPECT_TRUE(screens->IsPopupOpen(Popup::Pause));
    RunFor(0.2f);
    EXPECT_FALSE(game->IsPause());
    EXPECT_FALSE(screens->IsPopupOpen(Popup::Pause));
    EXPECT_FALSE(Popup(2).ActiveSelf());
}

TEST(UIScreenControllerPause, PauseAndHintPopupsHoldTheInPlaySoundUntilTheyHaveClosed) {
    using Kind = RecordingAudioBackend::CallKind;
    // Index 2 is the pause popup and 10 the hint offer. Each gets its own world, so the recorded
    // calls and flags start afresh.
    for (int popup : {2, 10}) {
        SCOPED_TRACE(popup);
        ScreensWorld w;
        w.OnGameScreen();
        auto count = [&](Kind kind) {
            int n = 0;
            // The comparison is added as 0 or 1, which counts the calls of the wanted kind.
            for (const auto& c : w.audio.Calls()) n += c.kind == kind;
            return n;
        };
        EffectSound_ing::Instance()->GameSound(1);  // the four-second warning is sounding
        // Cleared after the warning has started, so the counts below begin with the popup's own
        // calls.
        w.audio.ClearCalls();
        w.screens->PopupOpen(popup);
        EXPECT_EQ(count(Kind::Pause), 1);
        w.RunFor(0.4f);
        w.screens->PopupClose(popup);
        w.RunFor(0.1f);
        EXPECT_EQ(count(Kind::Resume), 0) << "still fading out";
        w.RunFor(0.2f);
        EXPECT_EQ(count(Kind::Resume), 1);
        // Another sequence already holding the pause: the popup stays shut and leaves the sound.
        w.game->SetIsPause(true);
        w.audio.ClearCalls();
        w.screens->PopupOpen(popup);
        EXPECT_EQ(count(Kind::Pause), 0);
    }
}

TEST_F(ScreensFixture, PauseAndHintPopupsStayClosedWhileAnotherSequencePausesTheGame) {
    game->SetIsPause(true);  // the ready countdown
    screens->PopupOpen(Popup::Pause);
    screens->PopupOpen(Popup::NoHints);
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{});
    EXPECT_FALSE(Popup(2).ActiveSelf());
    game->SetIsPause(false);
    // The two refused requests were not queued. Once the flag is clear, this one call gives {2}; a
    // remembered hint request would have added 10.
    screens->PopupOpen(Popup::Pause);
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{2});
}

TEST_F(ScreensFixture, SettingsPopupHoldsTheSettingsFlag) {
    screens->PopupOpen(Popup::Settings);
    EXPECT_TRUE(game->IsSetting());
    screens->PopupOpen(Popup::Settings);  // a second request is ignored
    // One close is enough after two open requests, because the flag and the open state are not
    // counted per request.
    screens->PopupClose(Popup::Settings);
    RunFor(0.3f);
    EXPECT_FALSE(game->IsSetting());
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{});
    // Another sequence holding the flag keeps the popup shut.
    game->SetIsSetting(true);
    screens->PopupOpen(Popup::Settings);
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{});
}

// The exit popup over a game holds the clock like the pause popup, without taking the pause flag
// that the ready countdown holds and clears; leaving the game screen closes it.
TEST_F(ScreensFixture, ExitPopupHoldsTheClockAndDoesNotFollowToTheNextScreen) {
    screens->MoveScreen(0, 2);
    RunFor(0.7f);
    game->SetIsPause(true);  // the ready countdown
    // Unlike the pause popup, the exit popup opens while the pause flag is already held. It
    // reports through IsExitOpen, so the countdown clearing the pause flag does not let the clock
    // go.
    screens->PopupOpen(3);
    EXPECT_TRUE(game->IsExitOpen());
    game->SetIsPause(false);  // the countdown ends under the popup
    EXPECT_TRUE(game->IsExitOpen());
    screens->MoveScreen(2, 0);
    // Long enough for both the screen cross-over and the fade-out of the popup. Its open flag
    // would still be set during the fade.
    RunFor(0.7f);
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{});
    EXPECT_FALSE(game->IsExitOpen());
    // On the main screen the exit popup stays until it is answered.
    screens->PopupOpen(3);
    screens->MoveScreen(0, 1);
    RunFor(0.7f);
    EXPECT_EQ(screens->OpenPopups(), std::vector<int>{3});
}

TEST(UIScreenControllerBackKey, ClosesTheTopPopupOrOpensPauseOrExit) {
    struct Case {
        const char* name;
        bool gameScreen;
        std::vector<int> open;  // opened, in this order, before the key
        bool pausedWithoutPopup;
        std::vector<int> after;
        std::vector<std::string> sounds;  // s3 closes, s2 opens
    };
    // Outside the result popups, the key closes the one opened last, not the one with the highest
    // index: {3, 4} leaves 3, and {1, 11} leaves 1. In a game, closing the exit popup also opens
    // the pause popup, hence "s3" and then "s2". When the game is paused without a popup, pause
    // would be refused, so exit opens instead. Popups 5 to 8 are passed over and stay open. The
    // expected lists are in index order, not opening order: 5 was opened before 2, yet the result
    // is {2, 5}.
    const Case cases[] = {
        {"start screen, nothing open", false, {}, false, {3}, {"s2"}},
        {"main screen, settings open", false, {1}, false, {}, {"s3"}},
        {"exit open off the game", false, {3}, false, {}, {"s3"}},
        {"review over help", false, {11, 4}, false, {11}, {"s3"}},
        {"help over settings", false, {1, 11}, false, {1}, {"s3"}},
        {"review before a lower index", false, {3, 4}, false, {3}, {"s3"}},
        {"game, nothing open", true, {}, false, {2}, {"s2"}},
        {"game, exit open", true, {3}, false, {2}, {"s3", "s2"}},
        {"game, paused by the pause popup", true, {2}, false, {}, {"s3"}},
        {"game, paused by the hint offer", true, {10}, false, {}, {"s3"}},
        {"game, countdown running", true, {}, true, {3}, {"s2"}},
        {"game, result popup stays", true, {5}, false, {2, 5}, {"s2"}},
        {"game, tutorial complete stays", true, {8}, false, {2, 8}, {"s2"}},
        {"main, result popups stay", false, {6, 7}, false, {3, 6, 7}, {"s2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld w;
        if (c.gameScreen) w.OnGameScreen();
        for (int i : c.open) w.screens->PopupOpen(i);
        // Set after the popups have been opened, because a pause flag that is already held would
        // keep popups 2 and 10 shut.
        if (c.pausedWithoutPopup) w.game->SetIsPause(true);
        w.RunFor(0.4f);
        // Drops the sounds made while the row was set up, so the comparison sees those of the key
        // alone.
        w.audio.ClearCalls();
        w.screens->BackKey_PopClose();
        // A closing popup counts as open until its fade-out ends, so OpenPopups is read after the
        // fade.
        w.RunFor(0.4f);
        EXPECT_EQ(w.screens->OpenPopups(), c.after);
        EXPECT_EQ(w.Sounds(), c.sounds);
    }
}

TEST(UIScreenControllerCrossOver, OnlyTheWayToTheMainScreenPlaysItsSound) {
    const std::tuple<int, int, std::vector<std::string>> moves[] = {
        {0, 1, {}}, {0, 2, {}}, {1, 2, {}}, {1, 0, {"s5"}}, {2, 0, {"s5"}},
    };
    for (const auto& [hide, show, sounds] : moves) {
        SCOPED_TRACE(std::to_string(hide) + " to " + std::to_string(show));
        ScreensWorld w;
        // The world starts on screen 0. For the other starting points, a first move is made and
        // allowed to finish, and its sounds are cleared before the move under test.
        if (hide != 0) {
            w.screens->MoveScreen(0, hide);
            w.RunFor(0.7f);
        }
        w.audio.ClearCalls();
        w.screens->MoveScreen(hide, show);
        // Read without running a frame, so the sound has to be started by the MoveScreen call
        // itself.
        EXPECT_EQ(w.Sounds(), sounds);
    }
}

TEST_F(ScreensFixture, TheNewestPopupIsDrawnOverTheOthers) {
    screens->PopupOpen(Popup::ChallengeResult);
    screens->PopupOpen(Popup::Review);  // the review request after a finished run
    // Review has the lower index, 4 against 6, so drawing in index order would hide it behind the
    // result. Opening a popup must therefore move it behind its siblings in the list, where it is
    // drawn later and on top.
    EXPECT_GT(Popup(4).GetSiblingIndex(), Popup(6).GetSiblingIndex());
}

TEST_F(ScreensFixture, ResultPopupShowsTheLevelAndTheRecordFace) {
    // The controller fills these children in by name, so the names here must match the ones it
    // looks up.
    Element& inBox = Popup(6).CreateChild("InBox");
    for (const char* n : {"Title_Level", "Title_Gameover"})
        inBox.CreateChild(n).AddComponent<Text>();
    Element& happy = inBox.CreateChild("ChallengeFace");
    Element& sad = inBox.CreateChild("ChallengeFace_Sad");
    auto textOf = [&](const char* n) { return inBox.FindChild(n)->GetComponent<Text>()->text; };

    screens->PopupOpenChallenge(Popup::ChallengeResult, 8, true);
    EXPECT_EQ(textOf("Title_Level"), "Lv.8");
    EXPECT_EQ(textOf("Title_Gameover"), "NEW RECORD!");
    EXPECT_TRUE(happy.ActiveSelf());
    EXPECT_FALSE(sad.ActiveSelf());
    EXPECT_TRUE(screens->IsPopupOpen(Popup::ChallengeResult));

    screens->PopupOpenChallenge(Popup::ChallengeResult, 3, false);  // refills even while open
    EXPECT_EQ(textOf("Title_Level"), "Lv.3");
    EXPECT_EQ(textOf("Title_Gameover"), "GAME OVER!");
    // The second call has to undo the first: each fill sets both faces, hiding the one that no
    // longer applies as well as showing the other.
    EXPECT_FALSE(happy.ActiveSelf());
    EXPECT_TRUE(sad.ActiveSelf());
}

TEST(UIScreenCanvasMatch, NarrowerThanNineBySixteenFitsTheWidth) {
    EXPECT_EQ(UIScreen::CanvasMatchFor(1080, 2400), 0.0f);  // 9:20
    // 1080 / 1920 is 0.5625, exactly 9:16, and it counts as wide enough. The neighbours fall on
    // either side: 1080 / 2400 = 0.45 gives 0, and 1536 / 2048 = 0.75 gives 1.
    EXPECT_EQ(UIScreen::CanvasMatchFor(1080, 1920), 1.0f);  // exactly 9:16
    EXPECT_EQ(UIScreen::CanvasMatchFor(1536, 2048), 1.0f);  // tablet
}

}  // namespace
}  // namespace lexora
