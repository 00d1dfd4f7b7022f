// libFuzzer: a state graph file with the worker's actions registered.
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/actions/WorkerActions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Declared before the actions, which are registered against it, so it is built first and
    // destroyed last.
    static Engine::AssetRegistry assets;
    static const Engine::Fsm::ActionRegistry actions = [] {
        auto a = Engine::Fsm::ActionRegistry::WithStockActions();
        Gameplay::Actions::RegisterWorkerActions(a, assets);
        return a;
    }();
    // A refused graph throws and counts as a normal outcome; what libFuzzer should report is a
    // crash or a sanitizer error.
    try {
        Engine::Fsm::Graph::FromText("fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size), actions);
    } catch (const std::exception&) {
    }
    return 0;
}
