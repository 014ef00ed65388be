// The log: error / warning / info lines. The one process-wide service besides the single-instance
// registry, because the board generator logs from its worker thread with no engine at hand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces where lines go (stderr by default); returns the previous sink. Thread-safe.
    using Sink = std::function<void(const LogLine&)>;
    static Sink SetSink(Sink sink);
};

// Captures every log line for as long as it lives, so tests can compare the system's exact
// messages.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

  private:
    struct State;
    State* state;
    Log::Sink previous;
};

}  // namespace lexora
