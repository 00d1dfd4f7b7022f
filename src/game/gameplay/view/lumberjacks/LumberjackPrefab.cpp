/*
 * Gives back a prefab whose builder turns an empty object into a complete worker. The builder adds
 * the agent and state machine, hangs the carry point, hand sockets, display and fire particles
 * under it as children, and notes a pointer to each in a copy of the setup. That copy goes to the
 * LumberjackView, which finds its parts there instead of searching the object for them.
 */
#include "game/gameplay/view/lumberjacks/LumberjackPrefab.h"

#include "engine/Runtime.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/camera/LevelCameraRig.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/ui/styles/JobIconsList.h"

namespace Gameplay::View::Lumberjacks {

Engine::Prefab MakeLumberjackPrefab(LumberjackView::Setup setup) {
    // The setup is captured by value, because the builder can run after this function has
    // returned.
    return Engine::Prefab{"Lumberjack", [setup](Engine::GameObject& obj) {
                              auto child = [&obj](const char* name, const Engine::Vector3& at) -> Engine::GameObject& {
                                  Engine::GameObject& c = obj.GetRuntime().CreateObject(name, &obj.GetScene(), &obj.GetTransform());
                                  c.GetTransform().SetLocalPosition(at);
                                  return c;
                              };
                              // A fresh copy for each worker built: the part pointers filled in
                              // below belong to one object, while the captured setup keeps just
                              // the shared references for the next one.
                              LumberjackView::Setup s = setup;
                              auto& agent = obj.AddComponent<Engine::NavAgent>();
                              agent.SetRadius(0.4f);
                              agent.SetHeight(1.8f);
                              agent.SetStoppingDistance(LumberjackView::WalkStoppingDistance);
                              agent.SetAcceleration(12.0f);
                              agent.SetAngularSpeed(540.0f);
                              s.Agent = &agent;
                              s.Fsm = &obj.AddComponent<Engine::Fsm::StateMachine>();
                              s.LogAttachPoint = &child("LogAttachPoint", {0, 1.2f, 0.45f}).GetTransform();
                              s.LogAttachPoint->ReserveChildren(1);  // the carried log
                              s.LeftHandSocket = &child("LeftHandSocket", {-0.35f, 1.1f, 0.2f}).GetTransform();
                              s.RightHandSocket = &child("RightHandSocket", {0.35f, 1.1f, 0.2f}).GetTransform();
                              s.HudUi = &child("Hud", {0, 2.3f, 0})
                                             .AddComponent<LumberjackHudUi>(
                                                 setup.ExperienceData, setup.JobIcons);
                              // Left switched off until the view's UpdateFireFootsteps finds a
                              // reason to show it. That method calls Play again, since switching
                              // the object off ends the playing started here.
                              Engine::GameObject& fire = child("FireFootsteps", {0, 0.05f, 0});
                              fire.AddComponent<Engine::ParticleSystem>().Play();
                              fire.SetActive(false);
                              s.FireFootsteps = &fire;
                              // What a tap hits: a body-sized capsule on the layer taps look at.
                              obj.AddComponent<Engine::CapsuleCollider>(0.5f, 1.8f, Engine::CapsuleCollider::Axis::Y,
                                                                        Engine::Vector3(0, 0.9f, 0));
                              obj.SetLayer(Camera::LevelCameraRig::SelectableLayer);
                              // Added last, because the setup is moved into the view and has to
                              // hold every part pointer by then.
                              obj.AddComponent<LumberjackView>(std::move(s));
                          }};
}

}  // namespace Gameplay::View::Lumberjacks
