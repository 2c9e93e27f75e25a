/*
 * Sends each log line to every registered sink and provides a capture object that records lines
 * for later queries. The level methods all go through Write, which copies the sink list under a
 * shared mutex and calls the sinks after releasing it. LogCapture registers itself as such a sink
 * and guards its entries with a mutex of its own.
 */
#include "platform/engine/Log.h"

#include <map>

namespace platform {
namespace {

struct Sinks {
    std::mutex mutex;
    std::map<Log::SinkId, Log::Sink> sinks;
    Log::SinkId next = 1;
};

// Created on first use, so logging works even from the constructors of other static objects.
Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // The sinks run from a copy with the mutex released. Under the lock, a sink that logs or adds
    // or removes a sink would block on the mutex its own thread holds.
    std::vector<Sink> targets;
    {
        std::lock_guard<std::mutex> lock(sinks().mutex);
        for (auto& [id, sink] : sinks().sinks) targets.push_back(sink);
    }
    LogEntry entry{level, std::string(text)};
    for (auto& sink : targets) sink(entry);
}

Log::SinkId Log::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinks().mutex);
    SinkId id = sinks().next++;
    sinks().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    std::lock_guard<std::mutex> lock(sinks().mutex);
    // An unknown id is ignored, so a LogCapture can still be destroyed after RemoveAllSinks.
    sinks().sinks.erase(id);
}

void Log::RemoveAllSinks() {
    std::lock_guard<std::mutex> lock(sinks().mutex);
    // The id counter is not reset, so an id from before the clear cannot match a sink added later.
    sinks().sinks.clear();
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // unregisters it.
    id_ = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts entries, not occurrences: a text holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

std::string LogCapture::AllText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    // Each text ends with a newline, the last one included, so "a" and "b" give two full lines.
    // Levels are left out.
    for (auto& e : entries_) {
        all += e.text;
        all += '\n';
    }
    return all;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

}  // namespace platform
