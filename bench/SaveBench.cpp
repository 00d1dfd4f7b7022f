/*
 * Measures saving at two levels. The first two benchmarks drive a persistor alone over assets in
 * memory, once to build the save text and once to read it back. The last one starts a whole
 * headless game in a folder on disk, plays it a little between saves and times only the save
 * request. That game must be shut down before its folder is deleted.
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

// Assets owns the objects and Items points at the same ones in the same order. Each asset has its
// own heap block, so the pointers stay valid while the vectors grow. The setup has to outlive the
// persistor that is given Items, which is why the benchmarks declare it first.
struct SaveSetup {
    std::vector<std::unique_ptr<BenchAsset>> Assets;
    std::vector<VariablePersistor::Item*> Items;
    explicit SaveSetup(int n) {
        for (int i = 0; i < n; ++i) {
            auto a = std::make_unique<BenchAsset>();
            a->Key = "variable_" + std::to_string(i);
            // Mixes two kinds of text: i = 0 gives "True", 1 gives "7919", 2 gives "15838", and 3
            // gives "True" again.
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

void BM_LoadSaveText(benchmark::State& state) {
    SaveSetup setup(int(state.range(0)));
    VariablePersistor p("bench.save", setup.Items, nullptr);
    std::string text = p.GetStringValue();
    // The text comes from the same persistor, so its keys match the items, and each pass writes
    // back the values they already hold.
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
        // The inner scope destroys the runner and the host before the folder is removed below.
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
            // Play is kept off the clock, and the allocation guard starts only after it, so both
            // the time and the count belong to the save alone.
            state.PauseTiming();
            host.Advance(0.5);
            state.ResumeTiming();
            Engine::Testing::AllocationGuard guard;
            error = host.Runtime().App().RequestSave();
            allocations += guard.Count();
            // An empty string means the save succeeded. After SkipWithError the loop has to be
            // left by hand.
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

}  // namespace
