/*
 * Sends log lines to one process-wide sink, or to stderr while none is set. A single mutex guards
 * both writing and swapping the sink, so lines from several threads don't interleave. LogCapture
 * installs its own sink, collects lines in a separately locked State and puts the previous sink
 * back when destroyed.
 */
#include "platform/engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace lexora {
namespace {

// Built on first use, so logging works even during static initialisation.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    LogLine line{level, std::string(text)};
    if (CurrentSink()) {
        // Runs with the log mutex held, so a sink must not log or call SetSink itself: the mutex
        // is not recursive.
        CurrentSink()(line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    }
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    std::swap(CurrentSink(), sink);
    return sink;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state(new State) {
    State* s = state;
    previous = Log::SetSink([s](const LogLine& line) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back(line);
    });
}

// The sink goes first: SetSink waits for a line being written, and after it nothing reaches the
// state, which can then be deleted. Nested captures must end in reverse order.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous));
    delete state;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state->mutex);
    return state->lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& l : Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Matches the whole text, not a part of it.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& l : Lines())
        if (l.level == level && l.text == text) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    return Texts(level).size();
}

void LogCapture::Clear() {
    std::lock_guard lock(state->mutex);
    state->lines.clear();
}

}  // namespace lexora
