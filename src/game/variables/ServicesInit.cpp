/*
 * Runs the start-up check and the configuration file reads on worker threads and applies their
 * results on the frame loop. Initialize queues the check and subscribes to a timer and to focus
 * changes; both lead to PerformFetch, which queues a read. Drain takes finished jobs from the
 * front of one queue: the check's result decides whether later signals may fetch, and a fetch's
 * result is filtered, activated and announced to the variables. One State is shared by all of this
 * and is held by reference in the callbacks, so they must be cancelled before it is destroyed.
 */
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

namespace {

using Engine::RemoteConfigFetch;
using Engine::Rx::Scheduler;
using Korvel::Variables::RemoteConfigTag;

// In seconds. On a first Initialize the immediate tick comes before the check's result is applied
// and fetches nothing; this early tick tries again without waiting for the full period.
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

}  // namespace

// What the service keeps between calls. Timers and subscriptions capture its address, which stays
// fixed because the service holds it through a unique_ptr.
struct ServicesInit::State {
    ServicesInit* Self = nullptr;
    Engine::Runtime* Rt = nullptr;
    Engine::RemoteConfig Config;
    std::optional<ServicesApp> App;
    // True after the first completed cycle, failed or not. It stops the timer's path only; a focus
    // regain still fetches.
    bool RemoteConfigFetched = false;
    bool EventsSubscribed = false;
    bool EnvironmentSet = false;
    Engine::Rx::Disposable FetchTimer;  // the start-up fetch timer
    Engine::Rx::Disposable FocusSubscription;
    Engine::Rx::Disposable UpdateDelay;  // the development build's delayed update, the latest one
    std::map<std::string, std::string> UserProperties;

    // When set, it wins over the file in the data folder.
    std::optional<std::filesystem::path> RemoteConfigFile;
    std::optional<int> DeterministicFrame;
    std::function<int()> CheckForTests;

    // In start order. Workers do not touch the queue; they only fulfil the future inside a job.
    std::deque<Job> Jobs;
    // Weak, so that StopDrain can tell when the scheduler has already gone and there is nothing to
    // cancel.
    std::weak_ptr<Scheduler> DrainScheduler;
    // 0 while no drain is scheduled.
    Scheduler::TimerId DrainTimer = 0;
};

namespace {
using State = ServicesInit::State;

bool IsDevelopmentBuild(State& s) { return s.Rt->App().IsDevelopmentBuild(); }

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
    // With an error_code the call does not throw on a file system error; a folder that cannot be
    // examined counts as missing.
    std::error_code ec;
    return std::filesystem::is_directory(*dataFolder, ec) ? ServicesInit::StatusAvailable
                                                          : ServicesInit::StatusDataFolderMissing;
}

// Runs `work` on a worker thread; inline when no thread can be had, the result is the same.
template <typename F>
std::future<RemoteConfigFetch> StartWorker(F work) {
    try {
        // `work` is copied into the thread, so the original is still intact for the inline call if
        // the thread cannot be started.
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        std::promise<RemoteConfigFetch> done;
        done.set_value(work());
        return done.get_future();
    }
}

// Forgets the timer even when the scheduler is gone, so a second call does nothing.
void StopDrain(State& s) {
    if (auto scheduler = s.DrainScheduler.lock(); scheduler && s.DrainTimer) scheduler->Cancel(s.DrainTimer);
    s.DrainTimer = 0;
    s.DrainScheduler.reset();
}

void Drain(State& s, Scheduler& scheduler);

// The drain runs every frame only while work is outstanding.
void EnsureDrain(State& s, Scheduler& scheduler) {
    auto current = s.DrainScheduler.lock();
    // A drain already running on this scheduler is kept, so there is one per queue however many
    // jobs are added. One on another scheduler is replaced.
    if (s.DrainTimer && current.get() == &scheduler) return;
    StopDrain(s);
    s.DrainScheduler = scheduler.WeakHandle();
    s.DrainTimer = scheduler.ScheduleFrames(1, [&s, sc = &scheduler] { Drain(s, *sc); }, 1);
}

void Enqueue(State& s, JobKind kind, std::future<RemoteConfigFetch> result, Scheduler& scheduler) {
    Job job;
    job.Kind = kind;
    job.Result = std::move(result);
    if (s.DeterministicFrame) {
        const uint64_t next = scheduler.Frame() + 1;
        // With a deterministic frame of 5, a check queued at frame 0 is applied at 5, and one
        // queued at frame 9 is applied at 10. A fetch queued at 9 also gets 10. A negative setting
        // counts as 0, because the cast would turn it into a huge frame number. As `next` is at
        // least 1, the result is not confused with the 0 that means "once ready".
        const uint64_t wanted = kind == JobKind::Check ? uint64_t(std::max(*s.DeterministicFrame, 0)) : next;
        job.ApplyFrame = std::max(wanted, next);
    }
    s.Jobs.push_back(std::move(job));
    EnsureDrain(s, scheduler);
}

void ApplyCheck(State& s, int status);
void ApplyFetch(State& s, RemoteConfigFetch fetch);

// Results are applied in the order the work was started.
void Drain(State& s, Scheduler& scheduler) {
    // Stops at the first job that is not due, even when later ones are ready, so a slow check
    // holds back the jobs behind it.
    while (!s.Jobs.empty()) {
        Job& front = s.Jobs.front();
        if (front.ApplyFrame) {
            // The drain stays scheduled and looks again on the next frame.
            if (scheduler.Frame() < front.ApplyFrame) break;
        } else if (front.Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            break;
        }
        // The job leaves the queue before get(), which rethrows whatever the worker threw;
        // otherwise a failed job would come up again every frame.
        Job job = std::move(front);
        s.Jobs.pop_front();
        // A deterministic run waits here for a worker that has not finished.
        RemoteConfigFetch result = job.Result.get();
        if (job.Kind == JobKind::Check)
            ApplyCheck(s, result.Status);
        else
            ApplyFetch(s, std::move(result));
    }
    // Jobs that are not due yet keep the drain alive.
    if (s.Jobs.empty()) StopDrain(s);
}

void SetUserProperties(State& s);
void UpdateRemoteSettings(State& s);
void PerformFetch(State& s);

// Called on each timer tick. Nothing is requested while the check has not passed; the ticks that
// follow try again until a cycle completes.
void InitialiseRemoteSettings(State& s) {
    if (s.RemoteConfigFetched) return;
    SetUserProperties(s);
    if (!IsDevelopmentBuild(s)) {
        UpdateRemoteSettings(s);
        return;
    }
    // RemoteConfigFetched is not looked at again after the delay, so this update fetches even if a
    // focus regain has completed a cycle meanwhile.
    s.UpdateDelay = Engine::Rx::Timer(s.Rt->GetScheduler(), DevelopmentFetchDelay).Subscribe([&s](const long&) {
        UpdateRemoteSettings(s);
    });
}

void SetUserProperties(State& s) {
    // Does nothing before the check has passed or after the property is set, so both callers can
    // call it without looking first.
    if (!s.Self->IsInitialized || s.EnvironmentSet) return;
    s.EnvironmentSet = true;
    s.UserProperties["build"] = IsDevelopmentBuild(s) ? "development" : "release";
}

// Reached from the timer and from a focus regain. A request made before the check has passed is
// dropped, not kept for later.
void UpdateRemoteSettings(State& s) {
    SetUserProperties(s);
    if (!s.Self->IsInitialized) return;
    PerformFetch(s);
}

void PerformFetch(State& s) {
    Engine::Runtime& rt = *s.Rt;

    // The desktop service has no cache: every fetch reads the file afresh, so a development
    // build's zero cache time changes nothing and only the developer mode is switched on.
    std::optional<std::filesystem::path> file;
    bool required = false;
    // The chosen file is passed to ReadFile as required, the one in the data folder as optional.
    if (s.RemoteConfigFile) {
        file = *s.RemoteConfigFile;
        required = true;
    } else if (rt.HasDataFolder()) {
        file = rt.Files().PathOf(ServicesInit::RemoteConfigFileName);
    }
    // The path is captured by value, so the worker reads neither State nor the runtime, and a
    // later SetRemoteConfigFile does not affect a read under way.
    auto task = StartWorker([file, required]() {
        // Without a file the worker returns a default-constructed result, and ApplyFetch goes by
        // the status in it.
        return file ? Engine::RemoteConfig::ReadFile(*file, required) : RemoteConfigFetch{};
    });
    if (IsDevelopmentBuild(s)) s.Config.SetDeveloperMode(true);

    Engine::Log::Info("{}Request fetch", RemoteConfigTag);
    Enqueue(s, JobKind::Fetch, std::move(task), rt.GetScheduler());
}

void ApplyCheck(State& s, int status) {
    if (status == ServicesInit::StatusAvailable) {
        // Filled before the flag is set, so main-thread code that sees IsInitialized true also
        // finds the handle.
        s.App = ServicesApp{Engine::Application::Platform(), Engine::Application::Version()};
        s.Self->IsInitialized = true;
        Engine::Log::Info("Analytics and remote configuration service initialised");
    } else {
        Engine::Log::Error("Could not resolve all analytics and remote configuration dependencies: {} ({})",
                           StatusName(status), status);
        // Initialize can be called again and repeats the check, so the flag may still be true from
        // an earlier pass.
        s.Self->IsInitialized = false;
    }
}


// What a variable of each type accepts; the variables read the values later, so a value
// they could not read is dropped here, named in the log, and the variable keeps its own.
template <typename V, typename Accepts>
void DropUnreadable(State& s, Engine::RemoteConfigValues& values, const char* typeName, Accepts accepts) {
    for (V* v : s.Rt->Assets().FindAll<V>()) {
        // A variable that does not follow remote settings has no say over a value, even if its id
        // matches.
        if (!v->RemoteSettingsVariable) continue;
        auto it = values.find(v->RemoteSettingsId);
        if (it == values.end() || accepts(it->second)) continue;
        // The key comes from outside: quoted and escaped, so it cannot pass for markup.
        Engine::Log::Error("{}Remote value of {} is not a {} for variable \"{}\"; it is ignored", RemoteConfigTag,
                           Engine::DumpJson(Engine::Json(it->first)), typeName, v->Name());
        // Erased after the message, which still uses the key. The value is gone for every variable
        // with this id; those visited later find no entry and log nothing.
        values.erase(it);
    }
}

// Uses the parser's exception as the answer and discards the parsed value.
template <typename Parse>
bool Parses(const std::string& text, Parse parse) {
    try {
        parse(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void DropUnreadableValues(State& s, Engine::RemoteConfigValues& values) {
    using namespace Korvel::Variables;
    using Kind = Engine::RemoteValueKind;
    DropUnreadable<BoolVariable>(s, values, "bool", [](const Engine::RemoteConfigValue& v) {
        // Of the kinds other than Boolean, only Text gets as far as the parser.
        return v.Kind == Kind::Boolean || (v.Kind == Kind::Text && Parses(v.StringValue, BoolVariable::Parse));
    });
    DropUnreadable<IntVariable>(s, values, "whole number", [](const Engine::RemoteConfigValue& v) {
        // Booleans are refused before parsing; a Text value passes if its characters read as a
        // whole number.
        return v.Kind != Kind::Boolean && Parses(v.StringValue, IntVariable::Parse);
    });
    DropUnreadable<FloatVariable>(s, values, "number", [](const Engine::RemoteConfigValue& v) {
        return v.Kind != Kind::Boolean && Parses(v.StringValue, FloatVariable::Parse);
    });
    // No conversion is tried here, so a value of another kind is dropped even though it has a
    // StringValue.
    DropUnreadable<StringVariable>(s, values, "string",
                                   [](const Engine::RemoteConfigValue& v) { return v.Kind == Kind::Text; });
}


void ApplyFetch(State& s, RemoteConfigFetch fetch) {
    // First stage: keep and activate what the fetch brought.
    if (fetch.Status != Engine::RemoteConfig::FetchSuccess && !fetch.Error.empty())
        Engine::Log::Error("{}{}; the remote settings are left as they were", RemoteConfigTag, fetch.Error);
    // Must come before CompleteFetch, which is handed the values by move.
    if (fetch.Status == Engine::RemoteConfig::FetchSuccess) DropUnreadableValues(s, fetch.Values);
    s.Config.CompleteFetch(std::move(fetch));
    if (s.Config.LastFetchStatus() != Engine::RemoteConfig::FetchSuccess) {
        Engine::Log::Error("{}Fetch failed or is still pending", RemoteConfigTag);
    } else {
        Engine::Log::Info("{}Fetched", RemoteConfigTag);
        // Has to precede VariablesUpdated below: the sync handlers it calls read their values
        // through Config.
        s.Config.ActivateFetched();
        Engine::Log::Info("{}Fetched activated", RemoteConfigTag);
    }

    // Second stage: runs whatever the first found, so a failed fetch also ends the timer.
    Korvel::Variables::VariablesUpdatedHandler::VariablesUpdated();
    Engine::Log::Info("{}Variables updated", RemoteConfigTag);
    // In a release build whose check passes after 1 second, the tick at 2 requests the fetch, and
    // applying its result ends the timer before the tick at 10.
    s.RemoteConfigFetched = true;
    s.FetchTimer.Dispose();
}

}  // namespace

ServicesInit::ServicesInit(Engine::Runtime& runtime) : _state(std::make_unique<State>()) {
    _state->Self = this;
    _state->Rt = &runtime;
}

// Waits for workers and cancels the callbacks while _state still exists.
ServicesInit::~ServicesInit() { ResetForTests(); }

ServicesInit& ServicesInit::Of(Engine::Runtime& runtime) { return runtime.Service<ServicesInit>(); }

// Each call queues a new check; the subscriptions are made only once until a reset.
void ServicesInit::Initialize() {
    State& s = *_state;
    Engine::Runtime& rt = *s.Rt;

    // Folder and test check are copied on the calling thread, so the worker does not reach into
    // State.
    std::optional<std::filesystem::path> folder;
    if (rt.HasDataFolder()) folder = rt.Files().Folder();
    auto check = s.CheckForTests;
    Enqueue(s, JobKind::Check,
            StartWorker([folder, check]() {
                RemoteConfigFetch r;
                try {
                    r.Status = check ? check() : CheckDependencies(folder);
                } catch (...) {
                    // Turned into a status here; left in the future, the exception would come out
                    // of get() in Drain.
                    r.Status = StatusCheckFailed;
                }
                return r;
            }),
            rt.GetScheduler());

    if (s.EventsSubscribed) return;
    s.EventsSubscribed = true;
    namespace Rx = Engine::Rx;
    // Fires now, after 2 seconds and every 10 seconds, until a fetch cycle completes.
    s.FetchTimer = Rx::Interval(rt.GetScheduler(), FetchTimerPeriod)
                              .Merge(Rx::Timer(rt.GetScheduler(), FetchTimerFirst))
                              .StartWith(0)
                              .Subscribe([&s](const long&) { InitialiseRemoteSettings(s); });
    // Losing focus gives false and is filtered out. This subscription outlives the timer, so
    // settings are read again at each regain.
    s.FocusSubscription = rt.App()
                              .FocusChanged()
                              .Where([](const bool& focused) { return focused; })
                              .Subscribe([&s](const bool&) { UpdateRemoteSettings(s); });
}

Engine::RemoteConfig& ServicesInit::RemoteConfig() { return _state->Config; }

bool ServicesInit::RemoteConfigFetched() const { return _state->RemoteConfigFetched; }

const ServicesApp* ServicesInit::App() const {
    const State& s = *_state;
    // Points into State, so the pointer must not be kept across ResetForTests.
    return s.App ? &*s.App : nullptr;
}

std::optional<std::string> ServicesInit::UserProperty(const std::string& name) const {
    const State& s = *_state;
    auto it = s.UserProperties.find(name);
    if (it == s.UserProperties.end()) return std::nullopt;
    return it->second;
}

// Looked at when a fetch is requested, so it affects the requests that follow.
void ServicesInit::SetRemoteConfigFile(std::filesystem::path file) { _state->RemoteConfigFile = std::move(file); }

// Looked at when a job is queued; set it before Initialize to cover the check.
void ServicesInit::SetDeterministicStartup(int frame) { _state->DeterministicFrame = frame; }

void ServicesInit::SetDependencyCheckForTests(std::function<int()> check) { _state->CheckForTests = std::move(check); }

void ServicesInit::ResetForTests() {
    State& s = *_state;
    // Waits first, since a running check supplied by a test may use objects that the test destroys
    // next.
    for (Job& job : s.Jobs)
        if (job.Result.valid()) job.Result.wait();
    s.Jobs.clear();
    // The callbacks are cancelled before the fields they use are cleared.
    StopDrain(s);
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
