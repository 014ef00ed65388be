// The `progress` section of the automation `state`: the daily board's day and streaks, the resume
// record, the statistics and the achievements, read from the progress store.
#pragma once

#include <nlohmann/json.hpp>

namespace lexora {

class AutomationSession;
class ProgressStore;
class CalendarDate;

class ProgressState {
  public:
    // `store` must outlive the session's use of the section.
    static void AddTo(AutomationSession& session, const ProgressStore& store);
    static nlohmann::json Build(const ProgressStore& store, const CalendarDate& today);
};

}  // namespace lexora
