// The progress file reader: any text gives a record (never a crash), and whatever it reads writes
// back and reads back to the same record, with nothing dropped the second time.
#include "FuzzInput.h"
#include "game/ProgressStore.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const ProgressStore::Parsed first = ProgressStore::Parse(fuzz::AsText(data, size));
    const ProgressStore::Parsed again =
        ProgressStore::Parse(ProgressStore::Serialize(first.progress, first.unknown));
    fuzz::Require(!again.unreadable && again.dropped.empty(), "a written record reads cleanly");
    fuzz::Require(again.progress == first.progress, "a written record reads back");
    return 0;
}
