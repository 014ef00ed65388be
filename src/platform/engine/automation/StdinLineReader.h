// Reads standard input line by line on a thread of its own, so a windowed app can take automation
// commands without stalling its frames. The thread only reads and queues; the main thread polls.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/automation/CommandLineReader.h"

namespace lexora {

class StdinLineReader {
  public:
    StdinLineReader();
    // The next line read, if one is waiting (a line over the cap comes as too long).
    std::optional<CommandLine> Poll();
    // Input has ended and every line has been polled.
    bool Finished();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared;  // outlives this object: the reader may still be blocked
};

}  // namespace lexora
