// The Daily tile of the main screen: today's date and theme, or the time today's board took, and
// the streak. A tap opens the calendar. It finds its labels by name ("Day" on the calendar icon,
// "Title", "Subtitle", "Streak" beside "Flame", and "Done", the tick of a solved day) and keeps
// them current as the day, the language or the record change.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"

namespace lexora {

class Element;
class Text;

class UIDailyTile final : public Component {
  public:
    static constexpr std::string_view kTypeName = "UIDailyTile";

    void OnClick_Daily();

    void Awake() override;
    void Update(float deltaTime) override;
    void Handlers(HandlerList& h) override;

  private:
    void Refresh();

    WeakRef<Text> day, title, subtitle, streak;
    WeakRef<Element> done, flame;
    std::string shown;  // what the labels were last filled from
};

}  // namespace lexora
