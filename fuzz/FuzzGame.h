#pragma once
// The game every fuzz target runs beside: booted headless in a private data folder, the terms
// of use accepted and a few seconds played, so that what a loader reaches is what a running
// game holds (its assets made, its scenes and services started), not an empty process.
#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Fuzz {

struct FuzzGame {
    std::filesystem::path Folder;
    App::GameHost Host;
    std::unique_ptr<App::AutomationConsole> Console;

    explicit FuzzGame(double playSeconds) {
        char tmpl[] = "/tmp/fuzz-game-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made) std::abort();
        Folder = made;
        App::GameHost::Options options;
        options.DataDir = Folder;
        options.ContentDir = Content::GameContent::DefaultDirectory();
        options.Dev = true;
        options.HasSeed = true;
        options.Seed = 7;
        std::string error;
        if (!Host.Start(options, error)) {
            std::fprintf(stderr, "fuzz: the game did not boot: %s\n", error.c_str());
            std::abort();
        }
        Engine::Log::SetEnabled(false);
        Console = std::make_unique<App::AutomationConsole>(Host);
        // The terms window opens a few frames in; the clock stands still until it is accepted.
        Run("advance 0.5");
        Run(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
        Run("advance " + std::to_string(playSeconds));
    }
    ~FuzzGame() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    void Run(const std::string& line) {
        const std::string answer = Console->Execute(line);
        if (answer.find("\"ok\":true") == std::string::npos) {
            std::fprintf(stderr, "fuzz: '%s' failed while booting: %s\n", line.c_str(), answer.c_str());
            std::abort();
        }
    }
};

// The one game of this process, booted on first use.
inline FuzzGame& BootedGame(double playSeconds = 3.0) {
    static FuzzGame game(playSeconds);
    return game;
}

}  // namespace Fuzz
