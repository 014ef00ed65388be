/*
 * Reads argv from left to right into an AppOptions and stops with a message at the first argument
 * it cannot accept. Parse compares each argument with the app's own flags, passes numbers through
 * ParseInt and offers whatever is left to DeviceOptions::ParseFlag; the usage text likewise ends
 * with the part DeviceOptions supplies. Values go straight into the caller's struct, so after a
 * failure it still holds what the earlier flags set.
 */
#include "AppOptions.h"

#include <charconv>
#include <string_view>

namespace lexora {
namespace {

// The whole string has to be the number: from_chars skips no leading space and takes no plus sign,
// and for "12px" it stops at the p, short of the end. `out` is written only on success, so a bad
// value leaves what was there before.
bool ParseInt(std::string_view s, int lo, int hi, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

std::string AppOptions::Usage() {
    return "Usage: lexora [options]\n"
           "\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --headless         run with no window: software drawing into an off-screen frame,\n"
           "                     silent sound\n"
           "  --automation       read commands from standard input, one per line, and answer\n"
           "                     each on standard output (see README.md)\n"
           "  --data-dir DIR     where saved settings live (default: $LEXORA_DATA_DIR, else\n"
           "                     $XDG_DATA_HOME/lexora or ~/.local/share/lexora)\n"
           "  --assets DIR       where the game's files are (default: ../share/lexora beside\n"
           "                     the binary, else the assets folder of the checkout it was\n"
           "                     built from)\n"
           "  --scene NAME       the scene to load: scene/NAME.json of the game's files (default:\n"
           "                     lexora; demo is the engine's demo scene)\n"
           "  --width W          window width in points, or frame width when headless\n"
           "                     (default: 540)\n"
           "  --height H         window height in points, or frame height when headless\n"
           "                     (default: 960)\n"
           "  --frames N         headless without --automation: frames to run before ending\n"
           "                     (default: 60)\n"
           "  --shot FILE.png    headless without --automation: save the last frame\n" +
           DeviceOptions::Usage();
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moving i here keeps the loop from reading the value as the next flag. False means the
        // command line ended right after the flag.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--automation") {
            out.automation = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            out.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            out.assets = v;
        } else if (a == "--scene") {
            // The name becomes one part of the path scene/NAME.json, so a slash, which would lead
            // into another folder, is refused.
            if (!value(v) || v.empty() || v.find('/') != std::string_view::npos)
                return fail(
                    "--scene needs a scene name (a file of the game's scene folder, without "
                    ".json)");
            out.scene = v;
        } else if (a == "--width") {
            if (!value(v) || !ParseInt(v, 64, 8192, out.width))
                return fail("--width needs a whole number from 64 to 8192");
            // Either size flag alone sets this, and the other side keeps its default: --width 800
            // by itself gives 800 by 960.
            out.sizeGiven = true;
        } else if (a == "--height") {
            if (!value(v) || !ParseInt(v, 64, 8192, out.height))
                return fail("--height needs a whole number from 64 to 8192");
            out.sizeGiven = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseInt(v, 0, 1000000, out.frames))
                return fail("--frames needs a whole number from 0 to 1000000");
        } else if (a == "--shot") {
            // The length test refuses a bare ".png", and the ending has to be in lower case.
            if (!value(v) || v.size() <= 4 || v.substr(v.size() - 4) != ".png")
                return fail("--shot needs a file name ending in .png");
            out.shot = v;
        } else {
            // The next argument is only looked at here; i moves past it once ParseFlag has
            // accepted the pair. False from ParseFlag is reported as an unknown option, true with
            // a message as a bad value.
            const std::string_view next = i + 1 < argc ? std::string_view(argv[i + 1]) : "";
            std::string why;
            if (!DeviceOptions::ParseFlag(a, next, out.device, &why))
                return fail("unknown option " + std::string(a) + " (see --help)");
            if (!why.empty()) return fail(why);
            ++i;
        }
    }
    return true;
}

}  // namespace lexora
