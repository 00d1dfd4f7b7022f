#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/SaveTransfer.h"
#include "app/desktop/DesktopRunner.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/OpenUrl.h"
#include "engine/storage/DataFolder.h"
#include "game/content/GameContent.h"

#include <cstdio>
#include <unistd.h>

namespace {
// A run whose save at quit failed did not keep the game: it says so and ends with an error.
int QuitCode(const App::GameHost& host, int code) {
    if (host.QuitSaveError().empty()) return code;
    std::fprintf(stderr, "timbercrew: the save at quit failed: %s\n", host.QuitSaveError().c_str());
    return code ? code : 1;
}
}  // namespace

// The game itself; `restart` is set when it asked to start again (after an import).
static int Run(int argc, char** argv, bool& restart) {
    App::CommandLine cli;
    if (auto code = App::ParseCommandLine(argc, argv, cli)) return *code;
    if (cli.Version) {
        std::printf("timbercrew %s\n", TIMBERCREW_VERSION);
        return 0;
    }
    {
        std::filesystem::path dataFolder;
        try {
            dataFolder = Engine::DataFolder::Resolve(cli.DataDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "timbercrew: cannot use the data folder: %s\n", e.what());
            return 1;
        }
        const auto contentDir = Content::GameContent::DefaultDirectory();
        if (cli.ExportSave) return App::SaveTransfer::ExportToFile(dataFolder, contentDir, *cli.ExportSave);
        if (cli.ImportSave) return App::SaveTransfer::ImportFromFile(dataFolder, contentDir, *cli.ImportSave);
        // An import the player confirmed in the game is taken before the game loads.
        std::string message;
        if (!App::SaveTransfer::ApplyPendingImport(dataFolder, contentDir, message) || !message.empty())
            std::fprintf(stderr, "timbercrew: %s\n", message.c_str());
    }
    // A script drives the window too (between frames); --headless runs it without one.
    const bool wantWindow = !cli.Headless;

    App::GameHost host;
    App::GameHost::Options options;
    options.DataDir = cli.DataDir;
    options.ContentDir = Content::GameContent::DefaultDirectory();
    options.Seed = cli.Seed;
    options.HasSeed = cli.HasSeed;
    options.Dev = cli.Dev;
    options.LogToConsole = cli.Log || cli.Dev;
    // The window lives in real time: the vault, the daily gift, the hire list and the boosters
    // count the time the game was closed. Headless runs keep the clock that `clock +S` moves.
    options.SimulatedClock = !wantWindow;
    if (cli.RemoteConfig) options.RemoteConfigFile = *cli.RemoteConfig;
    std::string error;
    if (!host.Start(options, error)) {
        std::fprintf(stderr, "timbercrew: %s\n", error.c_str());
        return 1;
    }
    if (wantWindow) {
        App::Desktop::DesktopRunner desktop(host, cli);
        std::string why;
        if (desktop.Open(why)) {
            const int code = QuitCode(host, desktop.Run());
            restart = host.RestartRequested() && code == 0;
            return code;
        }
        std::fprintf(stderr, "timbercrew: %s; playing headless.\n", why.c_str());
        // A script waiting for its picture still gets an end.
        if (cli.Screenshot && !cli.Seconds) cli.Seconds = App::Desktop::DesktopRunner::DefaultScreenshotSeconds;
    }
    // Without a window there is no desktop to show a web page on: the address is logged.
    host.Runtime().Service<Engine::UrlOpener>().Open = [](const std::string& url) {
        Engine::Log::Info("Opening {} (not in a headless run)", url);
        return true;
    };
    App::HeadlessRunner runner(host, cli);
    int code = QuitCode(host, runner.Run());
    if (host.RestartRequested()) std::fputs("timbercrew: the imported game opens at the next start.\n", stderr);
    if (cli.Screenshot) {
        std::fputs("timbercrew: no screenshot without a window.\n", stderr);
        return code ? code : 1;
    }
    return code;
}

int main(int argc, char** argv) {
    bool restart = false;
    const int code = Run(argc, argv, restart);
    if (!restart) return code;
    // The same program with the same arguments; the waiting import is taken as it starts.
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv);
    std::perror("timbercrew: cannot start again");
    return 1;
}
