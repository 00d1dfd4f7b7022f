#pragma once
#include "game/content/GameContent.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
class CaptureLogSink;
class ConsoleLogSink;
}  // namespace Engine

namespace App {

// One run of the game: the runtime, the content, the scenes and the boot scene.
class GameHost {
public:
    struct Options {
        std::optional<std::filesystem::path> DataDir;
        std::filesystem::path ContentDir;
        uint64_t Seed = 0;
        bool HasSeed = false;
        bool Dev = false;
        bool LogToConsole = false;  // write the log to standard error
        bool SimulatedClock = true; // the wall clock moves with the frames
        bool Deterministic = true;  // remote start-up results land at a fixed frame
        std::optional<std::filesystem::path> RemoteConfigFile;
    };

    static constexpr double FixedStep = 1.0 / 60.0;
    // The console's `log` keeps at most this many lines between two calls.
    static constexpr size_t CapturedLogLines = 5000;
    static constexpr int RemoteStartupFrame = 30;

    GameHost();
    ~GameHost();

    // Creates the runtime and opens the boot scene. False with a message when it cannot start.
    bool Start(const Options& options, std::string& error);
    void Frame(double unscaledDelta);
    // Runs fixed steps for `seconds` of unscaled time.
    void Advance(double seconds);
    // The quit event (the save watcher saves), then the end of the run.
    void Quit();
    bool HasQuit() const { return _quit; }
    // The game asked to start again (an import waits); the run has ended then.
    bool RestartRequested() const { return _restart; }
    // Why the save at quit failed; empty when it was written (or before the quit).
    const std::string& QuitSaveError() const { return _quitSaveError; }
    // The game's sound clips, made once a front end can play them.
    void SynthesizeSounds();
    // What the booster offer button does, when an offer runs; false when none does.
    bool ShowBoosterOffer();

    Engine::Runtime& Runtime() { return *_runtime; }
    const Content::GameContent& GameContent() const { return _content; }
    Engine::CaptureLogSink& LogCapture() { return *_capture; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

private:
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::CaptureLogSink> _capture;
    std::unique_ptr<Engine::ConsoleLogSink> _console;
    Content::GameContent _content;
    std::filesystem::path _dataFolder;
    double _pendingTime = 0;
    bool _quit = false;
    bool _restart = false;
    std::string _quitSaveError;
    bool _logWasEnabled = true;  // the game turns the log off in a player's build; given back at the end
};

}  // namespace App
