/*
 * Hands each log message to the registered sinks in the order they were added, as long as the
 * global switch is on. Log::Write is the one path to the sinks; the console sink strips colour
 * markup before printing, while the capture sink stores the message as it came. The sink list and
 * the switch are shared by the whole process, and the list holds borrowed pointers, so a sink must
 * be removed before it is destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {
// Built on first use, so a sink can be added even while another file's globals are still being
// initialised.
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
bool g_enabled = true;
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

// Adding the same sink again does nothing, so it gets each message once and a single RemoveSink is
// enough.
void Log::AddSink(LogSink* sink) {
    auto& s = Sinks();
    if (std::find(s.begin(), s.end(), sink) == s.end()) s.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::IsEnabled() { return g_enabled; }

void Log::Write(LogLevel level, std::string_view message) {
    if (!g_enabled) return;
    for (LogSink* sink : Sinks()) sink->Write(level, message);
}

// "<color=red>Hi</color> <b>" becomes "Hi <b>": both colour tags are skipped up to their '>', and
// other tags are kept.
std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                auto tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("color=", 0) == 0 || tag == "/color") {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Ordinary characters land here, and so does a '<' that has no closing '>' or starts
        // another tag.
        out.push_back(text[i++]);
    }
    return out;
}

void ConsoleLogSink::Write(LogLevel level, std::string_view message) {
    std::string plain = StripRichText(message);
    std::fprintf(stderr, "[%s] %s\n", ToString(level), plain.c_str());
}

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
    // Capacity 0 means no limit. With 100, the 101st message first drops 25, leaving 76 after the
    // push; with 3, the quarter rounds to 0, so one is dropped instead.
    if (_capacity > 0 && _entries.size() >= _capacity) {
        // Drop the oldest quarter at once, so a long run pays the move rarely.
        const size_t n = std::max<size_t>(1, _capacity / 4);
        _entries.erase(_entries.begin(), _entries.begin() + std::ptrdiff_t(n));
        _dropped += n;
    }
    _entries.push_back({level, std::string(message)});
}

// The swap hands the stored messages over without copying them and leaves the sink empty for
// further capture.
std::vector<LogEntry> CaptureLogSink::Take() {
    std::vector<LogEntry> out;
    out.swap(_entries);
    _dropped = 0;
    return out;
}

bool CaptureLogSink::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.Message.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.Level == level && e.Message.find(text) != std::string::npos;
    });
}

}  // namespace Engine
