/*
 * Turns argv into a filled CommandLine, and text such as 1280x720 into a pair of sides.
 * ParseCommandLine binds its options to the fields of the caller's struct, so parsing writes
 * straight into them and an option that isn't given keeps its default. The window size is checked
 * with ParseWindowSize but kept as text, so whoever needs the numbers parses it again.
 */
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
        // from_chars stops at the first character it can't use, so the end check refuses trailing
        // text: 1280x720x2 splits into 1280 and 720x2, and the second side stops at its x. An
        // empty side and a number too large for int fail here as well.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        if (value < 1 || value > MaxWindowSide) return std::nullopt;
        return value;
    };
    auto w = side(text.substr(0, x));
    // With nothing after the x, as in 1280x, the start equals the length, which substr allows;
    // side then gets an empty view.
    auto h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Timbercrew: run a lumber company."};
    auto* headless = cli.add_flag("--headless", out.Headless, "Play without a window, at a fixed step of 1/60 s (default: a window when there is a display)");
    cli.add_option("--data-dir", out.DataDir, "Folder for saves (default: $XDG_DATA_HOME/timbercrew, else ~/.local/share/timbercrew)")->type_name("DIR");
    auto* seed = cli.add_option("--seed", out.Seed, "Seed of the random generator, for repeatable runs (default: a new seed each run)")->type_name("N");
    cli.add_option("--seconds", out.Seconds, "Play S seconds, then save and quit (default: until closed; 20 with --screenshot)")->check(CLI::NonNegativeNumber)->type_name("S");
    cli.add_option("--script", out.Script, "Automation console commands from FILE, or - for standard input (default: none)")->type_name("FILE|-");
    cli.add_flag("--dev", out.Dev, "Development build: log on, cheats (default: off)");
    cli.add_flag("--log", out.Log, "Write the log to standard error (default: off, on with --dev)");
    cli.add_option("--window", out.Window, "Window size, WxH (default: the last size, else 1280x720)")->check([](const std::string& text) {
        return ParseWindowSize(text) ? std::string() : "expected WxH, e.g. 1280x720";
    })->type_name("WxH");
    cli.add_flag("--fullscreen", out.Fullscreen, "Start in fullscreen (default: off)");
    cli.add_option("--fps", out.Fps, "Cap the window at N frames a second, 0 for no cap (default: the display's refresh rate, 60 if unknown; 4 while unfocused)")
        ->check(CLI::Range(0, MaxFps))
        ->type_name("N");
    // A picture needs the window.
    cli.add_option("--screenshot", out.Screenshot, "Write a PNG of the window to FILE after --seconds (default 20) and quit (default: none)")
        ->excludes(headless)->type_name("FILE");
    cli.add_option("--remote-config", out.RemoteConfig, "Remote settings from FILE (default: remote_config.json in the data folder)")->type_name("FILE");
    cli.add_flag("--version", out.Version, "Print the version and exit");
    auto* exportSave = cli.add_option("--export-save", out.ExportSave, "Write the save, the level files and the preferences to FILE (a .tcsave) and exit (default: none)")->type_name("FILE");
    cli.add_option("--import-save", out.ImportSave, "Check FILE (a .tcsave) and make it the game, keeping the current one as a backup, and exit (default: none)")
        ->excludes(exportSave)->type_name("FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as a ParseError. exit prints the help or the error and returns
        // 0 for help, so the caller must test whether a value came back, not whether it is zero.
        return cli.exit(e);
    }
    // 0 is both the default and a seed one can ask for, so only the count tells whether --seed was
    // given.
    out.HasSeed = seed->count() > 0;

    return std::nullopt;
}

}  // namespace App
