/*
 * Picks the one folder for the game's data and makes sure it exists. Choose walks the candidates
 * in order and touches no folder; Resolve calls it, adds the last fallback and creates the result.
 */
#include "platform/engine/io/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// The account's home folder from the password database: a game started with no HOME (from a
// service, cron or `env -i`) still keeps the player's data where the player's other runs do.
std::filesystem::path AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return of 0 with found left null, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir)
        return {};
    std::error_code ec;
    const std::filesystem::path home = found->pw_dir;
    return std::filesystem::is_directory(home, ec) ? home : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataDirectory::Choose(const std::string& flagValue) {
    if (!flagValue.empty()) return flagValue;
    // An empty variable counts as unset, here and for the two below.
    if (const char* env = std::getenv("LEXORA_DATA_DIR"); env && *env) return env;
    // This is a base folder shared by many programs, hence the added lexora; the flag and
    // LEXORA_DATA_DIR are taken as they stand.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lexora";
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env && *env)
        home = env;
    else
        home = AccountHome();
    if (!home.empty()) return home / ".local" / "share" / "lexora";
    return {};
}

std::filesystem::path DataDirectory::Resolve(const std::string& flagValue) {
    std::filesystem::path dir = Choose(flagValue);
    if (dir.empty()) {
        // Made absolute so that a later change of working directory does not move the data.
        dir = std::filesystem::absolute("lexora-data");
        Log::Warning(
            "[DataDirectory] No home folder (HOME is not set and the account has none); "
            "keeping the game's data in " +
            dir.string());
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The path is returned even so; later writes then report their own failures.
    if (ec) Log::Error("[DataDirectory] Cannot create " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace lexora
