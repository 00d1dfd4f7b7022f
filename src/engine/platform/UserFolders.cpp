/*
 * Asks xdg-user-dir for the documents folder and accepts the answer only if it is a single
 * absolute path to an existing directory. RunXdgUserDir starts the program, reads its output
 * through a pipe and waits for it to exit; UserDocumentsFolder then trims and checks the text. A
 * failure in either step ends as nullopt.
 */
#include "engine/platform/UserFolders.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {
namespace {
constexpr size_t MaxAnswer = 4096;
constexpr int AnswerTimeoutMs = 2000;

// The child's standard output, at most MaxAnswer bytes and AnswerTimeoutMs of waiting.
std::optional<std::string> RunXdgUserDir() {
    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of the child after exec; the copy that dup2 makes on
    // standard output does not carry the flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string program = "xdg-user-dir", which = "DOCUMENTS";
    char* argv[] = {program.data(), which.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(pipeFds[1]);
    // The parent's write end is closed by now: while it stayed open, read would never report the
    // end of output.
    if (rc != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }
    std::string out;
    bool complete = false;
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, AnswerTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[512];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes mean the output was closed, the only ending that counts as complete; a
        // timeout, an error or too much text does not.
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        out.append(buffer, size_t(n));
        if (out.size() > MaxAnswer) break;
    }
    ::close(pipeFds[0]);
    // An abandoned child may still be running, and waitpid below would then block on it.
    if (!complete) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}
}  // namespace

std::optional<std::filesystem::path> UserDocumentsFolder() {
    auto answer = RunXdgUserDir();
    if (!answer) return std::nullopt;
    while (!answer->empty() && (answer->back() == '\n' || answer->back() == '\r')) answer->pop_back();
    // A relative path or a second line means the answer is not one folder, so it is refused.
    if (answer->empty() || answer->front() != '/' || answer->find('\n') != std::string::npos) return std::nullopt;
    std::error_code ec;
    std::filesystem::path folder(*answer);
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return folder;
}

}  // namespace Engine
