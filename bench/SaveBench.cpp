/*
 * Times saving at three levels: turning a thousand assets into save text and back, an autosave of
 * the running game, and the save made when the window loses focus with a large workforce. The
 * first two benches use made-up assets and start no game. The other two start a host in a folder
 * of their own, play a few seconds with the terms accepted, then alternate untimed play with one
 * timed save, so that each save has changes to write. The host ends in an inner scope before its
 * folder is removed.
 */
#include "BenchGame.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/storage/FileStore.h"
#include "game/content/GameContent.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/variables/JsonHelper.h"
#include "game/variables/PersistableDataAsset.h"
#include "game/variables/VariablePersistor.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
using Korvel::Variables::Persistance::VariablePersistor;

// A variable-like asset: a short key and a short value text.
struct BenchAsset : Variables::Source::Persistance::PersistableDataAsset {
    std::string Key, Value;
    std::string GetKey() override { return Key; }
    std::string GetStringValue() override { return Value; }
    void SetStringValue(const std::string& v) override { Value = v; }
};

// Assets owns the objects and Items points at them. The pointers survive the move and the vector's
// growth, as those move the unique_ptr and not the asset. A persistor given Items must not outlive
// this.
struct SaveSetup {
    std::vector<std::unique_ptr<BenchAsset>> Assets;
    std::vector<VariablePersistor::Item*> Items;
    explicit SaveSetup(int n) {
        for (int i = 0; i < n; ++i) {
            auto a = std::make_unique<BenchAsset>();
            a->Key = "variable_" + std::to_string(i);
            // Assets 0, 3 and 6 hold "True", 1 holds "7919" and 2 holds "15838": a mix of flags
            // and numbers.
            a->Value = i % 3 == 0 ? "True" : std::to_string(i * 7919);
            Items.push_back(a.get());
            Assets.push_back(std::move(a));
        }
    }
};

void BM_BuildSaveText(benchmark::State& state) {
    SaveSetup setup(int(state.range(0)));
    VariablePersistor p("bench.save", setup.Items, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(p.GetStringValue());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSaveText)->Arg(1000);

// The text is made from the same assets, so each pass loads the values they already hold.
void BM_LoadSaveText(benchmark::State& state) {
    SaveSetup setup(int(state.range(0)));
    VariablePersistor p("bench.save", setup.Items, nullptr);
    std::string text = p.GetStringValue();
    for (auto _ : state) p.SetStringValue(text);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_LoadSaveText)->Arg(1000);
// One autosave of the real game on disk (the save file, its backups and the level file) as a
// batch run makes it, half a game second of play apart so that every save has news to write.
void BM_GameAutosave(benchmark::State& state) {
    const auto dir = Bench::DiskFolder("autosave");
    {
        App::GameHost host;
        if (!Bench::StartHost(host, dir, state)) return;
        std::string error;
        App::HeadlessRunner::UseBatchWrites(host.Runtime().Files(), true);
        App::CommandLine commandLine;
        commandLine.Headless = true;
        App::HeadlessRunner runner(host, commandLine);
        for (int s = 0; s < 5; ++s) {
            host.Advance(1);
            runner.AcceptTermsIfAsked();
        }
        size_t allocations = 0;
        for (auto _ : state) {
            // The play between saves is kept out of the time, and the guard starts after it, so
            // the allocations counted are the save's alone.
            state.PauseTiming();
            host.Advance(0.5);
            state.ResumeTiming();
            Engine::Testing::AllocationGuard guard;
            // An empty string means the save succeeded.
            error = host.Runtime().App().RequestSave();
            allocations += guard.Count();
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
        state.counters["allocs_per_save"] = double(allocations) / double(state.iterations());
        host.Quit();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameAutosave)->Unit(benchmark::kMicrosecond)->Iterations(400);

// What a window frame pays when it saves a company of 1,000 workers (the focus-loss save: the
// save file with its backups and the level file). Arg 1: the writer thread does the disk, as in
// the window; 0: the frame writes and syncs the files itself.
void BM_ThousandWorkerSaveFrame(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    const auto dir = Bench::DiskFolder(background ? "save-frame-background" : "save-frame-direct");
    {
        App::GameHost host;
        if (!Bench::StartHost(host, dir, state)) return;
        App::CommandLine commandLine;
        commandLine.Headless = true;
        App::HeadlessRunner runner(host, commandLine);
        for (int s = 0; s < 5; ++s) {
            host.Advance(1);
            runner.AcceptTermsIfAsked();
        }
        auto& rt = host.Runtime();
        auto* workers = rt.Assets().Find<Gameplay::Model::LumberjacksModel>("LumberjacksModel");
        if (!workers) {
            state.SkipWithError("no workforce");
            return;
        }
        // Both lists count, so the workers the game started with are part of the 1,000.
        while (workers->ActiveLumberjacks.size() + workers->InactiveLumberjacks.size() < 1000)
            workers->AddInactiveLumberjack(workers->GenerateLumberjack()->GetData());
        rt.Files().SetBackgroundWrites(background);
        auto& app = rt.App();
        // The first save writes every worker's text and grows the buffers; the bench measures the ones after.
        app.SetFocus(false);
        // Focus must be back before the loop, or the first timed loss would be no change.
        app.SetFocus(true);
        size_t allocations = 0, bytes = 0;
        for (auto _ : state) {
            state.PauseTiming();
            host.Advance(0.5);
            std::string error;
            // In background mode the previous save may still be on its way to disk. Waiting here,
            // untimed, keeps it out of the next measurement and brings up a write that failed.
            if (!rt.Files().FlushWrites(&error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            state.ResumeTiming();
            {
                Engine::Testing::AllocationGuard guard;
                // The one timed step. With the writer thread on, the disk work may go on after
                // this returns.
                app.SetFocus(false);
                allocations += guard.Count();
            }
            state.PauseTiming();
            app.SetFocus(true);
            state.ResumeTiming();
        }
        std::string error;
        // The last save has to be on disk before its size is read.
        if (!rt.Files().FlushWrites(&error)) state.SkipWithError(error.c_str());
        if (auto text = rt.Files().ReadText("timbercrew.save")) bytes = text->size();
        // An unreadable file leaves bytes at 0 and fails here too. The limit comes to 100 bytes a
        // worker.
        if (bytes < 100000) state.SkipWithError("the save holds fewer than 1,000 workers");
        state.counters["allocs_per_save"] = double(allocations) / double(state.iterations());
        state.counters["save_bytes"] = double(bytes);
        host.Quit();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ThousandWorkerSaveFrame)->ArgName("background")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
