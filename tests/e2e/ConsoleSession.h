#pragma once
#include "e2e/ConsoleRun.h"
#include "engine/core/Json.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

// The real game binary headless with a console script on standard input, one command at a
// time: for bots that decide their next command from the last answer.
class ConsoleSession {
public:
    ConsoleSession(const std::filesystem::path& dataDir, unsigned seed, const std::filesystem::path& stderrFile) {
        const bool firstStart = !ConsoleRun::TermsAccepted(dataDir);
        Spawn(dataDir, seed, stderrFile);
        // A first start waits for the terms of use: pressed as a player does.
        if (firstStart && Running()) {
            Send(ConsoleRun::TermsWaitCommand);
            Send(ConsoleRun::TermsAcceptCommand);
        }
    }
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;
    ~ConsoleSession() { Finish(); }

private:
    void Spawn(const std::filesystem::path& dataDir, unsigned seed, const std::filesystem::path& stderrFile) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0) return;
        if (pipe(fromChild) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        const std::string seedText = std::to_string(seed);
        const std::string data = dataDir.string();
        const std::string err = stderrFile.string();
        _pid = fork();
        if (_pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            if (FILE* e = std::fopen(err.c_str(), "w")) dup2(fileno(e), 2);
            close(toChild[1]);
            close(fromChild[0]);
            execl(TIMBERCREW_BINARY, TIMBERCREW_BINARY, "--headless", "--dev", "--seed", seedText.c_str(), "--data-dir",
                  data.c_str(), "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        _to = fdopen(toChild[1], "w");
        _from = fdopen(fromChild[0], "r");
    }

public:
    bool Running() const { return _pid > 0 && _to && _from && !_broken; }

    // The answer to one command; a discarded value when the game has gone.
    Engine::Json Send(const std::string& command) {
        if (!Running()) return Engine::Json::value_t::discarded;
        std::fputs((command + "\n").c_str(), _to);
        std::fflush(_to);
        std::string line;
        char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, _from)) {
            line += buf;
            if (!line.empty() && line.back() == '\n') break;
        }
        if (line.empty()) {
            _broken = true;
            return Engine::Json::value_t::discarded;
        }
        return Engine::Json::parse(line, nullptr, false);
    }

    // Quits the game; its exit code (-1 when it did not exit by itself).
    int Finish() {
        if (_pid <= 0) return _exitCode;
        if (_to) {
            std::fputs("quit\n", _to);
            std::fclose(_to);
            _to = nullptr;
        }
        if (_from) {
            char buf[4096];
            while (std::fgets(buf, sizeof buf, _from)) {
            }
            std::fclose(_from);
            _from = nullptr;
        }
        int status = 0;
        waitpid(_pid, &status, 0);
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        _pid = -1;
        return _exitCode;
    }

private:
    pid_t _pid = -1;
    FILE* _to = nullptr;
    FILE* _from = nullptr;
    bool _broken = false;
    int _exitCode = -1;
};

}  // namespace Testing
