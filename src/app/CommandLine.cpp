#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace App {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Timbercrew: run a lumber company."};
    cli.add_flag("--headless", out.Headless, "Play without a window, at a fixed step");
    cli.add_option("--data-dir", out.DataDir, "Folder for saves (default $XDG_DATA_HOME/timbercrew)");
    auto* seed = cli.add_option("--seed", out.Seed, "Seed of the random generator, for repeatable runs");
    cli.add_option("--seconds", out.Seconds, "Play this many seconds, then save and quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--script", out.Script, "Automation console commands from FILE, or - for standard input");
    cli.add_flag("--dev", out.Dev, "Development build: log on, cheats");
    cli.add_flag("--log", out.Log, "Write the log to standard error");
    cli.add_option("--window", out.Window, "Window size, WxH");
    cli.add_flag("--fullscreen", out.Fullscreen, "Start in fullscreen");
    cli.add_option("--screenshot", out.Screenshot, "Write a PNG of the window after --seconds");
    cli.add_option("--remote-config", out.RemoteConfig, "Remote settings from FILE instead of remote_config.json in the data folder");
    cli.add_flag("--version", out.Version, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    out.HasSeed = seed->count() > 0;
    return std::nullopt;
}

}  // namespace App
