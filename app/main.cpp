// The desktop entry point: parses the command line and runs the app.
#include <iostream>

#include "AppOptions.h"
#include "DesktopApp.h"

int main(int argc, char** argv) {
    lexora::AppOptions options;
    std::string error;
    if (!lexora::AppOptions::Parse(argc, argv, options, &error)) {
        std::cerr << "lexora: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << lexora::AppOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "lexora " LEXORA_VERSION "\n";
        return 0;
    }
    return lexora::DesktopApp::Run(options);
}
