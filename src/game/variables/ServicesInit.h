#pragma once
#include "engine/platform/RemoteConfig.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
class ServicesInit {
public:
    // Outcomes of the start-up check; only Available lets the service be used.
    static constexpr int StatusAvailable = 0;
    static constexpr int StatusNoDataFolder = 1;
    static constexpr int StatusDataFolderMissing = 2;
    static constexpr int StatusCheckFailed = 3;

    // The override file in the data folder, when no other file is given.
    static constexpr const char* RemoteConfigFileName = "remote_config.json";

    // Read across threads: an atomic flag.
    static std::atomic<bool> IsInitialized;

    static void Initialize();
    static Engine::RemoteConfig& RemoteConfig();
    // A fetch cycle has completed.
    static bool RemoteConfigFetched();
    // Null until the start-up check has passed.
    static const ServicesApp* App();
    // A user property set on the service ("build"), if set.
    static std::optional<std::string> UserProperty(const std::string& name);

    // Reads overrides from this file instead of the data folder's (--remote-config).
    static void SetRemoteConfigFile(std::filesystem::path file);
    // Headless runs: the check's result is applied at this frame count (or, when Initialize
    // comes later, at the frame after it) and each fetch at the frame after its request,
    // waiting for the worker if needed, so runs with one seed repeat exactly.
    static void SetDeterministicStartup(int frame);

    // Replaces the start-up check (tests); it runs on the worker thread and returns a status.
    static void SetDependencyCheckForTests(std::function<int()> check);
    // Waits for outstanding work and clears every per-run state and setting (tests).
    static void ResetForTests();

};

}  // namespace Variables::Source::Utils
