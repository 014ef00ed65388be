/*
 * Keeps the bar's texts in step with the running board and moves its panels when the screen
 * changes. Board changes and found words arrive as events and redraw the icon, name and count
 * through UpdateGameUI, while the clock is polled in Update on each frame. Screen switches arrive
 * as a third event, which either starts slides or puts the panels in place at once. Start makes
 * the subscriptions and then draws the first state itself.
 */
#include "screens/TopBar.h"

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/LanguageController.h"
#include "screens/Tween.h"
#include "screens/UIScreenController.h"

namespace lexora {

namespace {

// Update calls this on every frame, so comparing first keeps SetText for real changes, about once
// a second for a running clock. A null text is ignored.
void SetTextIfChanged(Text* t, std::string value) {
    if (t && t->text != value) t->SetText(std::move(value));
}

}  // namespace

// Minutes do not roll over into hours: 3600 gives 60 and 0, so "60:00". Seconds below ten get a
// leading zero: 125 gives 2 and 5, so "2:05".
std::string TopBar::FormatTime(int seconds) {
    if (seconds < 0) seconds = 0;  // a clock never reads below zero
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void TopBar::Start() {
    if (UIScreenController* screens = UIScreenController::TryInstance()) {
        switchingScreens = screens->OnSwitchingScreens().Subscribe(
            [this](std::optional<std::string> from, std::string to, bool overlay) {
                OnSwitchingScreens(from, to, overlay);
            });
    }
    if (WordSearchController* game = WordSearchController::TryInstance()) {
        boardStateChanged = game->OnBoardStateChanged().Subscribe([this] { UpdateGameUI(); });
        wordFound = game->OnWordFound().Subscribe([this] { UpdateGameUI(); });
    }
    // Events raised before the subscriptions were made are not heard, so the bar is filled once
    // from the present state.
    UpdateGameUI();
}

void TopBar::UpdateGameUI() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    Text* found = wordsFoundText.Get();
    // This text is provisional: with an active board the found count further down replaces it.
    // Without one, the loading text or the empty string stays.
    SetTextIfChanged(found,
                     game->ActiveBoardState() == BoardState::Generating ? "Loading Board" : "");
    // The Tutorial too shows its category: the word list below already names the Tutorial.
    if (const CategoryInfo* category = game->ActiveCategory()) {
        if (Image* icon = categoryIconImage.Get()) {
            icon->sprite = category->categoryIcon;
            // A category without an icon shows none rather than a blank square.
            icon->GetElement().SetActive(!category->categoryIcon.empty());
        }
        SetTextIfChanged(categoryNameText.Get(), category->categoryName_ENG);
    }
    if (const Board* board = game->ActiveBoard()) {
        SetTextIfChanged(found, "Found: " + std::to_string(game->FoundWords().size()) + "/" +
                                    std::to_string(board->usedWords.size()));
    }
    // The Daily is untimed, but shows its stopwatch where a timed mode shows the time left.
    if (Text* time = timeLeftText.Get())
        time->GetElement().SetActive(game->IsTimedMode() || game->IsDailyMode());
}

// The Daily is tested first, so its elapsed time wins even if the board also counts as timed.
// Outside both modes the text keeps its last value, and UpdateGameUI hides it at the next board
// event.
void TopBar::Update(float /*deltaTime*/) {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    // The cast drops the fraction, so 83.9 seconds played still reads "1:23".
    if (game->IsDailyMode())
        SetTextIfChanged(timeLeftText.Get(), FormatTime(static_cast<int>(game->PlaySeconds())));
    else if (game->IsTimedMode())
        SetTextIfChanged(timeLeftText.Get(), FormatTime(game->TimeLeftInSeconds()));
}

void TopBar::OnBackButtonClicked() {
    if (UIScreenController* screens = UIScreenController::TryInstance())
        screens->Show(std::string(UIScreenController::MainScreenId), true, true, false);
}

void TopBar::OnSwitchingScreens(const std::optional<std::string>& fromScreenId,
                                const std::string& toScreenId, bool /*overlay*/) {
    Element* back = backButton.Get();
    Element* mainContent = mainScreenContent.Get();
    Element* gameContent = gameScreenContent.Get();
    // Both panels are made active on every switch; which of them is in view is decided by position
    // alone.
    if (mainContent) mainContent->SetActive(true);
    if (gameContent) gameContent->SetActive(true);

    // An empty fromScreenId equals no screen id, so a first show counts as neither direction and
    // falls through to the direct placement at the end.
    const bool toGame = fromScreenId == UIScreenController::MainScreenId &&
                        toScreenId == UIScreenController::GameScreenId;
    const bool toMain = fromScreenId == UIScreenController::GameScreenId &&
                        toScreenId == UIScreenController::MainScreenId;
    if (toGame || toMain) {
        // With no controller the speed is 0, and a tween of no length reaches its end value on its
        // first update.
        const float speed = UIScreenController::TryInstance()
                                ? UIScreenController::TryInstance()->AnimationSpeed()
                                : 0;
        // Moves one coordinate of a panel, y or x by the flag, and skips a panel that is not set.
        // The speed is captured by value and serves as the duration in milliseconds.
        auto slide = [speed](Element* e, bool y, float from, float to) {
            if (!e) return;
            Tween& t = y ? Tween::PositionY(*e, TweenStyle::EaseOut, from, to, speed, false,
                                            LoopType::None)
                         : Tween::PositionX(*e, TweenStyle::EaseOut, from, to, speed, false,
                                            LoopType::None);
            // The tween is made with transformLocal false, so without this flag it would write the
            // world position, while the panel places are anchored positions.
            t.SetUseRectTransform(true);
        };
        // Each slide names its start as well as its end: going to the game, the back button runs
        // from -150 to 48 while the main content rises from 0 to 300. The way back swaps the two
        // ends.
        if (toGame) {
            slide(back, false, kBackButtonMainX, kBackButtonGameX);
            slide(mainContent, true, kMainContentMainY, kMainContentGameY);
            slide(gameContent, false, kGameContentMainX, kGameContentGameX);
        } else {
            slide(back, false, kBackButtonGameX, kBackButtonMainX);
            slide(mainContent, true, kMainContentGameY, kMainContentMainY);
            slide(gameContent, false, kGameContentGameX, kGameContentMainX);
        }
        return;
    }
    // Any other pair of screens gets no animation: the panels are put at their main-screen places
    // at once, with the other axis set to 0.
    if (back) back->SetAnchoredPosition({kBackButtonMainX, 0});
    if (mainContent) mainContent->SetAnchoredPosition({0, kMainContentMainY});
    if (gameContent) gameContent->SetAnchoredPosition({kGameContentMainX, 0});
}

void TopBar::Fields(Archive& ar) {
    Field(ar, "backButton", backButton);
    Field(ar, "mainScreenContent", mainScreenContent);
    Field(ar, "gameScreenContent", gameScreenContent);
    Field(ar, "categoryIconImage", categoryIconImage);
    Field(ar, "categoryNameText", categoryNameText);
    Field(ar, "wordsFoundText", wordsFoundText);
    Field(ar, "timeLeftText", timeLeftText);
}

void TopBar::Handlers(HandlerList& handlers) {
    handlers.Add("OnBackButtonClicked", std::function<void()>([this] { OnBackButtonClicked(); }));
}

}  // namespace lexora
