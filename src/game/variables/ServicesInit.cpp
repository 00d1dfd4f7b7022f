#include "game/variables/ServicesInit.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reactive/Observable.h"
#include "engine/storage/FileStore.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"
#include "game/variables/VariablesUpdatedHandler.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <system_error>

namespace Variables::Source::Utils {

std::atomic<bool> ServicesInit::IsInitialized{false};

namespace {

using Engine::RemoteConfigFetch;
using Engine::Rx::Scheduler;
using Korvel::Variables::RemoteConfigTag;

constexpr double FetchTimerFirst = 2.0;
constexpr double FetchTimerPeriod = 10.0;
constexpr double DevelopmentFetchDelay = 1.5;

enum class JobKind { Check, Fetch };

// Work handed to a worker thread; its result waits here for the frame loop.
struct Job {
    JobKind Kind = JobKind::Check;
    std::future<RemoteConfigFetch> Result;  // a check reports its status in Status
    uint64_t ApplyFrame = 0;                // deterministic runs: applied at this frame; 0: once ready
};

struct State {
    Engine::RemoteConfig Config;
    std::optional<ServicesApp> App;
    bool RemoteConfigFetched = false;
    bool EventsSubscribed = false;
    bool EnvironmentSet = false;
    Engine::Rx::Disposable FetchTimer;  // the start-up fetch timer
    Engine::Rx::Disposable FocusSubscription;
    Engine::Rx::Disposable UpdateDelay;  // the development build's delayed update, the latest one
    std::map<std::string, std::string> UserProperties;

    std::optional<std::filesystem::path> RemoteConfigFile;
    std::optional<int> DeterministicFrame;
    std::function<int()> CheckForTests;

    std::deque<Job> Jobs;
    std::weak_ptr<Scheduler> DrainScheduler;
    Scheduler::TimerId DrainTimer = 0;
};

State& S() {
    static State state;
    return state;
}

bool IsDevelopmentBuild() {
    return Engine::Runtime::HasCurrent() && Engine::Runtime::Current().App().IsDevelopmentBuild();
}

const char* StatusName(int status) {
    switch (status) {
        case ServicesInit::StatusAvailable: return "Available";
        case ServicesInit::StatusNoDataFolder: return "UnavailableNoDataFolder";
        case ServicesInit::StatusDataFolderMissing: return "UnavailableDataFolderMissing";
        case ServicesInit::StatusCheckFailed: return "UnavailableCheckFailed";
        default: return "UnavailableOther";
    }
}

// The desktop service keeps its files in the data folder, so that is its one dependency.
int CheckDependencies(const std::optional<std::filesystem::path>& dataFolder) {
    if (!dataFolder) return ServicesInit::StatusNoDataFolder;
    std::error_code ec;
    return std::filesystem::is_directory(*dataFolder, ec) ? ServicesInit::StatusAvailable
                                                          : ServicesInit::StatusDataFolderMissing;
}

// Runs `work` on a worker thread; inline when no thread can be had, the result is the same.
template <typename F>
std::future<RemoteConfigFetch> StartWorker(F work) {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        std::promise<RemoteConfigFetch> done;
        done.set_value(work());
        return done.get_future();
    }
}

void StopDrain() {
    State& s = S();
    if (auto scheduler = s.DrainScheduler.lock(); scheduler && s.DrainTimer) scheduler->Cancel(s.DrainTimer);
    s.DrainTimer = 0;
    s.DrainScheduler.reset();
}

void Drain(Scheduler& scheduler);

// The drain runs every frame only while work is outstanding.
void EnsureDrain(Scheduler& scheduler) {
    State& s = S();
    auto current = s.DrainScheduler.lock();
    if (s.DrainTimer && current.get() == &scheduler) return;
    StopDrain();
    s.DrainScheduler = scheduler.WeakHandle();
    s.DrainTimer = scheduler.ScheduleFrames(1, [sc = &scheduler] { Drain(*sc); }, 1);
}

void Enqueue(JobKind kind, std::future<RemoteConfigFetch> result, Scheduler& scheduler) {
    State& s = S();
    Job job;
    job.Kind = kind;
    job.Result = std::move(result);
    if (s.DeterministicFrame) {
        const uint64_t next = scheduler.Frame() + 1;
        const uint64_t wanted = kind == JobKind::Check ? uint64_t(std::max(*s.DeterministicFrame, 0)) : next;
        job.ApplyFrame = std::max(wanted, next);
    }
    s.Jobs.push_back(std::move(job));
    EnsureDrain(scheduler);
}

void ApplyCheck(int status);
void ApplyFetch(RemoteConfigFetch fetch);

// Results are applied in the order the work was started.
void Drain(Scheduler& scheduler) {
    State& s = S();
    while (!s.Jobs.empty()) {
        Job& front = s.Jobs.front();
        if (front.ApplyFrame) {
            if (scheduler.Frame() < front.ApplyFrame) break;
        } else if (front.Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            break;
        }
        Job job = std::move(front);
        s.Jobs.pop_front();
        // A deterministic run waits here for a worker that has not finished.
        RemoteConfigFetch result = job.Result.get();
        if (job.Kind == JobKind::Check)
            ApplyCheck(result.Status);
        else
            ApplyFetch(std::move(result));
    }
    if (s.Jobs.empty()) StopDrain();
}

void SetUserProperties();
void UpdateRemoteSettings();
void PerformFetch();

void InitialiseRemoteSettings() {
    State& s = S();
    if (s.RemoteConfigFetched) return;
    SetUserProperties();
    if (!IsDevelopmentBuild()) {
        UpdateRemoteSettings();
        return;
    }
    s.UpdateDelay = Engine::Rx::Timer(DevelopmentFetchDelay).Subscribe([](const long&) { UpdateRemoteSettings(); });
}

void SetUserProperties() {
    State& s = S();
    if (!ServicesInit::IsInitialized || s.EnvironmentSet) return;
    s.EnvironmentSet = true;
    s.UserProperties["build"] = IsDevelopmentBuild() ? "development" : "release";
}

void UpdateRemoteSettings() {
    SetUserProperties();
    if (!ServicesInit::IsInitialized) return;
    PerformFetch();
}

void PerformFetch() {
    State& s = S();
    if (!Engine::Runtime::HasCurrent()) return;
    Engine::Runtime& rt = Engine::Runtime::Current();

    // The desktop service has no cache: every fetch reads the file afresh, so a development
    // build's zero cache time changes nothing and only the developer mode is switched on.
    std::optional<std::filesystem::path> file;
    bool required = false;
    if (s.RemoteConfigFile) {
        file = *s.RemoteConfigFile;
        required = true;
    } else if (rt.HasDataFolder()) {
        file = rt.Files().PathOf(ServicesInit::RemoteConfigFileName);
    }
    auto task = StartWorker([file, required]() {
        return file ? Engine::RemoteConfig::ReadFile(*file, required) : RemoteConfigFetch{};
    });
    if (IsDevelopmentBuild()) s.Config.SetDeveloperMode(true);

    Engine::Log::Info("{}Request fetch", RemoteConfigTag);
    Enqueue(JobKind::Fetch, std::move(task), rt.GetScheduler());
}

void ApplyCheck(int status) {
    State& s = S();
    if (status == ServicesInit::StatusAvailable) {
        s.App = ServicesApp{Engine::Application::Platform(), Engine::Application::Version()};
        ServicesInit::IsInitialized = true;
        Engine::Log::Info("Analytics and remote configuration service initialised");
    } else {
        Engine::Log::Error("Could not resolve all analytics and remote configuration dependencies: {} ({})",
                           StatusName(status), status);
        ServicesInit::IsInitialized = false;
    }
}


// What a variable of each type accepts; the variables read the values later, so a value
// they could not read is dropped here, named in the log, and the variable keeps its own.
template <typename V, typename Accepts>
void DropUnreadable(Engine::RemoteConfigValues& values, const char* typeName, Accepts accepts) {
    if (!Engine::Runtime::HasCurrent()) return;
    for (V* v : Engine::Runtime::Current().Assets().FindAll<V>()) {
        if (!v->RemoteSettingsVariable) continue;
        auto it = values.find(v->RemoteSettingsId);
        if (it == values.end() || accepts(it->second)) continue;
        // The key comes from outside: quoted and escaped, so it cannot pass for markup.
        Engine::Log::Error("{}Remote value of {} is not a {} for variable \"{}\"; it is ignored", RemoteConfigTag,
                           Engine::DumpJson(Engine::Json(it->first)), typeName, v->Name());
        values.erase(it);
    }
}

template <typename Parse>
bool Parses(const std::string& text, Parse parse) {
    try {
        parse(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void DropUnreadableValues(Engine::RemoteConfigValues& values) {
    using namespace Korvel::Variables;
    using Kind = Engine::RemoteValueKind;
    // A switch takes the remote value's boolean form, a whole number its 64-bit form cut to
    // its low 32 bits: every text with such a form is read, not only what a save would hold.
    DropUnreadable<BoolVariable>(values, "bool",
                                 [](const Engine::RemoteConfigValue& v) { return v.HasBooleanForm(); });
    DropUnreadable<IntVariable>(values, "whole number", [](const Engine::RemoteConfigValue& v) {
        return v.Kind != Kind::Boolean && v.HasWholeNumberForm();
    });
    DropUnreadable<FloatVariable>(values, "number", [](const Engine::RemoteConfigValue& v) {
        return v.Kind != Kind::Boolean && Parses(v.StringValue, FloatVariable::Parse);
    });
    DropUnreadable<StringVariable>(values, "string",
                                   [](const Engine::RemoteConfigValue& v) { return v.Kind == Kind::Text; });
}


void ApplyFetch(RemoteConfigFetch fetch) {
    State& s = S();
    // First stage: keep and activate what the fetch brought.
    if (fetch.Status != Engine::RemoteConfig::FetchSuccess && !fetch.Error.empty())
        Engine::Log::Error("{}{}; the remote settings are left as they were", RemoteConfigTag, fetch.Error);
    if (fetch.Status == Engine::RemoteConfig::FetchSuccess) DropUnreadableValues(fetch.Values);
    s.Config.CompleteFetch(std::move(fetch));
    if (s.Config.LastFetchStatus() != Engine::RemoteConfig::FetchSuccess) {
        Engine::Log::Error("{}Fetch failed or is still pending", RemoteConfigTag);
    } else {
        Engine::Log::Info("{}Fetched", RemoteConfigTag);
        s.Config.ActivateFetched();
        Engine::Log::Info("{}Fetched activated", RemoteConfigTag);
    }

    // Second stage: runs whatever the first found, so a failed fetch also ends the timer.
    Korvel::Variables::VariablesUpdatedHandler::VariablesUpdated();
    Engine::Log::Info("{}Variables updated", RemoteConfigTag);
    s.RemoteConfigFetched = true;
    s.FetchTimer.Dispose();
}

}  // namespace

void ServicesInit::Initialize() {
    State& s = S();
    if (!Engine::Runtime::HasCurrent()) {
        Engine::Log::Error("The remote services need a running game to start");
        return;
    }
    Engine::Runtime& rt = Engine::Runtime::Current();

    std::optional<std::filesystem::path> folder;
    if (rt.HasDataFolder()) folder = rt.Files().Folder();
    auto check = s.CheckForTests;
    Enqueue(JobKind::Check,
            StartWorker([folder, check]() {
                RemoteConfigFetch r;
                try {
                    r.Status = check ? check() : CheckDependencies(folder);
                } catch (...) {
                    r.Status = StatusCheckFailed;
                }
                return r;
            }),
            rt.GetScheduler());

    if (s.EventsSubscribed) return;
    s.EventsSubscribed = true;
    namespace Rx = Engine::Rx;
    // Fires now, after 2 seconds and every 10 seconds, until a fetch cycle completes.
    s.FetchTimer = Rx::Interval(FetchTimerPeriod)
                              .Merge(Rx::Timer(FetchTimerFirst))
                              .StartWith(0)
                              .Subscribe([](const long&) { InitialiseRemoteSettings(); });
    s.FocusSubscription = rt.App()
                              .FocusChanged()
                              .Where([](const bool& focused) { return focused; })
                              .Subscribe([](const bool&) { UpdateRemoteSettings(); });
}

Engine::RemoteConfig& ServicesInit::RemoteConfig() { return S().Config; }

bool ServicesInit::RemoteConfigFetched() { return S().RemoteConfigFetched; }

const ServicesApp* ServicesInit::App() {
    State& s = S();
    return s.App ? &*s.App : nullptr;
}

std::optional<std::string> ServicesInit::UserProperty(const std::string& name) {
    State& s = S();
    auto it = s.UserProperties.find(name);
    if (it == s.UserProperties.end()) return std::nullopt;
    return it->second;
}

void ServicesInit::SetRemoteConfigFile(std::filesystem::path file) { S().RemoteConfigFile = std::move(file); }

void ServicesInit::SetDeterministicStartup(int frame) { S().DeterministicFrame = frame; }

void ServicesInit::SetDependencyCheckForTests(std::function<int()> check) { S().CheckForTests = std::move(check); }

void ServicesInit::ResetForTests() {
    State& s = S();
    for (Job& job : s.Jobs)
        if (job.Result.valid()) job.Result.wait();
    s.Jobs.clear();
    StopDrain();
    s.FetchTimer.Dispose();
    s.FocusSubscription.Dispose();
    s.UpdateDelay.Dispose();
    s.App.reset();
    s.RemoteConfigFetched = false;
    s.EventsSubscribed = false;
    s.EnvironmentSet = false;
    s.UserProperties.clear();
    s.RemoteConfigFile.reset();
    s.DeterministicFrame.reset();
    s.CheckForTests = nullptr;
    s.Config.Clear();
    IsInitialized = false;
}

}  // namespace Variables::Source::Utils
