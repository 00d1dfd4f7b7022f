/*
 * Passes the notation variable's value to the shared price format and announces real changes on
 * the bus, switching the format first so listeners reformat with the new notation.
 */
#include "game/services/NumberNotationSystem.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/services/NumberNotationChangedEvent.h"
#include "game/services/PriceFormatter.h"
#include "game/variables/IntVariable.h"

namespace Services {

void NumberNotationSystem::Start() {
    if (!_notation) {
        Engine::Log::Error("NumberNotationSystem - no notation variable");
        return;
    }
    _notation
        ->Subscribe([this](const int32_t& value) {
            const PriceFormatter::Notation notation = PriceFormatter::NotationFromInt(value);
            // Compared after conversion: going from 0 to -1 publishes nothing, as both give
            // Letters.
            if (notation == PriceFormatter::CurrentNotation()) return;
            PriceFormatter::SetNotation(notation);
            GetRuntime().Bus().Publish(NumberNotationChangedEvent{});
        })
        .AddTo(Disposables());
}

}  // namespace Services
