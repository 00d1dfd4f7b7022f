#pragma once
#include "engine/platform/RemoteConfig.h"

#include <atomic>

namespace Variables::Source::Utils {

// Starts the remote services once per run. The start-up check and the fetch cycles
// arrive with the remote settings; until then this holds the service state the
// variables read.
class ServicesInit {
public:
    // Read across threads: the start-up check sets it from a worker thread.
    static std::atomic<bool> IsInitialized;

    static void Initialize();
    static Engine::RemoteConfig& RemoteConfig();
    // Clears the per-run state (tests).
    static void ResetForTests();
};

}  // namespace Variables::Source::Utils
