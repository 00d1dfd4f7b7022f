#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace App {

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto side = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        if (value < 1 || value > MaxWindowSide) return std::nullopt;
        return value;
    };
    auto w = side(text.substr(0, x));
    auto h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Timbercrew: run a lumber company."};
    auto* headless = cli.add_flag("--headless", out.Headless, "Play without a window, at a fixed step");
    cli.add_option("--data-dir", out.DataDir, "Folder for saves (default $XDG_DATA_HOME/timbercrew)");
    auto* seed = cli.add_option("--seed", out.Seed, "Seed of the random generator, for repeatable runs");
    cli.add_option("--seconds", out.Seconds, "Play this many seconds, then save and quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--script", out.Script, "Automation console commands from FILE, or - for standard input");
    cli.add_flag("--dev", out.Dev, "Development build: log on, cheats");
    cli.add_flag("--log", out.Log, "Write the log to standard error");
    cli.add_option("--window", out.Window, "Window size, WxH")->check([](const std::string& text) {
        return ParseWindowSize(text) ? std::string() : "expected WxH, e.g. 1280x720";
    });
    cli.add_flag("--fullscreen", out.Fullscreen, "Start in fullscreen");
    // A picture needs the window.
    cli.add_option("--screenshot", out.Screenshot, "Write a PNG of the window after --seconds (default 20)")
        ->excludes(headless);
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
