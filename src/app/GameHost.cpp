/*
 * Owns one run of the game from start to shutdown. Start sets up logging, the runtime, its
 * settings and the content in that order, then loads the boot scene; Frame and Advance move the
 * run on, and Quit ends it. The _quit flag ties them together: once it is set, Frame does nothing,
 * Advance stops and a second Quit returns at once.
 */
#include "app/GameHost.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/DataFolder.h"
#include "game/audio/ClipSynthesizer.h"
#include "game/boot/GameScenes.h"
#include "game/content/ContentReader.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/systems/boosters/BoostersService.h"
#include "game/variables/ServicesInit.h"

namespace App {

GameHost::GameHost() = default;

GameHost::~GameHost() {
    if (_runtime && !_quit) Quit();
    // The runtime goes first, while _content and the log sinks still exist. Left to member order,
    // _content would be destroyed before it. The sinks are then unregistered before their owners
    // free them, because the log was given raw pointers.
    _runtime.reset();
    if (_capture) Engine::Log::RemoveSink(_capture.get());
    if (_console) Engine::Log::RemoveSink(_console.get());
    if (_capture) Engine::Log::SetEnabled(_logWasEnabled);
}

bool GameHost::Start(const Options& options, std::string& error) {
    _capture = std::make_unique<Engine::CaptureLogSink>(CapturedLogLines);
    // Read before the log is switched on below, so the destructor can restore the earlier state.
    _logWasEnabled = Engine::Log::IsEnabled();
    Engine::Log::SetEnabled(true);
    Engine::Log::AddSink(_capture.get());
    if (options.LogToConsole) {
        _console = std::make_unique<Engine::ConsoleLogSink>();
        Engine::Log::AddSink(_console.get());
    }

    _runtime = std::make_unique<Engine::Runtime>();
    auto& rt = *_runtime;
    rt.App().SetDevelopmentBuild(options.Dev);
    rt.App().SetLogRequested(options.LogToConsole);
    if (options.HasSeed) rt.GetRandom().Seed(options.Seed);
    if (options.SimulatedClock) rt.Clock().UseSimulated(Engine::WallClock::SystemNow());

    try {
        _dataFolder = Engine::DataFolder::Resolve(options.DataDir);
        rt.SetDataFolder(_dataFolder);
    } catch (const std::exception& e) {
        error = std::string("cannot use the data folder: ") + e.what();
        return false;
    }

    using Variables::Source::Utils::ServicesInit;
    if (options.RemoteConfigFile) ServicesInit::Of(rt).SetRemoteConfigFile(*options.RemoteConfigFile);
    if (options.Deterministic) ServicesInit::Of(rt).SetDeterministicStartup(RemoteStartupFrame);

    Engine::Log::Info("Content from {}", options.ContentDir.string());
    try {
        _content = Content::GameContent::Load(options.ContentDir, rt.Assets());
    } catch (const Content::ContentError& e) {
        error = std::string("broken content: ") + e.what();
        return false;
    }
    rt.Assets().EnableAll();
    Boot::RegisterGameScenes(rt, _content);
    if (!rt.Scenes().LoadScene("GameBoot")) {
        error = "the boot scene could not be built";
        return false;
    }
    return true;
}

void GameHost::Frame(double unscaledDelta) {
    if (!_runtime || _quit) return;
    _runtime->Step(unscaledDelta);
    if (_runtime->App().RestartRequested()) {
        _restart = true;
        Quit();
    }
}

void GameHost::Advance(double seconds) {
    // Whole fixed steps; a remainder carries over to the next call.
    _pendingTime += seconds;
    // The small tolerance absorbs rounding, so a step that is due isn't put off to the next call.
    // Advance(0.025) runs one step and keeps about 0.0083; a second Advance(0.025) brings that to
    // about 0.0333 and runs two.
    while (_pendingTime >= FixedStep - 1e-9 && !_quit) {
        Frame(FixedStep);
        _pendingTime -= FixedStep;
    }
    // A step taken within the tolerance can leave a tiny negative remainder, which is dropped
    // here.
    if (_pendingTime < 0) _pendingTime = 0;
}

void GameHost::Quit() {
    if (_quit || !_runtime) return;
    _runtime->App().Quit();
    // Copied before Shutdown, so the reason for a failed save can still be read from the host
    // after the run has ended.
    _quitSaveError = _runtime->App().QuitSaveError();
    _quit = true;
    _runtime->Shutdown();
}

void GameHost::SynthesizeSounds() { Audio::ClipSynthesizer::FillAll(_runtime->Assets()); }

bool GameHost::ShowBoosterOffer() {
    auto* boosters = _content.Boosters;
    if (!boosters || !boosters->BoostersService || !boosters->AnyBoosterOfferRunning()) return false;
    boosters->BoostersService->ShowBoosterWindow(boosters->BoosterOfferType);
    return true;
}

}  // namespace App
