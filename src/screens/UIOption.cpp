/*
 * Lets the player pick a difficulty and a category and starts the board. Initialize clones the
 * category template once per category and binds each clone, and each difficulty button, to this
 * screen with its position as argument. Current_Difficulty, Current_Category and
 * Current_Category_Color tie the two choices together: the difficulty sets the tint and the check
 * marks that the selected category button shows. Both choices are also handed to the word search
 * controller, from which Onclick_StartGame takes the category. Tapping a category therefore
 * selects it and starts the game in one go.
 */
#include "screens/UIOption.h"

#include "content/Language.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/LanguageController.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"

namespace lexora {

namespace {

constexpr float kCheckOutSeconds = 0.2f;
constexpr float kCheckInSeconds = 0.3f;
constexpr float kBlendSeconds = 0.2f;
// Position is the difficulty, so difficulty 1 shows "Check2".
constexpr const char* kChecks[] = {"Check1", "Check2", "Check3"};

// Adds a click binding to `handler` of this screen, so the button reports it like an authored
// one; does nothing if the button already has that very binding.
void BindClick(Element& element, UIOption& screen, const char* handler, int arg) {
    Button* button = element.GetComponent<Button>();
    if (!button) {
        Log::Error("[UIOption] " + element.Path() + " has no Button.");
        return;
    }
    // Only component, handler and argument are compared, so the same handler may be bound twice
    // with different arguments.
    for (const ButtonBinding& b : button->onClickBindings)
        if (b.component == UIOption::kTypeName && b.handler == handler && b.arg == arg) return;
    button->onClickBindings.push_back(
        {screen.GetElement().Path(), std::string(UIOption::kTypeName), handler, arg});
    // The new entry is the last one, hence size minus one. Bind returns an error text, and an
    // empty one means success.
    if (std::string error = button->Bind(button->onClickBindings.size() - 1, screen);
        !error.empty())
        Log::Error("[UIOption] " + element.Path() + ": " + error);
}

// Clears all marks and then sets at most one. Btn_Category_OnOff passes -1 to leave an unselected
// button with none.
void SetChecks(Element& checkBox, int difficulty) {
    for (const char* name : kChecks)
        if (Element* c = checkBox.FindChild(name)) c->SetActive(false);
    if (difficulty >= 0 && difficulty < 3)
        if (Element* c = checkBox.FindChild(kChecks[difficulty])) c->SetActive(true);
}

}  // namespace

// An index outside the category list, or a missing controller, gives an empty name, so the label
// is cleared instead of reading past the list.
std::string UIOption::CategoryName(int category, int language) const {
    const WordSearchController* game = WordSearchController::Instance();
    if (!game || category < 0 || category >= static_cast<int>(game->CategoryInfos().size()))
        return {};
    return game->CategoryInfos()[category].Name(language);
}

void UIOption::SetCategoryLabel(Element& button, int category, int language) {
    Element* label = button.FindChild("Text");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return;
    // Japanese has its own font, so the font is chosen anew along with the text each time;
    // changing only one would leave the label in the font of the previous language.
    text->font = LanguageFromIndex(language) == Language::Japanese ? font_jpn : font_other;
    text->SetText(CategoryName(category, language));
}

void UIOption::Initialize() {
    // The screen controller initializes once; a second call must not build a second list.
    if (initialized) return;
    // Set before the work begins, so a call that stops at the error below is not tried again
    // later.
    initialized = true;

    // The difficulty buttons are bound before the template is checked, so they respond even if the
    // category list cannot be built.
    for (size_t i = 0; i < Btn_Level.size(); ++i)
        if (Element* level = Btn_Level[i].Get())
            BindClick(*level, *this, "OnClick_Select_Level", static_cast<int>(i));

    WordSearchController* game = WordSearchController::Instance();
    Element* templ = Btn_Cate.Get();
    Element* box = Btn_Box_Parent.Get();
    if (!game || !templ || !box) {
        Log::Error("[UIOption] The category template or its container is not set.");
        return;
    }
    const LanguageController* texts = LanguageController::TryInstance();
    const int startLanguage = texts ? texts->DeviceLanguage : 0;
    const auto& categories = game->CategoryInfos();
    Btn_Category.clear();
    for (size_t a = 0; a < categories.size(); ++a) {
        Element& button = GetEngine().Instantiate(*templ, box);
        button.SetName("Btn_Cate_" + std::to_string(a));
        button.SetLocalScale({1, 1, 1});
        // A clone takes over the state of its template, which may be kept inactive, so it is
        // switched on explicitly.
        button.SetActive(true);
        if (Element* off = button.FindChild("Icon_off"))
            if (Image* image = off->GetComponent<Image>()) {
                image->sprite = categories[a].categoryIcon;
                image->color = kIconOffTint;
            }
        if (Element* on = button.FindChild("Icon_on"))
            if (Image* image = on->GetComponent<Image>())
                image->sprite = categories[a].categoryIcon;
        SetCategoryLabel(button, static_cast<int>(a), startLanguage);
        BindClick(button, *this, "OnClick_Select_Category", static_cast<int>(a));
        // Pushed once per category and in list order, so a position in Btn_Category is also the
        // category index. The selection and the relabelling depend on that.
        Btn_Category.push_back(button.Ref());
    }
    // The clones do not size their container. Its height is one row per category, so ten
    // categories make it ten times kCategoryRowHeight.
    box->SetSizeDelta(
        {kCategoryBoxWidth, kCategoryRowHeight * static_cast<float>(categories.size())});

    // Difficulty first: it sets the tint and the check count that the category selection then puts
    // on its button. With an empty category list the second call only logs a warning.
    Btn_Level_OnOff(0);
    Btn_Category_OnOff(0);
}

void UIOption::OnClick_Select_Level(int index) {
    EffectSound::PlaySystemSound(UiSound::Difficulty);
    Btn_Level_OnOff(index);
}

// Selects a difficulty without the tap sound, so Initialize can use it as well. An index outside 0
// to 2 is refused before any state changes.
void UIOption::Btn_Level_OnOff(int index) {
    if (index < 0 || index > 2) {
        Log::Warning("[UIOption] Unknown difficulty " + std::to_string(index));
        return;
    }
    Current_Difficulty = index;
    if (WordSearchController* game = WordSearchController::Instance())
        game->SetSelectedDifficulty(index);

    TweenRunner& tweens = Tweens(GetEngine());
    for (const WeakRef<Element>& ref : Btn_Level) {
        Element* level = ref.Get();
        if (!level) continue;
        if (Element* check = level->FindChild("Check")) {
            // Every check is sent towards zero, including that of the selected button, whose
            // shrink is killed again below before it grows. Without the Kill calls two scale
            // tweens would work on the same check.
            tweens.Kill(*check);
            tweens.Scale(*check, 0, kCheckOutSeconds).SetEase(Ease::OutExpo);
        }
        if (Element* dotted = level->FindChild("DottedGroup")) dotted->SetActive(false);
    }
    // The difficulty is valid here, but fewer than three buttons may have been set up.
    if (static_cast<size_t>(index) < Btn_Level.size())
        if (Element* level = Btn_Level[index].Get()) {
            if (Element* check = level->FindChild("Check")) {
                tweens.Kill(*check);
                tweens.Scale(*check, 1, kCheckInSeconds).SetEase(Ease::OutBounce);
            }
            if (Element* dotted = level->FindChild("DottedGroup")) dotted->SetActive(true);
        }

    // Stored before the early returns below, so the tint is right for a category selected later
    // even if none is selected now.
    Current_Category_Color = kDifficultyTints[index];

    if (Current_Category < 0 || static_cast<size_t>(Current_Category) >= Btn_Category.size())
        return;
    Element* current = Btn_Category[Current_Category].Get();
    if (!current) return;
    // The selected category button follows the new difficulty: its background blends to the new
    // tint, while the check marks change at once.
    if (Image* background = current->GetComponent<Image>()) {
        tweens.Kill(*background);
        tweens.Blend(*background, Current_Category_Color, kBlendSeconds);
    }
    if (Element* checkBox = current->FindChild("CheckBox"))
        SetChecks(*checkBox, Current_Difficulty);
}

void UIOption::OnClick_Select_Category(int index) {
    EffectSound::PlaySystemSound(UiSound::Choose);
    // The selection must come before the start, because Onclick_StartGame ignores its index and
    // asks the controller for the selected category.
    Btn_Category_OnOff(index);
    Onclick_StartGame(index);
}

void UIOption::Btn_Category_OnOff(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Btn_Category.size()) {
        Log::Warning("[UIOption] Unknown category " + std::to_string(index));
        return;
    }
    Current_Category = index;
    if (WordSearchController* game = WordSearchController::Instance())
        game->SelectedCategorys(index);

    TweenRunner& tweens = Tweens(GetEngine());
    // Goes over all buttons rather than just the old and the new one, so the result does not
    // depend on what was selected before. Exactly the button at `index` gets the tint, the lit
    // icon and the check marks.
    for (size_t i = 0; i < Btn_Category.size(); ++i) {
        Element* button = Btn_Category[i].Get();
        if (!button) continue;
        const bool selected = static_cast<int>(i) == index;
        if (Image* background = button->GetComponent<Image>()) {
            tweens.Kill(*background);  // a blend still running would undo this
            background->color = selected ? Current_Category_Color : kCategoryOffBackground;
        }
        Element* checkBox = button->FindChild("CheckBox");
        if (checkBox) SetChecks(*checkBox, selected ? Current_Difficulty : -1);
        if (Element* on = button->FindChild("Icon_on")) on->SetActive(selected);
        if (Element* off = button->FindChild("Icon_off")) off->SetActive(!selected);
        if (Element* label = button->FindChild("Text"))
            if (Text* text = label->GetComponent<Text>())
                text->color = selected ? Category_On : Category_Off;
        if (checkBox) {
            // Kill comes first because a quick second choice can find the box still growing or
            // shrinking.
            tweens.Kill(*checkBox);
            if (selected)
                tweens.Scale(*checkBox, 1, kCheckInSeconds).SetEase(Ease::OutBounce);
            else
                tweens.Scale(*checkBox, 0, kCheckOutSeconds).SetEase(Ease::OutExpo);
        }
    }
}

void UIOption::Onclick_StartGame(int /*index*/) {
    WordSearchController* game = WordSearchController::Instance();
    if (!game) return;
    // Checked before the screen moves, so without a category the player stays here. Otherwise the
    // game screen is opened first, then the play is counted and the board started.
    const CategoryInfo* category = game->SelectedCategory();
    if (!category) {
        Log::Error("[UIOption] No category is selected; no game is started.");
        return;
    }
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->MoveScreen(Screen::Option, Screen::Game);
    game->GamePlayCounter();
    game->StartCategory(*category);
}

// Changes only font and text of the labels; selection, icons and colours stay. The position in the
// list serves as the category index.
void UIOption::Btn_Languege_Changer(int index) {
    for (size_t i = 0; i < Btn_Category.size(); ++i)
        if (Element* button = Btn_Category[i].Get())
            SetCategoryLabel(*button, static_cast<int>(i), index);
}

void UIOption::Onclick_BackMain() {
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->MoveScreen(Screen::Option, Screen::Main);
}

void UIOption::Onclick_Setting_Open() {
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->PopupOpen(Popup::Settings);
}

void UIOption::Fields(Archive& ar) {
    UIScreen::Fields(ar);
    Field(ar, "Btn_Level", Btn_Level);
    Field(ar, "Category_On", Category_On);
    Field(ar, "Category_Off", Category_Off);
    Field(ar, "Btn_Cate", Btn_Cate);
    Field(ar, "Btn_Box_Parent", Btn_Box_Parent);
    Field(ar, "font_other", font_other);
    Field(ar, "font_jpn", font_jpn);
}

// "OnClick_Select_Level" and "OnClick_Select_Category" must match the names Initialize gives to
// BindClick, since the buttons reach these methods by name.
void UIOption::Handlers(HandlerList& h) {
    h.Add("OnClick_Select_Level", [this](int i) { OnClick_Select_Level(i); });
    h.Add("OnClick_Select_Category", [this](int i) { OnClick_Select_Category(i); });
    h.Add("Onclick_StartGame", [this](int i) { Onclick_StartGame(i); });
    h.Add("Onclick_BackMain", [this] { Onclick_BackMain(); });
    h.Add("Onclick_Setting_Open", [this] { Onclick_Setting_Open(); });
}

}  // namespace lexora
