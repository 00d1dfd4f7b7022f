/*
 * Fills the hire tab: the workers on offer, the countdown to the next offer and a button that
 * renews the offer at once. Start binds the list straight to the model's hireable workers and
 * reloads it whenever the model reports a change. The countdown runs apart from that, on a
 * repeating timer started each time the tab is enabled.
 */
#include "game/ui/lumberjacks/HireLumberjacksList.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/lumberjacks/LumberjacksListCell.h"

#include <fmt/format.h>

namespace UI::Windows::Lumberjacks {

using Gameplay::Model::LumberjackPtr;

// Splits whole seconds, expected to be zero or more: 3725 gives 1 hour, 62 - 60 = 2 minutes and 5
// seconds, so "01:02:05".
std::string HireLumberjacksList::CountdownText(int s) {
    int hours = s / 3600, minutes = s / 60 - hours * 60, seconds = s % 60;
    return fmt::format("New hires in: {:02}:{:02}:{:02}", hours, minutes, seconds);
}

void HireLumberjacksList::Start() {
    if (_s.List)
        LumberjacksListCell::BindList(
            *_s.List, CellHeight,
            [this]() -> const Gameplay::Model::LumberjackList* {
                // Hands out the model's own list, not a copy; without a model it is null, and
                // ReloadSorting then sets the item count to 0.
                return _s.LumberjacksModel ? &_s.LumberjacksModel->HireableLumberjacks : nullptr;
            },
            LumberjacksListCell::Type::Shop, Detail::LumberjackDetailType::Hireable);
    if (_s.LumberjacksModel)
        _s.LumberjacksModel->OnHireableLumberjacksChanged()
            .Subscribe([this](const Engine::Rx::Unit&) { ReloadSorting(); })
            .AddTo(_disposable);
    if (_s.ReloadButtonText) {
        std::string token = _s.ReloadLumberjacksCurrency ? _s.ReloadLumberjacksCurrency->InTextActiveToken : std::string();
        _s.ReloadButtonText->Value =
            "Refresh <color=#F8E288>" + ::Services::PriceFormatter::FormatPrice(0, false) + "</color>" + token;
    }
    if (_s.ReloadLumberjacksButton)
        _s.ReloadLumberjacksButton->OnClick()
            .Subscribe([this](const Engine::Rx::Unit&) {
                // Free: the price shown is 0.
                if (_s.LumberjacksModel) _s.LumberjacksModel->ReloadHireableLumberjacks();
                // Redraws the countdown right away instead of leaving the old time up until the
                // next timer tick.
                Tick();
            })
            .AddTo(_disposable);
    ReloadSorting();
}

void HireLumberjacksList::ReloadSorting() {
    if (!_s.List) return;
    _s.List->ItemCount = _s.LumberjacksModel ? int(_s.LumberjacksModel->HireableLumberjacks.size()) : 0;
    _s.List->ReloadData();
}

void HireLumberjacksList::OnEnable() {
    // Seeing the tab counts as seeing the new hires; this flag also drives the badge on the
    // window's hire button.
    if (_s.LumberjacksModel) _s.LumberjacksModel->NewLumberjacksInShop.SetValue(false);
    // Ends the timer of the previous opening, so that only one ticks.
    _timer.Dispose();
    _timer = Engine::Rx::Timer(GetRuntime().GetScheduler(), 0, 1).Subscribe([this](const long&) { Tick(); });
}

void HireLumberjacksList::Tick() {
    if (!_s.ReloadLumberjacksTimer || !_s.LumberjacksModel) return;
    // Signed arithmetic lets an overdue time go below zero. With a last update at 1000 and an
    // interval of 3600, 600 seconds are left at 4000, and -400 at 5000, which is shown as zero.
    int64_t now = int64_t(GetRuntime().Clock().NowSeconds());
    int64_t left = int64_t(_s.LumberjacksModel->LastShopUpdateTimestamp.Value()) - now +
                   _s.LumberjacksModel->HireListRefreshSeconds;
    if (left < 0) left = 0;  // the service renews the list on its next check
    _s.ReloadLumberjacksTimer->Value = CountdownText(int(left));
}

}  // namespace UI::Windows::Lumberjacks
