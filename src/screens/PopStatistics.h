// The statistics (popup 13): games started and completed per mode and for the Daily, best and
// average times per Classic difficulty and for the Daily, words found, the best Challenge and
// Quiz levels (from their preferences) and the daily streaks. The table is made when the popup is
// created, under "InBox/Table", and filled each time it opens.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"

namespace lexora {

class Text;

class PopStatistics final : public Component {
  public:
    static constexpr std::string_view kTypeName = "PopStatistics";

    // The main screen's round button.
    void OnClick_Open();
    void OnClick_Close();

    void Awake() override;
    void OnEnable() override;
    void Handlers(HandlerList& h) override;

  private:
    void Build();
    void Refresh();

    // Row labels, column heads and cells, in the order Refresh fills them.
    std::vector<WeakRef<Text>> labels;
    std::array<std::array<WeakRef<Text>, 4>, 2> games;  // started, completed x mode
    std::array<std::array<WeakRef<Text>, 4>, 2> times;  // best, average x difficulty
    std::array<WeakRef<Text>, 5> tileValues;
    WeakRef<Text> title, closeLabel;
};

}  // namespace lexora
