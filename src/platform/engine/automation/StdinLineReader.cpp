#include "platform/engine/automation/StdinLineReader.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace lexora {

struct StdinLineReader::Shared {
    std::mutex lock;
    std::deque<std::string> lines;
    bool ended = false;
};

StdinLineReader::StdinLineReader() : shared(std::make_shared<Shared>()) {
    // Detached: a read blocked on a terminal cannot be interrupted, and the process may end first.
    std::thread([s = shared] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard<std::mutex> g(s->lock);
            s->lines.push_back(line);
        }
        std::lock_guard<std::mutex> g(s->lock);
        s->ended = true;
    }).detach();
}

std::optional<std::string> StdinLineReader::Poll() {
    std::lock_guard<std::mutex> g(shared->lock);
    if (shared->lines.empty()) return std::nullopt;
    std::string line = std::move(shared->lines.front());
    shared->lines.pop_front();
    return line;
}

bool StdinLineReader::Finished() {
    std::lock_guard<std::mutex> g(shared->lock);
    return shared->ended && shared->lines.empty();
}

}  // namespace lexora
