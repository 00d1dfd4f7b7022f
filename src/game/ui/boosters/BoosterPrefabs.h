#pragma once
#include "engine/scene/Prefab.h"
#include "game/gameplay/model/BoosterType.h"
#include "game/ui/boosters/BoosterWindow.h"

#include <functional>

namespace Engine {
class AssetRegistry;
class GameObject;
}  // namespace Engine
namespace Gameplay::Model {
class BoostersModel;
}
namespace UI::Windows {
struct WindowFrame;
struct WindowReferences;
}  // namespace UI::Windows

namespace UI::Boosters {

class SpeedUpTimeView;

// Builders of the booster interface: the offer buttons, the running-booster badges and the
// speed-up tap button on the interface canvas, and the three booster windows.
class BoosterPrefabs {
public:
    // Under `canvas` ("Canvas" of SharedUI): "BoosterOffers/Offer<Type>" buttons with a
    // "TimerText", "ActiveBoosters/Active<Type>" badges with a "TimerText", and the
    // "SpeedUpButton" with its "Fill" bar.
    static SpeedUpTimeView& BuildBoosterHud(Engine::GameObject& canvas, Gameplay::Model::BoostersModel* boosters);

    // Each window's root is named after its kind and holds "YesButton", "NoButton" and a
    // "CloseButton" that only closes it.
    static Engine::Prefab NinjaWindow(const Windows::WindowReferences& refs, Gameplay::Model::BoostersModel* boosters,
                                 const Windows::WindowFrame& frame);
    static Engine::Prefab RabbitWindow(const Windows::WindowReferences& refs, Gameplay::Model::BoostersModel* boosters,
                                 const Windows::WindowFrame& frame);
    static Engine::Prefab SpeedUpWindow(const Windows::WindowReferences& refs, Gameplay::Model::BoostersModel* boosters,
                                 const Windows::WindowFrame& frame);

    // A booster's plain question: its title, what it does, its run time and the two answers.
    struct Question {
        const char* Kind = "";  // its row in the window table, the name of its root
        const char* Title = "";
        const char* Message = "";
        const char* Yes = "";
        Gameplay::Model::BoosterType Type = Gameplay::Model::BoosterType::Ninja;
    };
    // Adds the window component to the built root.
    using AddWindow = std::function<void(Engine::GameObject& root, Windows::Window::Parts parts, BoosterWindow::Buttons answers)>;
    static Engine::Prefab QuestionWindow(const Question& question, const Windows::WindowReferences& refs,
                                         Gameplay::Model::BoostersModel* boosters, const Windows::WindowFrame& frame,
                                         AddWindow add);
    // The question as a BoosterQuestionWindow: a booster with no window class of its own.
    static Engine::Prefab PlainQuestion(const Question& question, const Windows::WindowReferences& refs,
                                   Gameplay::Model::BoostersModel* boosters, const Windows::WindowFrame& frame);
};

}  // namespace UI::Boosters
