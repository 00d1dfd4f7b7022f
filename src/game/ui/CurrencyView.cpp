/*
 * Shows one currency's balance and keeps its plus button in step with the company level. Start
 * subscribes to the balance, the number notation and the level; from then on those streams drive
 * the view. The balance callback remembers the last amount, which serves both to detect a gain and
 * to write the text anew when the notation changes.
 */
#include "game/ui/CurrencyView.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/NumberNotationChangedEvent.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/tabbar/OpenShopWindowEvent.h"

namespace UI {

CurrencyView::CurrencyView(Setup setup)
    : _text(setup.Text),
      _button(setup.Button),
      _plusImage(setup.PlusImage),
      _activePlusSprite(std::move(setup.ActivePlusSprite)),
      _inactivePlusSprite(std::move(setup.InactivePlusSprite)),
      _currency(setup.Currency),
      _companyModel(setup.CompanyModel) {}

void CurrencyView::Start() {
    // Tied to this component, which goes with its object.
    Engine::Rx::CompositeDisposable& life = Disposables();
    if (_currency && _text) {
        // Read once, before any pulse can run. Reading it in Pulse could pick up a half-faded glow
        // and make that the resting colour.
        _restingColor = _text->TextColor;
        _currency->Amount
            .Subscribe([this](const double& amount) {
                _text->Value = Services::PriceFormatter::FormatPrice(amount, false);
                // The first amount only sets the baseline; after that a rise glows, while spending
                // changes just the text.
                if (_seenAmount && amount > _lastAmount) Pulse();
                _seenAmount = true;
                _lastAmount = amount;
            })
            .AddTo(life);
        GetRuntime()
            .Bus()
            .Receive<Services::NumberNotationChangedEvent>()
            .Subscribe([this](const Services::NumberNotationChangedEvent&) {
                // The balance itself has not changed, so its stream stays silent and the text must
                // be rewritten from the last amount.
                if (_seenAmount) _text->Value = Services::PriceFormatter::FormatPrice(_lastAmount, false);
            })
            .AddTo(life);
    } else {
        // No return here: the plus button depends on the company model alone and still works.
        Engine::Log::Error("CurrencyView - no currency or text set on {}", GetGameObject().Name());
    }
    if (!_companyModel) {
        Engine::Log::Error("CurrencyView - no company model set on {}", GetGameObject().Name());
        return;
    }
    _companyModel->Level
        .Subscribe([this](const int& level) {
            // Level 4 keeps the button closed, level 5 opens it. A level that falls back, as when
            // a new season resets the company, closes it again.
            const bool open = level >= ShopUnlockLevel;
            if (_plusImage) _plusImage->SpriteId = open ? _activePlusSprite : _inactivePlusSprite;
            if (_button) _button->Interactable = open;
        })
        .AddTo(life);
    if (_button) {
        _button->OnClick()
            .Subscribe([this](const Engine::Rx::Unit&) {
                // For whole levels the same test as above, made again at the moment of the click.
                if (_companyModel->Level.Value() > ShopUnlockLevel - 1)
                    GetRuntime().Bus().Publish(UI::TabBar::OpenShopWindowEvent{});
            })
            .AddTo(life);
    }
}

void CurrencyView::Pulse() {
    // An older fade still running would go on writing the colour against the new one.
    _pulse.Kill();
    // The tween captures the text, not this view, and is linked to it.
    Engine::UI::Text* text = _text;
    text->TextColor = PulseColor;
    _pulse = GetRuntime()
                 .Tweens()
                 .DoValue<Engine::Color>([text] { return text->TextColor; },
                                         [text](Engine::Color c) { text->TextColor = c; }, _restingColor, PulseSeconds)
                 .SetEase(Engine::Ease::OutCubic)
                 .SetUpdate(Engine::TimeKind::Real)
                 .SetLink(*text);
}

}  // namespace UI
