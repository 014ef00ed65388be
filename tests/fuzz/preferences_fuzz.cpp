// The preference file reader: damaged text is refused, and whatever it accepts writes back and
// reads back to the same values (the seal may be written more loosely than we write it). What is
// salvaged from any text, under rules or none, is within the rules and writes back the same.
#include "FuzzInput.h"
#include "game/GamePreferences.h"
#include "platform/engine/io/PreferenceStore.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    using Values = PreferenceStore::ValueMap;
    const std::string_view text = fuzz::AsText(data, size);
    const std::vector<PreferenceRule>& rules = GamePreferences::Rules();
    for (const auto* r : {&rules, static_cast<const std::vector<PreferenceRule>*>(nullptr)}) {
        const Values salvaged =
            PreferenceStore::Salvage(text, r ? *r : std::vector<PreferenceRule>{});
        fuzz::Require(!r || salvaged.size() <= r->size(), "only known keys are salvaged");
        if (r)
            fuzz::Require(PreferenceStore::Sanitize(salvaged, *r) == salvaged,
                          "salvage is in range");
        Values reread;
        fuzz::Require(PreferenceStore::Parse(PreferenceStore::Serialize(salvaged), reread) &&
                          reread == salvaged,
                      "a salvaged file reads back");
    }
    Values values;
    if (!PreferenceStore::Parse(text, values)) return 0;
    const std::string again = PreferenceStore::Serialize(values);
    Values reread;
    fuzz::Require(PreferenceStore::Parse(again, reread) && reread == values,
                  "a written file reads back");
    return 0;
}
