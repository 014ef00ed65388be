#include "platform/engine/io/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/core/Log.h"

namespace lexora {

std::filesystem::path DataDirectory::Resolve(const std::string& flagValue) {
    std::filesystem::path dir;
    if (!flagValue.empty()) {
        dir = flagValue;
    } else if (const char* env = std::getenv("LEXORA_DATA_DIR"); env && *env) {
        dir = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = std::filesystem::path(xdg) / "lexora";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "lexora";
    } else {
        dir = "lexora-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("[DataDirectory] Cannot create " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace lexora
