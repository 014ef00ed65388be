// One entry of the word list panel: the word (or a Quiz answer's mask) and its check mark.
#pragma once

#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Text;

class WordListItem final : public Component {
  public:
    static constexpr std::string_view kTypeName = "WordListItem";

    WeakRef<Text> wordText;
    // The check mark shown once the word is found; may be absent.
    WeakRef<Element> foundIndicator;

    void Fields(Archive& ar) override;
};

}  // namespace lexora
