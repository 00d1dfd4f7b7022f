#pragma once
#include "engine/scene/Component.h"
#include "game/gameplay/model/LumberjacksModel.h"

namespace Gameplay::View::Lumberjacks {

class LumberjackView;

// The display above a worker. For now it marks the place; the name, level and job icon
// it shows come with the worker display.
class LumberjackHudUi : public Engine::Component {
public:
    void Init(const Model::LumberjackPtr& lumberjack, LumberjackView* view) {
        _lumberjack = lumberjack;
        _view = view;
    }
    const Model::LumberjackPtr& Lumberjack() const { return _lumberjack; }
    LumberjackView* View() const { return _view; }

private:
    Model::LumberjackPtr _lumberjack;
    LumberjackView* _view = nullptr;
};

}  // namespace Gameplay::View::Lumberjacks
