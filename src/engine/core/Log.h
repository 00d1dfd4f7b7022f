#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel Level;
    std::string Message;
};

// A sink receives every message that passes the log switch.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes to standard error, with the rich-text colour tags stripped.
class ConsoleLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Keeps the messages; tests and the automation console read them back. With a capacity
// it is a bounded ring: the oldest messages go first, and Dropped() counts them.
class CaptureLogSink final : public LogSink {
public:
    explicit CaptureLogSink(size_t capacity = 0) : _capacity(capacity) {}
    void Write(LogLevel level, std::string_view message) override;
    // Lines dropped since the last Take().
    size_t Dropped() const { return _dropped; }
    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<LogEntry> Take();
    void Clear() { _entries.clear(); }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;

private:
    std::vector<LogEntry> _entries;
    size_t _capacity = 0;
    size_t _dropped = 0;
};

// The game's one logger. Sinks are borrowed; whoever adds one removes it.
class Log {
public:
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void Write(LogLevel level, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename A, typename... Args>
    static void Info(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        if (IsEnabled()) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }
    template <typename A, typename... Args>
    static void Warning(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        if (IsEnabled()) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }
    template <typename A, typename... Args>
    static void Error(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        if (IsEnabled()) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }
};

// Removes "<color=...>" and "</color>" markup, for plain-text outputs.
std::string StripRichText(std::string_view text);

// Adds a capture sink for the life of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture() { Log::AddSink(&Sink); }
    ~ScopedLogCapture() { Log::RemoveSink(&Sink); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink Sink;
};

}  // namespace Engine
