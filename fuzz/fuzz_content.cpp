// libFuzzer: the content loaders (map, variables, boosters, review settings, shop, interface texts, state graphs).
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "engine/scene/DataAsset.h"
#include "game/content/BoostersContent.h"
#include "game/content/ShopContent.h"
#include "game/content/ReviewContent.h"
#include "game/content/InterfaceContent.h"
#include "game/gameplay/actions/WorkerActions.h"
#include "game/content/ContentReader.h"
#include "game/content/MapContent.h"
#include "game/content/VariablesContent.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadMap(file.Root(), assets);
    } catch (const std::exception&) {
    }
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadVariables(file.Root(), assets);
    } catch (const std::exception&) {
    }
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadBoosters(file.Root(), assets);
    } catch (const std::exception&) {
    }
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadReview(file.Root(), assets);
    } catch (const std::exception&) {
    }
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadShop(file.Root(), assets);
    } catch (const std::exception&) {
    }
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadInterface(file.Root(), assets);
    } catch (const std::exception&) {
    }
    try {
        Engine::AssetRegistry assets;
        auto actions = Engine::Fsm::ActionRegistry::WithStockActions();
        Gameplay::Actions::RegisterWorkerActions(actions, assets);
        Engine::Fsm::Graph::FromText("fuzz.json", text, actions);
    } catch (const std::exception&) {
    }
    return 0;
}
