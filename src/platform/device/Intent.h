// A request to the phone to have some app act: here only "send this text".
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lexora {

// Holds an action, a type and text extras as plain values; the extras keep the order in which
// their keys were first put.
class Intent {
  public:
    static constexpr const char* ACTION_SEND = "action.SEND";
    static constexpr const char* EXTRA_SUBJECT = "extra.SUBJECT";
    static constexpr const char* EXTRA_TITLE = "extra.TITLE";
    static constexpr const char* EXTRA_TEXT = "extra.TEXT";

    void setAction(std::string value) { action = std::move(value); }
    void setType(std::string value) { type = std::move(value); }
    // Keeps one entry per key: putting "a" and then "b" under EXTRA_TEXT leaves a single entry
    // holding "b", in its first position.
    void putExtra(std::string key, std::string value) {
        for (auto& [k, v] : extras)
            if (k == key) {
                v = std::move(value);
                return;
            }
        extras.emplace_back(std::move(key), std::move(value));
    }
    // Empty when absent.
    std::string GetExtra(const std::string& key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return v;
        // A key stored with empty text gives the same result as an absent one.
        return {};
    }

    std::string action;
    std::string type;
    std::vector<std::pair<std::string, std::string>> extras;
};

}  // namespace lexora
