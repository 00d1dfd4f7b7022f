#pragma once
#include "engine/platform/RemoteConfig.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
}

namespace Variables::Source::Utils {

// The service's default application handle, kept once the start-up check has passed.
struct ServicesApp {
    std::string Platform;
    std::string Version;
};

// Starts the analytics and remote configuration service once per run: the start-up check,
// then fetch cycles shortly after start and at every focus regain. Work off the main
// thread (the check, reading the override file) hands its result to a queue that the
// frame loop drains; everything that touches the game happens there, on the main thread.
// One per runtime, reached through Of().
class ServicesInit {
public:
    explicit ServicesInit(Engine::Runtime& runtime);
    ~ServicesInit();  // waits for outstanding work
    ServicesInit(const ServicesInit&) = delete;
    ServicesInit& operator=(const ServicesInit&) = delete;

    static ServicesInit& Of(Engine::Runtime& runtime);

    // Outcomes of the start-up check; only Available lets the service be used.
    static constexpr int StatusAvailable = 0;
    static constexpr int StatusNoDataFolder = 1;
    static constexpr int StatusDataFolderMissing = 2;
    static constexpr int StatusCheckFailed = 3;

    // The override file in the data folder, when no other file is given.
    static constexpr const char* RemoteConfigFileName = "remote_config.json";

    // Read across threads: an atomic flag.
    std::atomic<bool> IsInitialized{false};

    void Initialize();
    Engine::RemoteConfig& RemoteConfig();
    // A fetch cycle has completed.
    bool RemoteConfigFetched() const;
    // Null until the start-up check has passed.
    const ServicesApp* App() const;
    // A user property set on the service ("build"), if set.
    std::optional<std::string> UserProperty(const std::string& name) const;

    // Reads overrides from this file instead of the data folder's (--remote-config).
    void SetRemoteConfigFile(std::filesystem::path file);
    // Headless runs: the check's result is applied at this frame count (or, when Initialize
    // comes later, at the frame after it) and each fetch at the frame after its request,
    // waiting for the worker if needed, so runs with one seed repeat exactly.
    void SetDeterministicStartup(int frame);

    // Replaces the start-up check (tests); it runs on the worker thread and returns a status.
    void SetDependencyCheckForTests(std::function<int()> check);
    // Waits for outstanding work and clears every per-run state and setting (tests).
    void ResetForTests();

    struct State;

private:
    std::unique_ptr<State> _state;
};

}  // namespace Variables::Source::Utils
