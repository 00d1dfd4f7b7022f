#pragma once
#include "engine/core/Json.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Testing {

// Runs the real game binary headless with a console script and collects its answers.
struct ConsoleRun {
    std::vector<Engine::Json> Answers;
    int ExitCode = -1;
    std::string Stderr;

    // A game whose terms of use were never accepted opens the terms window a few frames in
    // and stands still until someone presses Accept. Unless told otherwise, Play presses it
    // first, as a player would, and leaves those two answers out of Answers.
    enum class Terms { Accept, LeaveOpen };
    static constexpr const char* TermsWaitCommand = "advance 0.2";
    static constexpr const char* TermsAcceptCommand = "click Canvas/TermsOfUseWindow/Frame/AcceptButton";

    // True when the data folder's save says the terms were accepted.
    static bool TermsAccepted(const std::filesystem::path& dataDir) {
        std::ifstream in(dataDir / "timbercrew.save");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        return text.find("\"terms_privacy_accepted\",\"Value\":\"True\"") != std::string::npos;
    }

    static ConsoleRun Play(const std::filesystem::path& dataDir, const std::vector<std::string>& commands,
                           const std::string& extraArgs = "--dev", Terms terms = Terms::Accept,
                           const std::string& shellPrefix = "") {
        ConsoleRun run;
        auto script = dataDir.parent_path() / (dataDir.filename().string() + ".script");
        auto err = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
        size_t skip = 0;
        {
            std::ofstream out(script);
            if (terms == Terms::Accept && !TermsAccepted(dataDir)) {
                out << TermsWaitCommand << "\n" << TermsAcceptCommand << "\n";
                skip = 2;
            }
            for (auto& c : commands) out << c << "\n";
        }
        // shellPrefix runs first in the same shell (e.g. a file size limit before exec).
        std::string cmd = shellPrefix + std::string("'") + TIMBERCREW_BINARY + "' --headless --data-dir '" + dataDir.string() +
                          "' --seed 7 " + extraArgs + " --script '" + script.string() + "' 2>'" + err.string() + "'";
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return run;
        char buf[1 << 16];
        std::string line;
        while (fgets(buf, sizeof buf, pipe)) {
            line += buf;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                Engine::Json answer = Engine::Json::parse(line, nullptr, false);
                // Only the console's answers are JSON objects; progress lines are not counted.
                if (skip > 0 && answer.is_object() && answer.contains("ok"))
                    --skip;
                else
                    run.Answers.push_back(std::move(answer));
                line.clear();
            }
        }
        int status = pclose(pipe);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        run.Stderr.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }

    // The messages of every `log` answer, joined by new lines.
    std::string LogText() const {
        std::string all;
        for (auto& a : Answers)
            if (a.is_object() && a.contains("lines"))
                for (auto& l : a["lines"]) all += l.value("message", "") + "\n";
        return all;
    }
    const Engine::Json* LastState() const {
        for (auto it = Answers.rbegin(); it != Answers.rend(); ++it)
            if (it->is_object() && it->contains("state")) return &(*it)["state"];
        return nullptr;
    }
};

}  // namespace Testing
