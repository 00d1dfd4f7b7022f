#pragma once
#include "engine/scene/DataAsset.h"

#include <vector>

namespace Data {

// The coin offers of the shop: coins received for gems paid, in display order.
class ShopOffersList : public Engine::DataAsset {
public:
    struct Offer {
        int Reward = 0;  // coins
        int Price = 0;   // gems
    };
    std::vector<Offer> Offers;
};

}  // namespace Data
