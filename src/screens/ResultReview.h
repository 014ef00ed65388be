// What the result popups add once a board is over. A Challenge or Quiz board that ran out of
// time lists the words that were not found (in the Quiz with their questions) and the board
// behind shows them with the missed bar, so the player learns the answers. A Classic clear shows
// the time it took and says so when it beat the best time of its difficulty, and offers the same
// difficulty and category again at once.
//
// It sits on the popups' root, which is always active, so it hears every board from the start:
// the best time is read when a board comes into play, before that board's own time joins it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Element;
class Text;
class WordSearchController;

class ResultReview final : public Component {
  public:
    static constexpr std::string_view kTypeName = "ResultReview";

    // --- Authored -------------------------------------------------------------------------
    WeakRef<Text> classicTime;  // "Time 1:23"
    WeakRef<Text> classicBest;  // "New best time!" or "Best 1:05"
    WeakRef<Element> sameAgainButton;
    WeakRef<Text> sameAgainLabel;
    WeakRef<Text> challengeMissedTitle;
    WeakRef<Text> challengeMissedList;
    WeakRef<Text> quizMissedTitle;
    WeakRef<Text> quizMissedList;
    std::string font = "regular";
    std::string font_JPN = "japanese";

    void Start() override;
    void Fields(Archive& ar) override;

  private:
    void OnBoardState();
    void ShowMissed(WordSearchController& game, bool quiz);
    void ShowClassicClear(const WordSearchController& game);
    void SetLabel(const WeakRef<Text>& label, const std::string& text, int language) const;

    // The best time of the board's difficulty as it stood when the board came into play.
    std::optional<double> bestBefore;
    Subscription boardStateChanged;
};

}  // namespace lexora
