#pragma once
#include <functional>
#include <string>

namespace Engine {

class Runtime;

// Opens an http:// or https:// address in the desktop's browser through xdg-open, started
// directly (no shell) and not waited for. Anything else is refused: other schemes, and
// addresses with spaces, control characters or bytes outside printable ASCII.
bool OpenUrl(const std::string& url, std::string* error = nullptr);

// True when OpenUrl would pass `url` on; otherwise false with the reason.
bool IsOpenableUrl(const std::string& url, std::string* error = nullptr);

// Where a runtime's accepted addresses go instead of a new process (a run without a desktop,
// tests): `runtime.Service<UrlOpener>().Open = ...`; empty, they go to xdg-open.
struct UrlOpener {
    std::function<bool(const std::string&)> Open;
};

// OpenUrl through the runtime's UrlOpener, when it has one.
bool OpenUrl(Runtime& runtime, const std::string& url, std::string* error = nullptr);

}  // namespace Engine
