#include "screens/LanguageController.h"

#include "content/Language.h"
#include "game/GameNumbers.h"
#include "game/SystemLanguage.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {

namespace {

// What "Language" holds before the game has ever stored one.
constexpr int kNoStoredLanguage = 100;

const std::vector<std::string>& NoSlot() {
    static const std::vector<std::string> empty;
    return empty;
}

}  // namespace

void LanguageController::Awake() {
    SingletonComponent::Awake();

    // Only read here: the game controller is the one that stores the language.
    PreferenceStore* prefs = GetEngine().Prefs();
    const int stored =
        prefs ? prefs->GetInt(PrefKey::Language, kNoStoredLanguage) : kNoStoredLanguage;
    DeviceLanguage = stored == kNoStoredLanguage
                         ? SystemLanguageIndex()
                         : (prefs ? prefs->GetInt(PrefKey::Language, 0) : 0);
    if (DeviceLanguage < 0 || DeviceLanguage > 2) {
        Log::Warning("[LanguageController] Stored language " + std::to_string(DeviceLanguage) +
                     " is unknown; using English.");
        DeviceLanguage = 0;
    }

    const auto& table = UITextTable();
    for (size_t row = 0; row < table.size(); ++row) {
        slots[row].clear();
        for (std::string_view text : table[row].text) slots[row].emplace_back(text);
    }

    text_objs.clear();
    font_weight.clear();
    for (size_t row = 0; row < table.size(); ++row) {
        if (table[row].label.empty()) continue;
        text_objs.push_back(labels[row]);
        if (Text* label = labels[row].Get()) {
            font_weight.push_back(label->fontStyle);
        } else {
            font_weight.push_back(FontStyle::Normal);
            Log::Error("[LanguageController] No label is set for " + std::string(table[row].label));
        }
    }

    Change_Language_UI(DeviceLanguage);
}

void LanguageController::Change_Language_UI(int index) {
    if (index < 0 || index > 2) {
        Log::Warning("[LanguageController] Unknown language " + std::to_string(index));
        return;
    }
    const auto& table = UITextTable();
    for (size_t row = 0; row < table.size(); ++row) {
        if (Text* label = labels[row].Get()) label->SetText(slots[row][index]);
    }
    // Japanese glyphs have no bold or italic cut we want; the other languages get back the
    // style each label was authored with.
    for (size_t i = 0; i < text_objs.size(); ++i) {
        Text* label = text_objs[i].Get();
        if (!label) continue;
        if (LanguageFromIndex(index) == Language::Japanese) {
            label->fontStyle = FontStyle::Normal;
            label->font = font_jpn;
        } else {
            label->fontStyle = font_weight[i];
            label->font = font_other;
        }
    }
}

int LanguageController::CurrentLanguage() const {
    if (const WordSearchController* game = WordSearchController::TryInstance())
        return game->Language();
    return DeviceLanguage;
}

std::string LanguageController::SlotText(std::string_view slotName, int language) const {
    const std::vector<std::string>& slot = Slot(slotName);
    if (slot.empty()) return {};
    if (language < 0 || static_cast<size_t>(language) >= slot.size()) language = 0;
    return slot[language];
}

std::string LanguageController::ModeNameEasy() const {
    return SlotText("Text_UIScreenOption_Easy", CurrentLanguage());
}
std::string LanguageController::ModeNameNormal() const {
    return SlotText("Text_UIScreenOption_Normal", CurrentLanguage());
}
std::string LanguageController::ModeNameHard() const {
    return SlotText("Text_UIScreenOption_Hard", CurrentLanguage());
}
std::string LanguageController::ModeNameTutorial() const {
    return SlotText("Text_UIScreenOption_Tutorial", CurrentLanguage());
}

const std::vector<std::string>& LanguageController::Slot(std::string_view slotName) const {
    const auto& table = UITextTable();
    for (size_t row = 0; row < table.size(); ++row)
        if (table[row].slot == slotName) return slots[row].empty() ? NoSlot() : slots[row];
    return NoSlot();
}

Text* LanguageController::Label(std::string_view labelName) const {
    const auto& table = UITextTable();
    for (size_t row = 0; row < table.size(); ++row)
        if (!table[row].label.empty() && table[row].label == labelName) return labels[row].Get();
    return nullptr;
}

void LanguageController::Fields(Archive& ar) {
    Field(ar, "font_other", font_other);
    Field(ar, "font_jpn", font_jpn);
    const auto& table = UITextTable();
    for (size_t row = 0; row < table.size(); ++row)
        if (!table[row].label.empty()) Field(ar, table[row].label, labels[row]);
}

}  // namespace lexora
