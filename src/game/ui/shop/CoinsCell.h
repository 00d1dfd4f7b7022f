#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace UI::Shop {

class CoinsItem;

// The row of coin offers; its items run themselves, so Init does nothing.
class CoinsCell : public Engine::Component {
public:
    explicit CoinsCell(std::vector<CoinsItem*> items) : _items(std::move(items)) {}

    void Init() {}
    const std::vector<CoinsItem*>& Items() const { return _items; }

private:
    std::vector<CoinsItem*> _items;
};

}  // namespace UI::Shop
