// The hint button of the Classic word list: each press lights the first letter of one word not
// yet found (a ring pulses on its cell for two seconds, and the word's entry in the list takes
// the hint colour). Three per board; the count stands on the button, which greys out at zero.
// Only Classic boards have it: the Challenge, Quiz and Tutorial hints are the word list's own.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/Position.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Image;
class Text;
class WordSearchController;

class ClassicHints final : public Component {
  public:
    static constexpr std::string_view kTypeName = "ClassicHints";

    static constexpr int kHintsPerBoard = 3;
    // How long a lit cell pulses, and one beat of it.
    static constexpr float kPulseSeconds = 2.0f;
    static constexpr float kBeatSeconds = 0.5f;

    // --- Authored -------------------------------------------------------------------------
    WeakRef<Text> counter;  // the hints left, on the button
    WeakRef<Image> face;    // the button's image, greyed once the hints are spent
    Color faceColor{0.914f, 0.769f, 0.416f, 1};
    Color spentFaceColor{0.72f, 0.72f, 0.72f, 1};
    Color hintedWordColor{1, 0.820f, 0.400f, 1};  // the entry of a hinted word

    // Hints left on this Classic board; null when the board in play is not a Classic one.
    std::optional<int> HintsLeft() const;
    // The first-letter cells lit on this board, in the order they were lit.
    const std::vector<Position>& Hinted() const { return hinted; }

    // The button: lights the next unfound word's first letter; nothing once the hints are spent,
    // outside Classic, or when every word is found.
    void OnClick_ClassicHint();

    void Start() override;
    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;

  private:
    void OnBoardState();
    bool ClassicBoardInPlay(const WordSearchController& game) const;
    void Show();
    void Pulse(Element& marker);

    int left = kHintsPerBoard;
    std::vector<Position> hinted;
    Subscription boardStateChanged;
};

}  // namespace lexora
