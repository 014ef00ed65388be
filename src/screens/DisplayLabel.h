// A label of the game's own display texts (the Display popup and its entry in the settings popup).
#pragma once

#include <string_view>

#include "content/DisplayText.h"
#include "platform/engine/core/Component.h"

namespace lexora {

class Text;

// Shows its text in the game language (in the Japanese
// font in Japanese, as every label is) whenever it comes on show.
class DisplayLabel final : public Component {
  public:
    static constexpr std::string_view kTypeName = "DisplayLabel";
    DisplayTextId textId = DisplayTextId::Entry;

    // `label` shows `id` in the game language, with the language's font.
    static void Show(Text& label, DisplayTextId id);

    void OnEnable() override;
    void Fields(Archive& ar) override { Field(ar, "text", textId); }
};

}  // namespace lexora
