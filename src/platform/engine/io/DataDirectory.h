// Where every file the game writes lives: the --data-dir flag, else LEXORA_DATA_DIR, else the
// user's data folder ($XDG_DATA_HOME/lexora or ~/.local/share/lexora, where ~ is $HOME or, when
// that is unset, the account's home folder), else ./lexora-data (with a warning).
#pragma once

#include <filesystem>
#include <string>

namespace lexora {

class DataDirectory {
  public:
    // Resolves and creates the folder. `flagValue` is the --data-dir argument, empty when absent.
    static std::filesystem::path Resolve(const std::string& flagValue);
    // The folder Resolve would take, without creating it; empty when there is no home at all.
    static std::filesystem::path Choose(const std::string& flagValue);
};

}  // namespace lexora
