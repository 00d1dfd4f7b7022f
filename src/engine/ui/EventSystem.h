#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine::UI {

// Routes pointer input to interface elements. The enabled one is the current one.
class EventSystem : public Component {
public:
    static EventSystem* Current() { return _current.Get(); }

protected:
    void OnEnable() override {
        if (!_current) _current = Ref<EventSystem>(this);
    }
    void OnDisable() override {
        if (_current.Get() == this) _current.Reset();
    }

private:
    static inline Ref<EventSystem> _current;
};

}  // namespace Engine::UI
