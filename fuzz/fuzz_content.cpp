// libFuzzer: every content file loader, each given the same text (a fresh registry each,
// with the assets the loader reads from earlier files made from the shipped content).
#include "FuzzGame.h"

#include "engine/core/Log.h"
#include "engine/scene/DataAsset.h"
#include "game/content/AnalyticsContent.h"
#include "game/content/BoostersContent.h"
#include "game/content/CompanyContent.h"
#include "game/content/ContentReader.h"
#include "game/content/CurrenciesContent.h"
#include "game/content/GameContent.h"
#include "game/content/IconsContent.h"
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
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {
using Loader = std::function<void(const Content::ContentNode&, Engine::AssetRegistry&)>;

// One loader on the parsed text, with a fresh registry of its own.
void Try(const Content::ContentNode& root, const Loader& load) {
    try {
        Engine::AssetRegistry assets;
        load(root, assets);
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader runs in a process whose game booted and played a few seconds.
    (void)Fuzz::BootedGame();
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Log::SetEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    // Parsed once for all the loaders: a deeply nested text costs its parse once, not once a loader.
    std::optional<Content::ContentFile> file;
    try {
        file.emplace(Content::ContentFile::FromText("fuzz.json", text));
    } catch (const std::exception&) {
        return 0;
    }
    const Content::ContentNode& root = file->Root();
    Try(root, [](auto& root, auto& assets) { Content::LoadMap(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadVariables(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadBoosters(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadReview(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadAnalytics(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadCompany(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadCurrencies(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadTreeKinds(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadLayout(root, "c1-s1", assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadLooks(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadSounds(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadStyles(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadUpgrades(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadWorkerTables(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadWorkforce(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadSaveSetup(root, assets); });
    Try(root, [](auto& root, auto& assets) { Content::LoadShop(root, assets); });
    Try(root, [](auto& root, auto& assets) {
        Content::LoadIconIndex(root, std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "icons", assets);
    });
    Try(root, [](auto& root, auto& assets) { Content::LoadInterface(root, assets); });
    return 0;
}
