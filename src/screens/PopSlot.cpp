/*
 * Runs one draw at a time as a chain of tween callbacks. Open picks the pair first and writes it
 * into the second label of each reel, so the spin only reveals a result that is already fixed.
 * When the category reel stops, the form chosen at opening decides the ending: the main form
 * changes screen and starts the game behind the popup, the other starts it after the popup is
 * hidden. `running` blocks a second draw until the popup is hidden, and `drawn` tells
 * StartDrawnGame whether this draw produced a pair. init must have filled the reels beforehand.
 */
#include "screens/PopSlot.h"

#include "content/Language.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "screens/LanguageController.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"

namespace lexora {

namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kHoldSeconds = 1;
constexpr float kSpinSeconds = 2;
constexpr float kLevelDelay = 0.4f;
constexpr float kCategoryDelay = 0.7f;

// `sequence` repeated until the list has `count` entries.
std::vector<std::string> Repeated(std::initializer_list<const char*> sequence, int count) {
    // `sequence` must not be empty, or the outer loop would never end. Eleven categories for 27
    // entries give two full rounds and then the first five names, ending with COOKIE.
    std::vector<std::string> out;
    out.reserve(count);
    while (static_cast<int>(out.size()) < count)
        for (const char* s : sequence) {
            if (static_cast<int>(out.size()) == count) break;
            out.emplace_back(s);
        }
    return out;
}

}  // namespace

void PopSlot::init() {
    Level_name_ENG = Repeated({"EASY", "NORMAL", "HARD"}, kReelLabels);
    Level_name_KOR = Repeated({"쉬움", "보통", "어려움"}, kReelLabels);
    Level_name_JPN = Repeated({"かんたん", "ふつう", "むずかしい"}, kReelLabels);
    cate_name_ENG = Repeated({"ANIMAL", "BRAND", "CELEBRITY", "CHARACTER", "COOKIE", "FOOD", "IT",
                              "MUSICIAN", "NATION", "SCIENCE", "SPORT"},
                             kReelLabels);
    cate_name_KOR = Repeated({"동물", "브랜드", "연예인", "캐릭터", "과자", "음식", "IT", "뮤직",
                              "나라이름", "과학", "스포츠"},
                             kReelLabels);
    cate_name_JPN = Repeated({"どうぶつ", "ブランド", "芸能人", "キャラクタ", "お菓子", "たべもの",
                              "IT", "ミュージシャン", "くに", "かがく", "スポーツ"},
                             kReelLabels);

    // The name lists above are filled even when a reference is missing; only the labels are then
    // not made.
    Element* level = LevelBox.Get();
    Element* category = CategoryBox.Get();
    Element* label = Label.Get();
    if (!level || !category || !label) {
        Log::Error("[PopSlot] LevelBox, CategoryBox or Label is not set.");
        return;
    }
    // A second init must not stack a second set of labels on the reels.
    for (const auto& list : {&Level_obj, &Cate_obj})
        for (const WeakRef<Element>& old : *list)
            if (Element* e = old.Get()) GetEngine().Destroy(*e);
    // The lists must start empty again: the drawn names go to index 1, which has to be a label of
    // the new set.
    Level_obj.clear();
    Cate_obj.clear();

    Engine& engine = GetEngine();
    // Entry i of each list is the i-th copy under its reel, which lets Change_Language pair labels
    // and names by index. The texts stay blank until that call at the end.
    for (int i = 0; i < kReelLabels; ++i) {
        Element& l = engine.Instantiate(*label, level);
        l.SetActive(true);
        SetLabelText(l.Ref(), {});
        Level_obj.push_back(l.Ref());
        Element& c = engine.Instantiate(*label, category);
        c.SetActive(true);
        SetLabelText(c.Ref(), {});
        Cate_obj.push_back(c.Ref());
    }
    const WordSearchController* game = WordSearchController::TryInstance();
    const int language = game ? game->Language() : 0;
    Change_Language(language);
}

void PopSlot::Change_Language(int index) {
    // An index that gives no language equals neither value, so it falls through to the English
    // names and `font_other`.
    const std::optional<Language> language = LanguageFromIndex(index);
    const bool japanese = language == Language::Japanese, korean = language == Language::Korean;
    const auto& levels = japanese ? Level_name_JPN : korean ? Level_name_KOR : Level_name_ENG;
    const auto& cates = japanese ? cate_name_JPN : korean ? cate_name_KOR : cate_name_ENG;
    const std::string& font = japanese ? font_jpn : font_other;
    // Both sizes bound the loop, so a call before init does nothing. Label 1 gets its list name
    // too; select_random_data replaces it on the next draw.
    for (size_t i = 0; i < Level_obj.size() && i < levels.size(); ++i)
        SetLabelText(Level_obj[i], levels[i], &font);
    for (size_t i = 0; i < Cate_obj.size() && i < cates.size(); ++i)
        SetLabelText(Cate_obj[i], cates[i], &font);
}

void PopSlot::select_random_data() {
    WordSearchController* game = WordSearchController::Instance();
    if (!game) return;
    Random& random = GetEngine().Rand();
    // The upper bounds are taken as exclusive: d is 0, 1 or 2, and c directly indexes
    // CategoryInfos().
    const int d = random.Range(0, 3);
    const int categories = static_cast<int>(game->CategoryInfos().size());
    // Returns with `drawn` still false. The reels spin and the popup closes as usual, but
    // StartDrawnGame then refuses to start a game.
    if (categories == 0) {
        Log::Error("[PopSlot] There are no categories to draw from.");
        return;
    }
    const int c = random.Range(0, categories);
    // The slot always starts a Classic game, whatever mode the last board had (a finished
    // Tutorial's Play comes here too).
    game->SelectClassicMode();
    game->SetSelectedDifficulty(d);
    game->SelectedCategorys(c);
    drawn = true;

    // Index 1 is the label that stands in the window at kReelStopY. No font is passed, so the one
    // set by Change_Language stays.
    if (Level_obj.size() > 1) {
        std::string name;
        if (LanguageController* texts = LanguageController::Instance())
            name = d == 0   ? texts->ModeNameEasy()
                   : d == 1 ? texts->ModeNameNormal()
                            : texts->ModeNameHard();
        SetLabelText(Level_obj[1], name);
    }
    if (Cate_obj.size() > 1)
        SetLabelText(Cate_obj[1], game->CategoryInfos()[c].Name(game->Language()));
}

void PopSlot::PopOpen() {
    Open(false);
}

void PopSlot::MainPopOpen() {
    Open(true);
}

void PopSlot::Open(bool mainForm) {
    // The popup covers the screen while it draws, so a second open can only come from code;
    // starting a second draw over the first would start two games.
    if (running) {
        Log::Warning("[PopSlot] A draw is already running.");
        return;
    }
    // Checked before `running` is set; returning after that would block every later open.
    CanvasGroup* group = Group();
    if (!group) {
        Log::Error("[PopSlot] The slot popup has no CanvasGroup.");
        return;
    }
    running = true;
    // Cleared before select_random_data, so a failed draw cannot start a game with an earlier
    // pair.
    drawn = false;
    // Made transparent before it is activated, so the popup does not flash at full opacity before
    // the fade.
    group->alpha = 0;
    GetElement().SetActive(true);
    select_random_data();
    // A leftover fade would drive the same alpha as the new one.
    fade.Kill();
    fade = Tweens(GetEngine()).Fade(*group, 1, kFadeInSeconds);
    if (mainForm)
        MainSlotStart();
    else
        SlotStart();
}

void PopSlot::SlotStart() {
    StartReels(false);
}

void PopSlot::MainSlotStart() {
    StartReels(true);
}

void PopSlot::StartReels(bool mainForm) {
    Element* level = LevelBox.Get();
    Element* category = CategoryBox.Get();
    if (!level || !category) {
        Log::Error("[PopSlot] LevelBox or CategoryBox is not set.");
        // Still end the draw, so the player is not left behind a popup that never closes.
        if (mainForm)
            MainPopClose();
        else
            PopClose();
        return;
    }
    TweenRunner& tweens = Tweens(GetEngine());
    // Each reel goes back to y 0 from where the last draw left it, keeping its x. Older tweens are
    // killed first so they cannot move it again.
    for (Element* reel : {level, category}) {
        tweens.Kill(*reel);
        Vector2 p = reel->LocalPosition();
        reel->SetLocalPosition({p.x, 0});
        reel->SetLocalZ(0);
    }
    tweens.MoveLocalY(*level, kReelStopY, kSpinSeconds)
        .SetEase(Ease::OutQuad)
        .SetDelay(kLevelDelay)
        .OnStart([this] { slot_start_event(); });
    tweens.MoveLocalY(*category, kReelStopY, kSpinSeconds)
        .SetEase(Ease::OutQuad)
        .SetDelay(kCategoryDelay)
        .OnComplete([this, mainForm] {
            if (mainForm)
                MainPopClose();
            else
                PopClose();
        });
}

void PopSlot::slot_start_event() {
    if (EffectSound* sound = EffectSound::Instance()) sound->GameSound(EventSound::SlotReels);
}

// Holds the stopped reels for a second so the pair can be read. The game starts only in
// Complete_PopClose, about 1.5 s after the stop.
void PopSlot::PopClose() {
    Tweens(GetEngine()).CallAfter(*this, kHoldSeconds, [this] {
        FadeOutThen(&PopSlot::Complete_PopClose);
    });
}

void PopSlot::MainPopClose() {
    // The screen change and the game start happen while the popup still covers the screen, so the
    // fade reveals a board already in place.
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->MoveScreen(Screen::Main, Screen::Game);
    StartDrawnGame();
    Tweens(GetEngine()).CallAfter(*this, kHoldSeconds, [this] {
        FadeOutThen(&PopSlot::Complete_MainPopClose);
    });
}

void PopSlot::Complete_PopClose() {
    GetElement().SetActive(false);
    // Released before the game starts, so the draw counts as over by then.
    running = false;
    StartDrawnGame();
}

// Starts nothing, because MainPopClose has already started the game.
void PopSlot::Complete_MainPopClose() {
    GetElement().SetActive(false);
    running = false;
}

void PopSlot::StartDrawnGame() {
    WordSearchController* game = WordSearchController::Instance();
    if (!game) return;
    // The selected category may stem from an earlier choice, which is why `drawn` is tested as
    // well.
    const CategoryInfo* category = game->SelectedCategory();
    // Without a drawn pair (no categories) there is nothing sensible to start.
    if (!drawn || !category) {
        Log::Error("[PopSlot] No category was drawn; no game is started.");
        return;
    }
    game->StartCategory(*category);
}

// Fades out and then calls `complete`. Without a CanvasGroup it calls it at once, because only the
// completion step hides the popup and clears `running`.
void PopSlot::FadeOutThen(void (PopSlot::*complete)()) {
    CanvasGroup* group = Group();
    if (!group) {
        (this->*complete)();
        return;
    }
    fade.Kill();
    fade = Tweens(GetEngine()).Fade(*group, 0, kFadeOutSeconds).OnComplete([this, complete] {
        (this->*complete)();
    });
}

CanvasGroup* PopSlot::Group() const {
    return GetElement().GetComponent<CanvasGroup>();
}

// A null `font` leaves the label's font as it is. An expired label, or one without a Text, is
// skipped.
void PopSlot::SetLabelText(const WeakRef<Element>& label, std::string text,
                           const std::string* font) {
    Element* e = label.Get();
    Text* t = e ? e->GetComponent<Text>() : nullptr;
    if (!t) return;
    t->SetText(std::move(text));
    if (font) t->font = *font;
}

void PopSlot::Fields(Archive& ar) {
    Field(ar, "LevelBox", LevelBox);
    Field(ar, "CategoryBox", CategoryBox);
    Field(ar, "Label", Label);
    Field(ar, "font_other", font_other);
    Field(ar, "font_jpn", font_jpn);
}

void PopSlot::Handlers(HandlerList& h) {
    h.Add("PopOpen", [this] { PopOpen(); });
    h.Add("MainPopOpen", [this] { MainPopOpen(); });
}

}  // namespace lexora
