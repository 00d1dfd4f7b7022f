// libFuzzer: every content file loader, each given the same text (a fresh registry each,
// with the assets the loader reads from earlier files made from the shipped content).
#include "engine/core/Log.h"
#include "engine/scene/DataAsset.h"
#include "game/content/AnalyticsContent.h"
#include "game/content/BoostersContent.h"
#include "game/content/CompanyContent.h"
#include "game/content/ContentReader.h"
#include "game/content/CurrenciesContent.h"
#include "game/content/GameContent.h"
#include "game/content/InterfaceContent.h"
#include "game/content/LayoutsContent.h"
#include "game/content/LooksContent.h"
#include "game/content/MapContent.h"
#include "game/content/ReviewContent.h"
#include "game/content/SaveContent.h"
#include "game/content/ShopContent.h"
#include "game/content/SoundsContent.h"
#include "game/content/StylesContent.h"
#include "game/content/UpgradesContent.h"
#include "game/content/VariablesContent.h"
#include "game/content/WorkersContent.h"
#include "game/content/WorkforceContent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace {
using Loader = std::function<void(const Content::ContentNode&, Engine::AssetRegistry&)>;

// Runs one loader on the text and treats a std::exception as a normal refusal of bad input.
// Anything else, such as a crash or an exception of another type, gets through to the fuzzer as a
// finding.
void Try(const std::string& text, const Loader& load) {
    try {
        // A registry for each call keeps the assets one loader made, even those of a load that
        // broke off halfway, out of the next loader's way.
        Engine::AssetRegistry assets;
        // Parsing is inside the try as well, so text that cannot be parsed ends here and the
        // loader is not called. The name is only a label for the text; no such file is opened.
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        load(file.Root(), assets);
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initializer runs on the first input only. The comma expression turns logging off
    // and then yields true, which gives the variable its value.
    static bool quiet = (Engine::Log::SetEnabled(false), true);
    (void)quiet;
    // The length is passed because the input has no closing zero and may hold zero bytes inside.
    std::string text(reinterpret_cast<const char*>(data), size);
    // Each lambda fits a loader to the common signature and drops any result. As Try catches
    // refusals, a loader that rejects the text does not keep the later ones from seeing it.
    Try(text, [](auto& root, auto& assets) { Content::LoadMap(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadVariables(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadBoosters(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadReview(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadAnalytics(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadCompany(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadCurrencies(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadTreeKinds(root, assets); });
    // This loader also takes a layout id. It is fixed, so the text is the only thing that varies
    // between runs.
    Try(text, [](auto& root, auto& assets) { Content::LoadLayout(root, "c1-s1", assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadLooks(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadSounds(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadStyles(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadUpgrades(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadWorkerTables(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadWorkforce(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadSaveSetup(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadShop(root, assets); });
    Try(text, [](auto& root, auto& assets) { Content::LoadInterface(root, assets); });
    // Zero lets libFuzzer keep the input in its corpus if it reached new code, even when the
    // loaders refused it.
    return 0;
}
