#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

// Where the sounds of a scene are heard from; the active one is the ears.
class AudioListener : public Component {
public:
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
