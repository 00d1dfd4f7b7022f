#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace UI {

// Makes sure one interface event system exists, and sets the log switch for the build.
class CreateEventSystemIfNeeded : public Engine::Component {
public:
    explicit CreateEventSystemIfNeeded(Engine::Prefab eventSystemTemplate) : _eventSystemTemplate(std::move(eventSystemTemplate)) {}

protected:
    void Start() override;

private:
    Engine::Prefab _eventSystemTemplate;
};

}  // namespace UI
