#pragma once
#include "engine/scene/Component.h"

namespace UI::Map {

// Lays the strip's children out as equal pages, each one viewport wide: child i of n spans
// i/n to (i+1)/n of the strip, and the strip n viewports.
class ContentResize : public Engine::Component {
public:
    void Resize();
};

}  // namespace UI::Map
