// Where the board layer's messages go; kept in one place so the board code names no log backend.
#pragma once

#include <string_view>

namespace lexora {

class BoardLog {
  public:
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace lexora
