/*
 * Times two jobs of the workforce model: making a new list of candidates for hire, and turning a
 * large crew into save text. Both use a fixture that creates the model and small stand-alone
 * tables in a runtime's asset registry, so no content files are read. The model must be configured
 * with those tables before the assets are enabled. The length of the hire list reaches the model
 * through a company attribute, not as a direct argument.
 */
#include "engine/Runtime.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Gameplay::Model::LumberjackData;
using Gameplay::Model::LumberjacksModel;
using Services::CompanyAttributes::IntCompanyAttribute;

// A workforce wired to small tables; the hire list holds `hireListSize` candidates.
struct Workforce {
    // The registry in Rt creates the assets, and the two pointers below only refer to them, so
    // they are good for as long as Rt lives.
    Engine::Runtime Rt;
    LumberjacksModel* Model = nullptr;
    Gameplay::Model::CompanyModel* Company = nullptr;

    explicit Workforce(int hireListSize) {
        auto& assets = Rt.Assets();
        Company = &assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");
        Company->Level.SetValue(12);
        auto& coins = assets.Create<Services::Currency>("Coins");
        auto& xp = assets.Create<Data::ExperienceData>("ExperienceData");
        std::vector<int> needs;
        std::vector<double> prices;
        // Index 0 holds level 1: the needs run 60, 120 and so on to 3000, the prices 16, 32 and so
        // on to 800.
        for (int level = 1; level <= 50; ++level) {
            needs.push_back(60 * level);
            prices.push_back(16.0 * level);
        }
        xp.SetExperiencePerLevel(needs);
        xp.SetPricesOfLevelUp(prices);
        Data::LumberjackVisualsList::Looks lists[4];
        for (int r = 0; r < 4; ++r)
            for (int i = 0; i < 4; ++i) {
                auto& look = assets.Create<Data::LumberjackVisualData>("Look" + std::to_string(r * 10 + i));
                // Ids stay distinct because i is below 10: r = 2 and i = 3 give the name Look23
                // and the id 24. Even i are male, so each of the four lists has two looks of
                // either sex.
                look.Id = r * 10 + i + 1;
                look.Male = i % 2 == 0;
                lists[r].push_back(&look);
            }
        auto& visuals = assets.Create<Data::LumberjackVisualsList>("LumberjackVisualsList");
        visuals.SetNames({"Arlo", "Bennett", "Calder", "Dax"}, {"Ada", "Bryony", "Clara", "Delia"});
        visuals.SetVisuals(lists[0], lists[1], lists[2], lists[3], {});
        auto& crew = assets.Create<IntCompanyAttribute>("CrewSize");
        // A limit far above the thousand workers that the save benchmark adds.
        crew.SetEffects({1000000});
        auto& shop = assets.Create<IntCompanyAttribute>("HireListSize");
        shop.SetEffects({hireListSize});
        Model = &assets.Create<LumberjacksModel>("LumberjacksModel");
        Model->Configure(Company, &visuals, &xp, &shop, &crew, &coins);
        assets.EnableAll();
    }
};

void BM_GenerateHireList(benchmark::State& state) {
    Workforce w(int(state.range(0)));
    for (auto _ : state) {
        // The whole list is made again in each pass, and the items processed are counted as
        // candidates, not as lists.
        w.Model->ReloadHireableLumberjacks();
        benchmark::DoNotOptimize(w.Model->HireableLumberjacks.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateHireList)->Arg(100);

void BM_SaveWorkforce(benchmark::State& state) {
    Workforce w(10);
    for (int i = 0; i < state.range(0); ++i) {
        LumberjackData d = w.Model->GenerateLumberjack()->GetData();
        // Odd numbers go to the active crew and even ones to the inactive, so 1000 workers split
        // into 500 and 500.
        if (i % 2) w.Model->AddActiveLumberjack(d);
        else w.Model->AddInactiveLumberjack(d);
    }
    w.Model->ReloadHireableLumberjacks();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = w.Model->GetStringValue();
        // Overwritten in each pass, so the counter reports the size of the last text.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SaveWorkforce)->Arg(1000);

}  // namespace
