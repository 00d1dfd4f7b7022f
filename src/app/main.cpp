#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/OpenUrl.h"
#include "game/content/GameContent.h"

#include <cstdio>

int main(int argc, char** argv) {
    App::CommandLine cli;
    if (auto code = App::ParseCommandLine(argc, argv, cli)) return *code;
    if (cli.Version) {
        std::printf("timbercrew %s\n", TIMBERCREW_VERSION);
        return 0;
    }
    if (!cli.Headless) std::fputs("timbercrew: no desktop window in this build yet; playing headless.\n", stderr);

    if (cli.Headless) {
        // Scripts and tests run without a desktop: an address the game would open is logged.
        Engine::SetUrlOpener([](const std::string& url) {
            Engine::Log::Info("Opening {} (not in a headless run)", url);
            return true;
        });
    }

    App::GameHost host;
    App::GameHost::Options options;
    options.DataDir = cli.DataDir;
    options.ContentDir = Content::GameContent::DefaultDirectory();
    options.Seed = cli.Seed;
    options.HasSeed = cli.HasSeed;
    options.Dev = cli.Dev;
    options.LogToConsole = cli.Log || cli.Dev;
    if (cli.RemoteConfig) options.RemoteConfigFile = *cli.RemoteConfig;
    std::string error;
    if (!host.Start(options, error)) {
        std::fprintf(stderr, "timbercrew: %s\n", error.c_str());
        return 1;
    }
    App::HeadlessRunner runner(host, cli);
    return runner.Run();
}
