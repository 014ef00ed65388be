#include "screens/DisplayLabel.h"

#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/ui/Text.h"
#include "screens/LanguageController.h"

namespace lexora {
namespace {

Language GameLanguage() {
    const WordSearchController* game = WordSearchController::TryInstance();
    return LanguageFromIndex(game ? game->Language() : 0).value_or(Language::English);
}

}  // namespace

void DisplayLabel::Show(Text& label, DisplayTextId id) {
    const Language l = GameLanguage();
    label.text = std::string(DisplayText(id, l));
    // As the fixed labels are drawn: the Japanese cut, without bold, in Japanese.
    const LanguageController* languages = LanguageController::TryInstance();
    if (l == Language::Japanese) {
        label.font = languages ? languages->font_jpn : "japanese";
        label.fontStyle = FontStyle::Normal;
    } else {
        label.font = languages ? languages->font_other : "regular";
        label.fontStyle = FontStyle::Bold;
    }
}

void DisplayLabel::OnEnable() {
    if (Text* t = GetElement().GetComponent<Text>()) Show(*t, textId);
}

}  // namespace lexora
