#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <array>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class RectTransform;
}
namespace Services {
class Currency;
}

namespace UI {

// Money coming in flies to its counter: a few icons leave where it was earned (a truck's
// sale in the level, else the middle of the screen, where the reward windows are) and land
// on the counter's icon, which swells once when the first one arrives. Its icons are made
// once and reused; the flights run on the real clock, so they also fly while the game stands.
class CurrencyFlight : public Engine::Component {
public:
    static constexpr int Icons = 6;
    static constexpr double FlightSeconds = 0.6;
    static constexpr double StaggerSeconds = 0.07;
    static constexpr double PunchSeconds = 0.3;
    static constexpr float IconSize = 40;

    struct Setup {
        Services::Currency* Currency = nullptr;
        Engine::GameObject* CounterIcon = nullptr;       // what the icons land on, and swells
        Engine::GameObject* FlightLayer = nullptr;       // where the icons fly, above the windows
        std::string Sprite;
    };

    explicit CurrencyFlight(Setup setup) : _s(std::move(setup)) {}

    // Icons in the air now.
    int Flying() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Launch(double gained);
    void Land();
    Engine::Vector2 Source() const;

    Setup _s;
    std::array<Engine::UI::RectTransform*, Icons> _icons{};
    std::array<Engine::Tween, Icons> _flights{};
    std::optional<Engine::Vector2> _saleAt;  // canvas units; the sale being paid now
    Engine::Tween _punch;
    double _lastAmount = 0;
    bool _seenAmount = false;
};

}  // namespace UI
