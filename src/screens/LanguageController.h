// Puts every fixed text of the screens and popups into the current language and switches the
// labels to the Japanese font (drawn without bold or italic) when the language is Japanese.
//
// The slots and the label references follow the UI text table (content/UIText.h) row by row:
// each label reference is an authored field named after its label ("PopPause_Title"), and each
// slot holds the row's three strings, English, Korean and Japanese.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/UIText.h"
#include "game/SingletonComponent.h"
#include "platform/engine/ui/Text.h"

namespace lexora {

class LanguageController final : public SingletonComponent<LanguageController> {
  public:
    static constexpr std::string_view kTypeName = "LanguageController";
    static constexpr size_t kLabelCount = kUITextSlotCount - 1;  // the Tutorial slot has no label

    // The language the labels got when the controller was created; never changed afterwards.
    int DeviceLanguage = 0;
    // Logical font names (assets/fonts.json): English and Korean labels, Japanese labels.
    std::string font_other = "regular";
    std::string font_jpn = "japanese";
    // The style each registered label was authored with, parallel to text_objs.
    std::vector<FontStyle> font_weight;
    // The registered labels, in table order (every row but the Tutorial's).
    std::vector<WeakRef<Text>> text_objs;

    // Reads the language (stored, else the system's), fills the slots, registers the labels,
    // captures their styles and labels everything in that language.
    void Awake() override;

    // Relabels every registered label in language `index` (0 English, 1 Korean, 2 Japanese) and
    // sets its font and style for that language.
    void Change_Language_UI(int index);

    // The difficulty names in the game controller's current language.
    std::string ModeNameEasy() const;
    std::string ModeNameNormal() const;
    std::string ModeNameHard() const;
    std::string ModeNameTutorial() const;

    // A slot's three strings by its name ("Text_PopHint_Title"); empty for an unknown name.
    const std::vector<std::string>& Slot(std::string_view slotName) const;
    // The label a table row fills, by the label's name; null when unset or unknown.
    Text* Label(std::string_view labelName) const;

    void Fields(Archive& ar) override;

  private:
    // Element `language` of a slot, English for an index out of range.
    std::string SlotText(std::string_view slotName, int language) const;
    int CurrentLanguage() const;

    // By table row; the Tutorial row's label reference stays empty.
    std::array<WeakRef<Text>, kUITextSlotCount> labels;
    std::array<std::vector<std::string>, kUITextSlotCount> slots;
};

}  // namespace lexora
