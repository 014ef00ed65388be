// The desktop app's command line.
#pragma once

#include <string>

#include "platform/device/desktop/DesktopDevices.h"

namespace lexora {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool automation = false;
    std::string dataDir;  // empty: LEXORA_DATA_DIR, else the user's data folder
    std::string assets;   // empty: beside the binary, else the checkout's (AssetDirectory)
    std::string scene = "lexora";
    int width = 540;  // window points, or frame pixels when headless
    int height = 960;
    bool sizeGiven = false;  // --width or --height: the window's remembered size is not used
    int frames = 60;         // headless without automation: frames to run before ending
    std::string shot;        // headless without automation: PNG saved after the last frame
    DeviceOptions device;    // --network, --ad-fill, --platform

    // False with `error` set for an unknown flag or a bad value.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string* error);
    static std::string Usage();
};

}  // namespace lexora
