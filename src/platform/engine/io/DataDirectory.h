// Where every file the game writes lives: the --data-dir flag, else LEXORA_DATA_DIR, else the
// user's data folder ($XDG_DATA_HOME/lexora or ~/.local/share/lexora).
#pragma once

#include <filesystem>
#include <string>

namespace lexora {

class DataDirectory {
  public:
    // Resolves and creates the folder. `flagValue` is the --data-dir argument, empty when absent.
    static std::filesystem::path Resolve(const std::string& flagValue);
};

}  // namespace lexora
