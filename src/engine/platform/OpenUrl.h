#pragma once
#include <functional>
#include <string>

namespace Engine {

// Opens an http:// or https:// address in the desktop's browser through xdg-open, started
// directly (no shell) and not waited for. Anything else is refused: other schemes, and
// addresses with spaces, control characters or bytes outside printable ASCII.
bool OpenUrl(const std::string& url, std::string* error = nullptr);

// True when OpenUrl would pass `url` on; otherwise false with the reason.
bool IsOpenableUrl(const std::string& url, std::string* error = nullptr);

// Accepted addresses go to `opener` instead of a new process (a run without a desktop, tests);
// an empty function restores xdg-open.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

// Tests: accepted addresses go to `opener` instead of a new process; an empty function restores xdg-open.
void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

}  // namespace Engine
