#include "app/HeadlessRunner.h"

#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/FileStore.h"
#include "engine/ui/InterfaceTree.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/gameplay/view/LevelView.h"
#include "game/ui/settings/TermsOfUseWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

namespace App {
namespace {
std::atomic<bool> g_interrupted{false};
void OnSignal(int) { g_interrupted = true; }
}  // namespace

std::string HeadlessRunner::ProgressLine(GameHost& host) {
    auto& rt = host.Runtime();
    const auto* level = rt.Scenes().FindObjectOfType<Gameplay::View::LevelView>();
    const auto* model = host.GameContent().Level.Level;
    std::string sub = (level && level->SubLevel())
                          ? fmt::format("{} {} {:.0f}%", level->SubLevel()->Id, level->SubLevel()->Name,
                                        model ? model->CurrentProgress.Value() * 100.0f : 0.0f)
                          : std::string("loading");
    // Fixed steps of 1/60 s add up to a hair under whole seconds.
    long t = long(rt.GetTime().GameTime + 1e-6);
    std::string line = fmt::format("[{:02}:{:02}] sub-level {}", t / 60, t % 60, sub);
    const auto& c = host.GameContent();
    if (c.Coins) line += fmt::format(" | coins {}", Services::PriceFormatter::FormatPrice(c.Coins->Amount.Value(), false));
    if (c.Gems) line += fmt::format(" | gems {}", Services::PriceFormatter::FormatPrice(c.Gems->Amount.Value(), false));
    if (c.Company) line += fmt::format(" | company level {}", c.Company->Level.Value());
    return line;
}

HeadlessRunner::HeadlessRunner(GameHost& host, const CommandLine& options) : _host(host), _options(options) {
    _host.Runtime().SetPresenting(false);  // nobody sees a headless run's frames
}

int HeadlessRunner::Run() {
    // The interface lays out on the window the run would open (`ui` reports its rectangles).
    if (_options.Window)
        if (auto size = ParseWindowSize(*_options.Window)) _host.Runtime().GetScreen().SetSize(size->first, size->second);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int code = 0;
    if (_options.Script) {
        if (*_options.Script == "-") {
            code = RunScript(std::cin);
        } else {
            std::ifstream in(*_options.Script);
            if (!in) {
                std::fprintf(stderr, "timbercrew: cannot read the script \"%s\"\n", _options.Script->c_str());
                _host.Quit();
                return 2;
            }
            code = RunScript(in);
        }
    } else if (_options.Seconds) {
        code = RunFor(*_options.Seconds);
    } else {
        code = RunRealTime();
    }
    _host.Quit();
    return code;
}

int HeadlessRunner::RunScript(std::istream& in) {
    AutomationConsole console(_host);
    std::string line;
    while (!g_interrupted && std::getline(in, line)) {
        std::string answer = console.Execute(line);
        if (!answer.empty()) {
            std::fputs(answer.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
        if (console.QuitRequested()) break;
    }
    return 0;
}

void HeadlessRunner::ContinueAfterCompletion() {
    // Without a window nobody can press the level-completed window's button: take the
    // reward and go on, as a player would.
    auto* windows = UI::Windows::WindowManager::Instance(_host.Runtime());
    if (!windows) return;
    if (!windows->FindOpenWindow<UI::Windows::LevelCompletedWindow>()) return;
    std::puts("Sub-level completed: taking the reward and moving on.");
    std::string error = Engine::UI::ClickPath(_host.Runtime(), NextButtonPath);
    if (!error.empty()) Engine::Log::Error("Could not continue after the sub-level: {}", error);
}

void HeadlessRunner::AcceptTermsIfAsked() {
    // Nobody can press the terms window's button without a window or a script: accept for
    // the player who started the game this way, so the clock runs.
    auto* windows = UI::Windows::WindowManager::Instance(_host.Runtime());
    if (!windows || !windows->FindOpenWindow<UI::Windows::Settings::TermsOfUseWindow>()) return;
    std::puts("Accepting the terms of use for a run without a window.");
    std::string error = Engine::UI::ClickPath(_host.Runtime(), AcceptTermsPath);
    if (!error.empty()) Engine::Log::Error("Could not accept the terms of use: {}", error);
}

void HeadlessRunner::StartWaitingJobs() {
    const auto* waitingJobs = _host.GameContent().Level.WaitingJobs;
    if (!waitingJobs) return;
    const double now = _host.Runtime().GetTime().GameTime;
    // Forget jobs that started or went away.
    for (size_t i = _waiting.size(); i-- > 0;) {
        auto job = _waiting[i].first.lock();
        if (!job || job->IsStarted || !waitingJobs->Contains(job)) {
            _waiting[i] = std::move(_waiting.back());
            _waiting.pop_back();
        }
    }
    for (const auto& job : waitingJobs->Jobs()) {
        if (!job || job->IsStarted) continue;
        auto seen = std::find_if(_waiting.begin(), _waiting.end(), [&](const auto& w) { return w.first.lock() == job; });
        if (seen == _waiting.end()) {
            _waiting.emplace_back(job, now);
        } else if (now - seen->second >= StartWaitingJobsAfterSeconds) {
            // What the player's tap on the job's marker does.
            job->IsStarted = true;
        }
    }
}

void HeadlessRunner::UseBatchWrites(Engine::FileStore& files, bool on) {
    // A batch run's autosaves stay atomic but skip the disk syncs, which cost it a third of
    // its speed, and the writes that would change nothing (a finished game idles for hours);
    // its backups rotate, and its autosaves write, once a wall second, not at each of its
    // hundreds of due saves a second (each rename costs milliseconds on a busy disk).
    files.SetSyncWrites(!on);
    files.SetSkipUnchangedWrites(on);
    files.SetMinBackupInterval(on ? BatchBackupIntervalSeconds : 0.0);
    files.SetMinSaveInterval(on ? BatchBackupIntervalSeconds : 0.0);
}

int HeadlessRunner::RunFor(double seconds) {
    auto& files = _host.Runtime().Files();
    UseBatchWrites(files, true);
    double next = ProgressEverySeconds;
    double done = 0;
    while (done < seconds && !g_interrupted) {
        double step = std::min(1.0, seconds - done);
        _host.Advance(step);
        done += step;
        AcceptTermsIfAsked();
        ContinueAfterCompletion();
        StartWaitingJobs();
        if (done >= next) {
            std::puts(ProgressLine(_host).c_str());
            next += ProgressEverySeconds;
        }
    }
    std::fflush(stdout);
    UseBatchWrites(files, false);  // the save at quit reaches the disk whatever it holds
    return 0;
}

int HeadlessRunner::RunRealTime() {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    double simulated = 0, nextProgress = 0;
    while (!g_interrupted) {
        double real = std::chrono::duration<double>(Clock::now() - start).count();
        while (simulated + GameHost::FixedStep <= real) {
            _host.Frame(GameHost::FixedStep);
            simulated += GameHost::FixedStep;
        }
        AcceptTermsIfAsked();
        ContinueAfterCompletion();
        StartWaitingJobs();
        if (real >= nextProgress) {
            std::puts(ProgressLine(_host).c_str());
            std::fflush(stdout);
            nextProgress += ProgressEverySeconds;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::puts("Saving and quitting.");
    return 0;
}

}  // namespace App
