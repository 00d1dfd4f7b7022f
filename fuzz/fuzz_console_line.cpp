// libFuzzer: console lines run against one real headless game. Lines that move time
// (advance, hold) or end the game are left out: one such line may run frames for days.
#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
struct Game {
    std::filesystem::path folder;
    App::GameHost host;
    std::unique_ptr<App::AutomationConsole> console;
    Game() {
        char tmpl[] = "/tmp/fuzz-console-XXXXXX";
        folder = ::mkdtemp(tmpl);
        App::GameHost::Options options;
        options.DataDir = folder;
        options.ContentDir = Content::GameContent::DefaultDirectory();
        options.Dev = true;
        options.HasSeed = true;
        options.Seed = 7;
        std::string error;
        if (!host.Start(options, error)) std::abort();
        Engine::Log::SetEnabled(false);
        console = std::make_unique<App::AutomationConsole>(host);
    }
    ~Game() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

bool MovesTime(const std::string& line) {
    std::istringstream in(line);
    std::string first;
    in >> first;
    return first == "advance" || first == "hold" || first == "quit";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static struct Game game;  // "struct": a namespace Game is in scope too
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    int n = 0;
    for (std::string line; std::getline(lines, line) && n < 16; ++n)
        if (!MovesTime(line)) (void)game.console->Execute(line);
    return 0;
}
