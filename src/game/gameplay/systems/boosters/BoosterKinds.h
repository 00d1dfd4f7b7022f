#pragma once
#include "engine/core/Json.h"
#include "game/gameplay/model/BoosterType.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <functional>
#include <span>

namespace Content {
struct GameContent;
}
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine
namespace Gameplay::Model {
class BoostersModel;
}
namespace UI::Windows {
class WindowManager;
}

namespace Gameplay::Systems::Boosters {

// What a booster worker is doing, as the snapshot shows workers (its view's place, job, state).
using WorkerProbe = std::function<Engine::Json(const Model::LumberjackPtr&)>;

// One booster kind: everything the game does differently for it. A new booster is a value of
// BoosterType, a row of the table in BoosterKinds.cpp, its duration in boosters.json and its
// window's row in WindowRegistry.cpp.
struct BoosterKind {
    Model::BoosterType Type = Model::BoosterType::Ninja;
    const char* DurationKey = "";   // its run time in boosters.json, "ninjaDuration"
    const char* OfferCaption = "";  // its badge, and the offer button's "Get <caption>"
    const char* Icon = "";          // beside the caption, an icon of the atlas
    // Its window, the offer's question: the kind of its row in WindowRegistry.cpp, a
    // BoosterWindow (a plain question is a BoosterQuestionWindow and needs no class).
    const char* Window = "";
    // Adds what acts in the level while it runs to the level logic's "Boosters" object; null
    // for a booster whose effect is read from the model (the speed-up's time scale).
    void (*AddEffect)(Engine::GameObject& boosters, const Content::GameContent& content) = nullptr;
    // What it is doing now, for the state snapshot; null json while it does nothing.
    Engine::Json (*Effect)(Engine::Runtime& rt, const Model::BoostersModel& model, const WorkerProbe& worker) = nullptr;
};

// Opens the kind's window with what to do once it closes; false when there is none to open.
bool OpenWindow(const BoosterKind& kind, ::UI::Windows::WindowManager& manager, std::function<void()> onClosed);

// The rows, one per BoosterType, in its order.
std::span<const BoosterKind> BoosterKinds();
const BoosterKind& KindOf(Model::BoosterType type);

}  // namespace Gameplay::Systems::Boosters
