// The preference file reader: damaged text is refused, and whatever it accepts writes back and
// reads back to the same values (the seal may be written more loosely than we write it).
#include "FuzzInput.h"
#include "platform/engine/io/PreferenceStore.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    std::map<std::string, int32_t, std::less<>> values;
    const std::string_view text = fuzz::AsText(data, size);
    if (!PreferenceStore::Parse(text, values)) return 0;
    const std::string again = PreferenceStore::Serialize(values);
    std::map<std::string, int32_t, std::less<>> reread;
    fuzz::Require(PreferenceStore::Parse(again, reread) && reread == values,
                  "a written file reads back");
    return 0;
}
