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

    static ConsoleRun Play(const std::filesystem::path& dataDir, const std::vector<std::string>& commands,
                           const std::string& extraArgs = "--dev", const std::string& shellPrefix = "") {
        ConsoleRun run;
        auto script = dataDir.parent_path() / (dataDir.filename().string() + ".script");
        auto err = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
        {
            std::ofstream out(script);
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
                run.Answers.push_back(Engine::Json::parse(line, nullptr, false));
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
