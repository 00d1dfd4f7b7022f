#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

// Where the sounds of a scene are heard from; the active one is the ears.
class AudioListener : public Component {
public:
    // The most recently enabled listener that is still enabled, or null.
    static AudioListener* Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<AudioListener*>& EnabledListeners();
};

}  // namespace Engine
