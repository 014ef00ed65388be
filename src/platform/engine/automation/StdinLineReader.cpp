/*
 * A detached thread fills a queue that the owner drains without waiting for input. Both hold the
 * shared block, whose one lock guards the queue and the end flag.
 */
#include "platform/engine/automation/StdinLineReader.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace lexora {

struct StdinLineReader::Shared {
    std::mutex lock;
    std::deque<CommandLine> lines;
    bool ended = false;
};

StdinLineReader::StdinLineReader() : shared(std::make_shared<Shared>()) {
    // Detached: a read blocked on a terminal cannot be interrupted, and the process may end first.
    std::thread([s = shared] {
        CommandLineReader reader(std::cin);
        // Next blocks before the lock is taken, so Poll never waits on the terminal.
        while (auto line = reader.Next()) {
            std::lock_guard<std::mutex> g(s->lock);
            s->lines.push_back(std::move(*line));
        }
        std::lock_guard<std::mutex> g(s->lock);
        // Set after the last push: ended with an empty queue means nothing more comes.
        s->ended = true;
    }).detach();
}

std::optional<CommandLine> StdinLineReader::Poll() {
    std::lock_guard<std::mutex> g(shared->lock);
    if (shared->lines.empty()) return std::nullopt;
    CommandLine line = std::move(shared->lines.front());
    shared->lines.pop_front();
    return line;
}

bool StdinLineReader::Finished() {
    std::lock_guard<std::mutex> g(shared->lock);
    return shared->ended && shared->lines.empty();
}

}  // namespace lexora
