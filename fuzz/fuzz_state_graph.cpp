// libFuzzer: a state graph file with the worker's actions registered on the assets of a game
// that booted and played a few seconds.
#include "FuzzGame.h"

#include "engine/Runtime.h"
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "game/gameplay/actions/WorkerActions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
const Engine::Fsm::ActionRegistry& Actions() {
    static const Engine::Fsm::ActionRegistry actions = [] {
        auto a = Engine::Fsm::ActionRegistry::WithStockActions();
        Gameplay::Actions::RegisterWorkerActions(a, Fuzz::BootedGame().Host.Runtime().Assets());
        return a;
    }();
    return actions;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)Actions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Engine::Fsm::Graph::FromText("fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size), Actions());
    } catch (const std::exception&) {
    }
    return 0;
}
