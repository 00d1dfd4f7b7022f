/*
 * Holds the parts of a variable that do not depend on its value type: the first key, the remote
 * look-up and the text helpers. SyncFromRemote in the typed variable calls FetchRemoteValue and
 * keeps the current value when nothing comes back. The text helpers compare and classify ASCII
 * characters only, whatever the locale.
 */
#include "game/variables/Variable.h"

#include "engine/Runtime.h"
#include "game/variables/ServicesInit.h"
#include "game/variables/VariableErrors.h"

#include <fmt/format.h>

#include <atomic>

namespace Korvel::Variables {

namespace {
// Atomic, so variables built on different threads get different numbers; the first key is "1".
std::atomic<uint64_t> nextInstanceId{1};
}

Variable<void>::Variable() : _persistenceKey(std::to_string(nextInstanceId++)) {}

std::optional<Engine::RemoteConfigValue> Variable<void>::FetchRemoteValue(const std::string& remoteId) const {
    using ::Variables::Source::Utils::ServicesInit;
    // A variable without a runtime is treated as if the services were not up.
    ServicesInit* services = HasRuntime() ? &ServicesInit::Of(GetRuntime()) : nullptr;
    if (!services || !services->IsInitialized) {
        Engine::Log::Info("{}Variable \"{}\" was synced before the remote services were initialised", RemoteConfigTag,
                          Name());
        return std::nullopt;
    }
    Engine::RemoteConfigValue value = services->RemoteConfig().GetValue(remoteId);
    if (value.StringValue.empty()) return std::nullopt;
    return value;
}

void Variable<void>::ThrowNotPersistable(std::string_view typeName) {
    throw NotImplementedError("Please implement this on Variable subsclass to support it's persisting: " +
                              std::string(typeName));
}

namespace {
// The range covers tab, line feed, vertical tab, form feed and carriage return.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
}  // namespace

std::string_view Variable<void>::TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool Variable<void>::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string Variable<void>::QuoteForMessage(std::string_view text) {
    constexpr size_t MaxShown = 64;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < MaxShown; ++i) {
        // Where char is signed, UTF-8 bytes above 0x7f are negative and would count as control
        // bytes below.
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\')
            out += fmt::format("\\x{:02x}", c);
        else
            out.push_back(char(c));
    }
    // A text of 70 bytes shows its first 64, then the closing quote and dots.
    out += text.size() > MaxShown ? "\"..." : "\"";
    return out;
}

}  // namespace Korvel::Variables
