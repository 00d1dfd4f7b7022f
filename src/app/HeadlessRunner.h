#pragma once
#include "app/CommandLine.h"

#include <iosfwd>
#include <memory>
#include <utility>
#include <vector>

namespace Gameplay::Systems::Jobs {
class Job;
}

namespace Engine {
class FileStore;
}

namespace App {

class GameHost;

// The fixed-step loop without a window: a console script, a fixed number of seconds,
// or real-time play with a progress line every few seconds until interrupted.
class HeadlessRunner {
public:
    static constexpr double ProgressEverySeconds = 5.0;
    // Without a script nobody taps a job that waits for a start; it starts after this wait.
    static constexpr double StartWaitingJobsAfterSeconds = 5.0;
    // A batch run's backups rotate, and its autosaves write, at most this often (wall seconds).
    static constexpr double BatchBackupIntervalSeconds = 1.0;

    HeadlessRunner(GameHost& host, const CommandLine& options);
    int Run();

    static std::string ProgressLine(GameHost& host);
    static constexpr const char* NextButtonPath = "Canvas/LevelCompletedWindow/NextButton";
    static constexpr const char* AcceptTermsPath = "Canvas/TermsOfUseWindow/Frame/AcceptButton";

    // What a player would do between steps of a run without a script: take the reward of a
    // completed sub-level and move on; tap jobs that wait for a start.
    void ContinueAfterCompletion();
    void StartWaitingJobs();
    // Presses the terms window's accept button when it is open: its clock stops the game.
    void AcceptTermsIfAsked();
    // A batch run's file settings (on) or a desktop game's (off); see RunFor.
    static void UseBatchWrites(Engine::FileStore& files, bool on);

private:
    int RunScript(std::istream& in);
    int RunFor(double seconds);
    int RunRealTime();

    GameHost& _host;
    const CommandLine& _options;
    // Jobs seen waiting for a start, with the game time they were first seen.
    std::vector<std::pair<std::weak_ptr<Gameplay::Systems::Jobs::Job>, double>> _waiting;
};

}  // namespace App
