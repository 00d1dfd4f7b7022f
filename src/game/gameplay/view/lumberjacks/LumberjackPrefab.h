#pragma once
#include "engine/scene/Prefab.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

namespace Gameplay::View::Lumberjacks {

// The worker template: agent, state machine, sockets, display point and the view. `setup`
// holds the shared references; the builder fills in the parts it makes.
Engine::Prefab MakeLumberjackPrefab(LumberjackView::Setup setup);

}  // namespace Gameplay::View::Lumberjacks
