/*
 * Gives the prefab a build function that adds the view and creates a child object for its log
 * point, so each built worker has a point of its own.
 */
#include "game/gameplay/view/LumberjackView.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Gameplay::View {

Engine::Prefab LumberjackView::MakePrefab() {
    return Engine::Prefab{"Lumberjack", [](Engine::GameObject& obj) {
                              auto& view = obj.AddComponent<LumberjackView>();
                              Engine::GameObject& hold = obj.GetRuntime().CreateObject("LogAttachPoint", &obj.GetScene(),
                                                                                        &obj.GetTransform());
                              // Local to the worker, so the point moves and turns with it.
                              hold.GetTransform().SetLocalPosition(Engine::Vector3(0, 1.2f, 0.45f));
                              view.LogAttachPoint = &hold.GetTransform();
                          }};
}

}  // namespace Gameplay::View
