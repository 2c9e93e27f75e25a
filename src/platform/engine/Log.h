#pragma once
// The engine log: leveled entries delivered to sinks. Tests attach a capture sink and read it;
// the app attaches a console sink. Nothing is printed unless a sink is attached.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static void RemoveAllSinks();

    static const char* LevelName(LogLevel level);
};

// A sink that keeps every entry while it lives: the tests' window on the log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // True when some entry's text contains the fragment.
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    // Every entry's text joined with newlines, for "this must never appear" checks.
    std::string AllText() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    Log::SinkId id_;
};

}  // namespace platform
