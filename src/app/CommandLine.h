#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace App {

struct CommandLine {
    bool Headless = false;
    std::optional<std::string> DataDir;
    uint64_t Seed = 0;
    bool HasSeed = false;
    std::optional<double> Seconds;
    std::optional<std::string> Script;  // a file, or "-" for standard input
    bool Dev = false;
    bool Log = false;
    std::optional<std::string> Window;  // WxH
    bool Fullscreen = false;
    std::optional<std::string> Screenshot;
    std::optional<std::string> RemoteConfig;
    bool Version = false;
    std::optional<int> Fps;  // the window's frame cap; 0 for none
    std::optional<std::string> ExportSave;  // write the save as one file and exit
    std::optional<std::string> ImportSave;  // check and take that file's game, then exit
};

// "WxH" (e.g. "1280x720"), each side 1 to MaxWindowSide pixels; nothing for anything else.
constexpr int MaxWindowSide = 16384;
constexpr int MaxFps = 1000;
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

// Parses argv; on bad input or --help returns the exit code to stop with.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace App
