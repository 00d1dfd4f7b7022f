/*
 * Turns a rise in a currency's balance into icons flying to its counter. Start fills a fixed pool
 * of hidden icons and listens to sales and to the balance. A sale only leaves its canvas position
 * behind; the next balance change uses it up, and if the balance rose, icons are launched from
 * there or from the middle of the canvas. Each icon that arrives goes back to the pool and makes
 * the counter swell.
 */
#include "game/ui/CurrencyFlight.h"

#include "engine/Runtime.h"
#include "engine/reactive/MessageBus.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/view/LogsSoldEvent.h"
#include "game/services/Currency.h"

#include <cmath>

namespace UI {

// An icon's active flag doubles as its "in flight" mark: Launch sets it, the end of the flight
// clears it, and no separate count is kept.
int CurrencyFlight::Flying() const {
    int n = 0;
    for (const Engine::UI::RectTransform* icon : _icons)
        if (icon && icon->GetGameObject().IsActiveSelf()) ++n;
    return n;
}

void CurrencyFlight::Start() {
    // Without these three nothing is subscribed, so the methods called later can use them
    // unchecked.
    if (!_s.Currency || !_s.CounterIcon || !_s.FlightLayer) return;
    Engine::Runtime& rt = GetRuntime();
    for (int i = 0; i < Icons; ++i) {
        Engine::GameObject& obj = rt.CreateObject("Flying", &_s.FlightLayer->GetScene(), &_s.FlightLayer->GetTransform());
        auto& rect = obj.AddComponent<Engine::UI::RectTransform>();
        rect.Place(Engine::Vector2(0), Engine::Vector2(IconSize));
        auto& image = obj.AddComponent<Engine::UI::Image>();
        image.SpriteId = _s.Sprite;
        image.RaycastTarget = false;  // decoration: the pointer goes through
        obj.SetActive(false);
        _icons[size_t(i)] = &rect;
    }
    Disposables().Add(rt.Bus().Receive<Gameplay::View::LogsSoldEvent>().Subscribe([this](const Gameplay::View::LogsSoldEvent& sale) {
        // One flight serves one currency; sales paid in another are left to that currency's own
        // flight.
        if (sale.Currency != _s.Currency) return;
        const Engine::Camera* camera = Engine::Camera::Main(GetRuntime());
        const Engine::UI::Canvas* canvas = Engine::UI::Canvas::RootOf(*_s.FlightLayer);
        if (!camera || !canvas) return;
        const Engine::Vector3 p = camera->WorldToScreenPoint(sale.Position);
        if (p.z <= 0) return;  // behind the camera
        // Screen points count y from the opposite edge, so y is flipped first: at a height of
        // 1080, a y of 200 becomes 880.
        _saleAt = canvas->ScreenToCanvas(Engine::Vector2(p.x, float(camera->PixelHeight()) - p.y));
    }));
    Disposables().Add(_s.Currency->Amount.Subscribe([this](const double& amount) {
        // The first amount received only sets the baseline, so a loaded balance does not fly in as
        // if just earned.
        if (_seenAmount && amount > _lastAmount) Launch(amount - _lastAmount);
        _seenAmount = true;
        _lastAmount = amount;
        // Cleared on every change, even a drop, so a position serves one payment. The sale event
        // must therefore come before its coins are added.
        _saleAt.reset();
    }));
}

void CurrencyFlight::OnDestroy() {
    // The icons hang under the flight layer, not under this object, so they can outlive it, and
    // their completion callbacks use this.
    for (Engine::Tween& t : _flights) t.Kill();
    _punch.Kill();
}

Engine::Vector2 CurrencyFlight::Source() const {
    if (_saleAt) return *_saleAt;
    const Engine::UI::Canvas* canvas = Engine::UI::Canvas::RootOf(*_s.FlightLayer);
    return canvas ? canvas->CanvasRect().Size() * 0.5f : Engine::Vector2(0);
}

// The number of icons follows the digits of the gain: 5 gives 1, 250 gives 1 + 2 = 3, and 100000
// or more gives all 6. Icons still in flight are skipped, so fewer may leave.
void CurrencyFlight::Launch(double gained) {
    if (!GetRuntime().Presenting()) return;  // only for the eye
    // More icons for more money, from one for small change to all of them.
    const int wanted = std::clamp(1 + int(std::log10(std::max(1.0, gained))), 1, Icons);
    const Engine::UI::Rect target = Engine::UI::CanvasLayout::RectOf(*_s.CounterIcon);
    const Engine::Vector2 to = (target.Min + target.Max) * 0.5f;
    const Engine::Vector2 from = Source();
    int launched = 0;
    for (int i = 0; i < Icons && launched < wanted; ++i) {
        Engine::UI::RectTransform* icon = _icons[size_t(i)];
        if (!icon || icon->GetGameObject().IsActiveSelf()) continue;
        // A little spread at the start, so a handful reads as a handful.
        const float spread = IconSize * 0.6f;
        // Each icon starts 24 units from the source, 2.4 radians further round than the one
        // before, so no two of a launch start on the same spot.
        const Engine::Vector2 start = from + Engine::Vector2(spread * std::cos(float(launched) * 2.4f),
                                                             spread * std::sin(float(launched) * 2.4f));
        icon->Place(Engine::Vector2(0), Engine::Vector2(IconSize), start);
        icon->GetGameObject().SetActive(true);
        // The slot may still hold the tween of an earlier flight; it must not go on moving the
        // icon.
        _flights[size_t(i)].Kill();
        _flights[size_t(i)] =
            GetRuntime()
                .Tweens()
                .DoValue<Engine::Vector2>([start] { return start; },
                                          [icon](Engine::Vector2 p) { icon->Place(Engine::Vector2(0), Engine::Vector2(IconSize), p); },
                                          to, FlightSeconds)
                .SetEase(Engine::Ease::InCubic)
                .SetDelay(StaggerSeconds * launched)
                .SetUpdate(Engine::TimeKind::Real)
                .SetLink(icon->GetGameObject())
                .OnComplete([this, icon] {
                    // Hidden first, which frees the icon for the next launch.
                    icon->GetGameObject().SetActive(false);
                    Land();
                });
        ++launched;
    }
    if (launched == 0) Land();  // all in the air already: the counter still answers
}

void CurrencyFlight::Land() {
    Engine::Transform& icon = _s.CounterIcon->GetTransform();
    // A punch under way is left to finish; restarting it at each landing would make the icon
    // jitter.
    if (_punch.IsActive()) return;
    icon.SetLocalScale(Engine::Vector3(1));
    _punch = GetRuntime()
                 .Tweens()
                 .DoPunchScale(icon, Engine::Vector3(0.35f, 0.35f, 0), PunchSeconds, 6, 0.5f)
                 .SetUpdate(Engine::TimeKind::Real);
}

}  // namespace UI
