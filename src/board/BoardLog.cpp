/*
 * Passes each board message unchanged to the engine's Log, warnings and errors separately.
 */
#include "board/BoardLog.h"

#include "platform/engine/Log.h"

namespace lexora {

void BoardLog::Warning(std::string_view text) {
    Log::Warning(text);
}

void BoardLog::Error(std::string_view text) {
    Log::Error(text);
}

}  // namespace lexora
