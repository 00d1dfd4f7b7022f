/*
 * Works out the coin and gem ranges when the window is initialised, shows them, and draws the real
 * rewards from those same ranges when the player accepts. Init has to run before Accept, because
 * both ranges are zero until then. Accept leaves the drawn amounts on the shared boosters model
 * before it starts the rabbit.
 */
#include "game/ui/boosters/RabbitWindow.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"

#include <fmt/format.h>

#include <cmath>

namespace UI::Boosters {
namespace {
// With no currency the text has neither token nor colour tag, only the range after a leading
// space.
std::string RangeText(const Services::Currency* currency, const RabbitWindow::Range& r) {
    using Services::PriceFormatter;
    std::string token = currency ? currency->InTextActiveToken : std::string();
    std::string text =
        fmt::format("{} {}-{}", token, PriceFormatter::FormatPrice(r.Min, false), PriceFormatter::FormatPrice(r.Max, false));
    if (!currency) return text;
    return fmt::format("<color=#{}>{}</color>", currency->TextColor.ToHex6(), text);
}
}  // namespace

// Index 1 and below give the fixed 50 to 100. Above that the minimum grows per level: at 100 per
// level, index 3 gives 200 to 300.
RabbitWindow::Range RabbitWindow::CoinRange(int globalIndex, float rewardPerLevel) {
    if (globalIndex <= 1) return {50, 100};
    double min = double(rewardPerLevel) * (globalIndex - 1);
    return {min, min + 100};
}

// Three gems per index at the top end: index 4 gives 1 to 12. Indexes below 1 count as 1, so the
// top stays at 3 or more.
RabbitWindow::Range RabbitWindow::GemRange(int globalIndex) { return {1, 3.0 * (globalIndex < 1 ? 1 : globalIndex)}; }

int RabbitWindow::GlobalIndex() const {
    const Data::MapSubLevel* sub = _s.LevelModel ? _s.LevelModel->SubLevel() : nullptr;
    if (sub) return sub->GlobalIndex;
    Engine::Log::Error("Rabbit window - no sub-level is open");
    return 1;
}

void RabbitWindow::Init(std::function<void()> onClosed) {
    BoosterWindow::Init(std::move(onClosed));
    int g = GlobalIndex();
    _coins = CoinRange(g, Model() ? Model()->NormalRewardRabbitPerLevel : 100.0f);
    _gems = GemRange(g);
    if (_s.TimeText)
        _s.TimeText->Value = fmt::format("Time: {0}s", Model() ? std::llrint(double(Model()->Duration(Gameplay::Model::BoosterType::Rabbit))) : 0LL);
    if (_s.NormalCurrencyText) _s.NormalCurrencyText->Value = RangeText(_s.NormalCurrency, _coins);
    if (_s.PremiumCurrencyText) _s.PremiumCurrencyText->Value = RangeText(_s.PremiumCurrency, _gems);
}

void RabbitWindow::Accept() {
    if (!Model()) return;
    Engine::Random& random = GetRuntime().GetRandom();
    Model()->CurrentNormalReward = random.Range(float(_coins.Min), float(_coins.Max));
    // Both ends of the shown range can be drawn.
    Model()->CurrentPremiumReward = random.Range(int(_gems.Min), int(_gems.Max) + 1);
    Model()->Start(Gameplay::Model::BoosterType::Rabbit);
}

}  // namespace UI::Boosters
