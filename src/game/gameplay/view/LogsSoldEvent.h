#pragma once
#include "engine/core/Math.h"

namespace Services {
class Currency;
}

namespace Gameplay::View {

// A truck paid for logs it loaded, published just before the coins are added: the coins fly
// from there to their counter, and the first-time hint knows the truck has paid.
struct LogsSoldEvent {
    Engine::Vector3 Position{0.0f};
    double Amount = 0;
    const Services::Currency* Currency = nullptr;
};

}  // namespace Gameplay::View
