#include "engine/platform/OpenUrl.h"

#include "engine/Runtime.h"

#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace Engine {
namespace {
constexpr size_t MaxUrlLength = 4096;

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Children whose reaper thread could not be started; collected on the next call.
std::mutex g_pendingMutex;
std::vector<pid_t> g_pending;

// WNOHANG keeps the lock short: a child still running stays in the list. ECHILD means there is
// nothing left to wait for, so that pid is dropped too.
void ReapPending() {
    std::lock_guard lock(g_pendingMutex);
    std::erase_if(g_pending, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

// Waits for the child on a thread of its own, so it never stays a zombie and the caller never blocks.
void Reap(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // std::thread throws when no thread can be created; the pid is kept so that a later
        // ReapPending can still collect it.
        std::lock_guard lock(g_pendingMutex);
        g_pending.push_back(pid);
    }
}

// Returns true once the child has started; what xdg-open does afterwards, including its exit code,
// is not reported.
bool SpawnXdgOpen(const std::string& url, std::string* error) {
    ReapPending();
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // Standard output carries the console's answers; keep the opener's chatter off it.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The child starts with no blocked signals and default SIGPIPE, whatever the game set.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = "xdg-open";
    std::string argument = url;
    // posix_spawnp wants writable char pointers, hence the local string copies; the url stays one
    // argument whatever characters it holds.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, "xdg-open", &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc is used here and not errno.
    if (rc != 0) {
        SetError(error, rc == ENOENT ? std::string("cannot open the address: xdg-open was not found")
                                     : fmt::format("cannot start xdg-open: {}", std::strerror(rc)));
        return false;
    }
    Reap(pid);
    return true;
}
}  // namespace

bool IsOpenableUrl(const std::string& url, std::string* error) {
    std::string_view u(url);
    std::string_view rest;
    if (u.starts_with("https://"))
        rest = u.substr(8);
    else if (u.starts_with("http://"))
        rest = u.substr(7);
    else {
        SetError(error, "only http:// and https:// addresses can be opened");
        return false;
    }
    if (rest.empty() || rest[0] == '/') {
        SetError(error, "the address has no host");
        return false;
    }
    if (u.size() > MaxUrlLength) {
        SetError(error, fmt::format("the address is longer than {} characters", MaxUrlLength));
        return false;
    }
    for (char c : u) {
        auto b = static_cast<unsigned char>(c);
        // Passes 0x21 to 0x7e only: "é" in UTF-8 starts with 0xc3 and is refused.
        if (b <= 0x20 || b >= 0x7f) {
            SetError(error, "the address contains a space, a control character or a non-ASCII byte");
            return false;
        }
    }
    return true;
}

bool OpenUrl(const std::string& url, std::string* error) {
    if (!IsOpenableUrl(url, error)) return false;
    return SpawnXdgOpen(url, error);
}

bool OpenUrl(Runtime& runtime, const std::string& url, std::string* error) {
    const UrlOpener* opener = runtime.FindService<UrlOpener>();
    if (!opener || !opener->Open) return OpenUrl(url, error);
    // Checked here because the custom function bypasses the plain OpenUrl.
    if (!IsOpenableUrl(url, error)) return false;
    if (opener->Open(url)) return true;
    SetError(error, "the address could not be opened");
    return false;
}

}  // namespace Engine
