// Every loader of outside data answers each file of the public JSON corpus with a result
// or a clear error: no crash, no hang, no stack overflow on deep nesting.
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "game/content/AnalyticsContent.h"
#include "game/content/BoostersContent.h"
#include "game/content/ShopContent.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/content/ReviewContent.h"
#include "game/content/InterfaceContent.h"
#include "game/gameplay/actions/WorkerActions.h"
#include "game/content/CompanyContent.h"
#include "game/content/CurrenciesContent.h"
#include "game/content/LayoutsContent.h"
#include "game/content/LooksContent.h"
#include "game/content/MapContent.h"
#include "game/content/SaveContent.h"
#include "game/content/SoundsContent.h"
#include "game/content/StylesContent.h"
#include "game/content/UpgradesContent.h"
#include "game/content/VariablesContent.h"
#include "game/content/WorkersContent.h"
#include "game/content/WorkforceContent.h"
#include "game/services/Currency.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/VariablePersistor.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {
// Lists the .json files of the corpus in sorted order, or nothing when the folder is absent, which
// the test turns into a skip.
std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> out;
    std::filesystem::path dir = std::filesystem::path(TIMBERCREW_TESTDATA_DIR) / "JSONTestSuite";
    std::error_code ec;
    // The error_code form answers false for a missing folder instead of throwing.
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes runs visit the files in the same
    // sequence.
    std::sort(out.begin(), out.end());
    return out;
}

// Runs one load and accepts a normal return or a std::exception. A crash, a hang or a thrown value
// of another type is not absorbed, and those are what the test is there to expose. A load that
// throws skips the rest of its own lambda but not the later Survives calls.
template <typename F>
void Survives(const std::string& text, F&& load) {
    try {
        load(text);
    } catch (const std::exception&) {
        // A clear error is a fine answer.
    }
}
}  // namespace

TEST(JsonCorpus, EveryLoaderAnswersEveryFile) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "JSONTestSuite not found beside the repository";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        // Some corpus files are malformed on purpose, so the text is handed on unparsed and each
        // loader has to deal with it by itself.
        std::string text = Testing::ReadFile(path);

        // The text goes in by two routes: through a persistor that holds the storage, then
        // straight into the storage. Both share one guarded call, so when the persistor throws,
        // the direct route is not tried for that file.
        Survives(text, [](const std::string& t) {
            UI::Utils::GenericStorage storage;
            Korvel::Variables::Persistance::VariablePersistor p("x.save", {&storage}, nullptr);
            p.SetStringValue(t);
            storage.SetStringValue(t);
        });
        Survives(text, [](const std::string& t) {
            Services::LevelProgress::LevelProgressService progress;
            progress.SetStringValue(t);
        });
        using Loader = std::function<void(const Content::ContentNode&, Engine::AssetRegistry&)>;
        // The loaders that take a content node and a registry. The lambdas drop the results, which
        // lets loaders with different return types share one list, and LoadLayout gets a fixed id
        // of "a" to fit the same form. A new loader of this kind is covered once it is added here.
        const std::vector<Loader> loaders = {
            [](auto& n, auto& a) { Content::LoadMap(n, a); },
            [](auto& n, auto& a) { Content::LoadVariables(n, a); },
            [](auto& n, auto& a) { Content::LoadAnalytics(n, a); },
            [](auto& n, auto& a) { Content::LoadCurrencies(n, a); },
            [](auto& n, auto& a) { Content::LoadCompany(n, a); },
            [](auto& n, auto& a) { Content::LoadUpgrades(n, a); },
            [](auto& n, auto& a) { Content::LoadStyles(n, a); },
            [](auto& n, auto& a) { Content::LoadWorkerTables(n, a); },
            [](auto& n, auto& a) { Content::LoadLooks(n, a); },
            [](auto& n, auto& a) { Content::LoadWorkforce(n, a); },
            [](auto& n, auto& a) { Content::LoadSaveSetup(n, a); },
            [](auto& n, auto& a) { Content::LoadTreeKinds(n, a); },
            [](auto& n, auto& a) { Content::LoadSounds(n, a); },
            [](auto& n, auto& a) { Content::LoadLayout(n, "a", a); },
            [](auto& n, auto& a) { Content::LoadBoosters(n, a); },
            [](auto& n, auto& a) { Content::LoadReview(n, a); },
            [](auto& n, auto& a) { Content::LoadShop(n, a); },
            [](auto& n, auto& a) { Content::LoadInterface(n, a); },
        };
        for (const auto& load : loaders)
            Survives(text, [&](const std::string& t) {
                // A new registry for each loader, so assets made by one cannot cause a name clash
                // in the next.
                Engine::AssetRegistry assets;
                // Parsing happens inside the guarded call, so an error about text that is not JSON
                // is caught just like one from the loader.
                auto file = Content::ContentFile::FromText("corpus.json", t);
                load(file.Root(), assets);
            });
        Survives(text, [](const std::string& t) {
            Engine::AssetRegistry assets;
            // The registry gets the stock actions and then the worker actions before the graph is
            // built, because FromText takes it as an argument. An empty asset registry is enough
            // to register them.
            auto actions = Engine::Fsm::ActionRegistry::WithStockActions();
            Gameplay::Actions::RegisterWorkerActions(actions, assets);
            Engine::Fsm::Graph::FromText("worker.json", t, actions);
        });
        // From here on the text arrives as a saved value: SetStringValue takes the raw string,
        // with no ContentFile in front to turn broken JSON away. The objects are newly made for
        // each file, so nothing carries over from the text before.
        Survives(text, [](const std::string& t) {
            Services::Currency coins;
            coins.SetStringValue(t);
        });
        Survives(text, [](const std::string& t) {
            Services::PassiveIncome::PassiveIncomeData vault;
            vault.SetStringValue(t);
        });
        Survives(text, [](const std::string& t) {
            Services::DailyReward::DailyRewardModel daily;
            daily.SetStringValue(t);
        });
    }
}
