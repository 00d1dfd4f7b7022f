/*
 * Shows one worker in a recycled list cell and keeps it current while the worker or the money
 * changes. BindList hooks the cells to a list, whose bind callback runs Init for the worker at
 * that index. Init subscribes to the worker's properties and the currency, and those callbacks do
 * all the painting through RefreshExperience, ReloadType and ReloadJobIcons. These subscriptions
 * sit in _disposable and are replaced at each Init, while the clicks sit in _buttons, are bound
 * once in Start and go through _onSelected.
 */
#include "game/ui/lumberjacks/LumberjacksListCell.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/systems/jobs/JobTypeList.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/lumberjacks/LumberjackFacePortraits.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/styles/StyleConstants.h"
#include "game/ui/styles/InterfaceIcons.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace UI::Windows::Lumberjacks {

// The source is asked again at every bind, so a cell shows the list as it stands then and not as
// it was when BindList ran.
void LumberjacksListCell::BindList(Engine::UI::ListView& list, float cellHeight,
                                   std::function<const Gameplay::Model::LumberjackList*()> source, Type type,
                                   Detail::LumberjackDetailType detail) {
    list.CellHeight = cellHeight;
    list.Bind = [source = std::move(source), type, detail](Engine::GameObject& cell, int index) {
        const Gameplay::Model::LumberjackList* workers = source ? source() : nullptr;
        // The list may have shrunk since the view counted it: with 3 workers, index 3 is dropped
        // and the cell keeps what it showed before.
        if (!workers || index < 0 || size_t(index) >= workers->size()) return;
        Gameplay::Model::LumberjackPtr worker = (*workers)[size_t(index)];
        // The callback carries its own worker pointer instead of the index, so a click opens the
        // worker shown here even after the list is reordered.
        if (auto* c = cell.GetComponent<LumberjacksListCell>())
            c->Init(worker, type, [rt = &cell.GetRuntime(), worker, detail] {
                LumberjackListWindow::OpenDetailWindow(*rt, worker, detail);
            });
    };
}

using Gameplay::Model::LumberjackPtr;
using Gameplay::Systems::Jobs::JobType;
using ::UI::Styles::StyleConstants;

namespace {
void Show(Engine::UI::Button* b, bool shown) {
    if (b) b->GetGameObject().SetActive(shown);
}
}  // namespace

void LumberjacksListCell::Start() {
    // Bound once: a recycled cell calls whatever its latest Init handed it.
    for (Engine::UI::Button* b : {_s.Button, _s.DetailsButton, _s.UpgradeButton, _s.BuyButton})
        if (b)
            b->OnClick()
                .Subscribe([this](const Engine::Rx::Unit&) {
                    // Empty until the first Init, and calling an empty std::function throws.
                    if (_onSelected) _onSelected();
                })
                .AddTo(_buttons);
}

// Rebinds the cell to a worker. Nothing here paints the first state directly: each property hands
// over its current value on subscribing, so the callbacks below also do the first fill.
void LumberjacksListCell::Init(const LumberjackPtr& lumberjack, Type type, std::function<void()> onSelected) {
    // Must come first: the former worker's subscriptions would otherwise go on writing into this
    // cell.
    _disposable.Clear();
    // The fields are set before any subscription because the callbacks read them as soon as they
    // run: ReloadJobIcons needs _activeType, RefreshExperience needs _lumberjack.
    _activeType = type;
    _lumberjack = lumberjack;
    _onSelected = std::move(onSelected);
    // With no worker the cell keeps its old texts and pictures, but nothing updates them any more.
    if (!lumberjack) return;
    Gameplay::Model::Lumberjack& w = *lumberjack;
    w.VisualsId.Subscribe([this](const int& id) {
                   if (!_s.FaceImage || !_s.VisualsList) return;
                   const Data::LumberjackVisualData& look = _s.VisualsList->Get(id);
                   // The model's face where pictures are drawn; else (and until it is filmed)
                   // the look's icon, or a figure in the shirt's colour.
                   uint32_t face = GetRuntime().Service<LumberjackFacePortraits>().TextureFor(_s.FaceRig, id);
                   _s.FaceImage->RenderTextureId = face;
                   _s.FaceImage->SpriteId =
                       look.FaceIcon.empty() ? std::string(::UI::Styles::InterfaceIcons::Face) : look.FaceIcon;
                   // The shirt colour applies only when there is neither an icon nor a filmed face
                   // (id 0); an icon, or a face with an id such as 7, is drawn in white.
                   _s.FaceImage->Color =
                       look.FaceIcon.empty() && face == 0 ? look.ShirtColor : Engine::Color{1, 1, 1, 1};
               })
        .AddTo(_disposable);
    w.Rarity.Subscribe([this](const Gameplay::Model::LumberjackRarity& r) {
                if (_s.BackgroundImage && _s.RarityStyles) {
                    _s.BackgroundImage->SpriteId = _s.RarityStyles->GetCellSprite(r);
                    // The rarity's colour, dark enough for white writing.
                    Engine::Color c = _s.RarityStyles->GetColorSecondary(r);
                    // Halves each channel, so 0.8 becomes 0.4, and sets alpha to 1 whatever the
                    // style's own alpha is.
                    _s.BackgroundImage->Color = Engine::Color{c.R * 0.5f, c.G * 0.5f, c.B * 0.5f, 1};
                }
                if (_s.RarityText) {
                    _s.RarityText->Value = ::UI::Styles::RarityStyles::GetDisplayName(r);
                    if (_s.RarityStyles) _s.RarityText->TextColor = _s.RarityStyles->GetColor(r);
                }
                // The rarity sets the maximum level, so the bar, arrow and badge may change with
                // it.
                RefreshExperience();
            })
        .AddTo(_disposable);
    w.Name.Subscribe([this](const std::string& n) {
              if (_s.NameText) _s.NameText->Value = n;
          })
        .AddTo(_disposable);
    w.Level.Subscribe([this](const int&) { RefreshExperience(); }).AddTo(_disposable);
    w.Experience.Subscribe([this](const int&) {
                    RefreshExperience();
                    // New experience can make the worker ready for a level, which swaps the
                    // details button for the upgrade button.
                    if (_lumberjack) ReloadType(_activeType, *_lumberjack);
                })
        .AddTo(_disposable);
    // Attribute levels count from 0 but are shown from 1, so a stored 0 reads "1".
    auto level = [](Engine::UI::Text* text) {
        return [text](const int& l) {
            if (text) text->Value = fmt::format("{}", l + 1);
        };
    };
    w.ChopPowerLevel.Subscribe(level(_s.ChopStrengthLevel)).AddTo(_disposable);
    w.ChopSpeedLevel.Subscribe(level(_s.ChopSpeedLevel)).AddTo(_disposable);
    w.MoveSpeedNormalLevel.Subscribe(level(_s.WalkSpeedLevel)).AddTo(_disposable);
    w.MoveSpeedCarryLevel.Subscribe(level(_s.CarrySpeedLevel)).AddTo(_disposable);
    w.AssignedJobs.Subscribe([this](const JobType& jobs) { ReloadJobIcons(jobs); }).AddTo(_disposable);
    // Money decides the badge and the dimming of the priced buttons, so both are redone whenever
    // the amount changes.
    if (_s.Currency)
        _s.Currency->Amount
            .Subscribe([this](const double&) {
                RefreshExperience();
                if (_lumberjack) ReloadType(_activeType, *_lumberjack);
            })
            .AddTo(_disposable);
    if (_s.MaxLevelText && _s.ExperienceData)
        _s.MaxLevelText->Value = fmt::format("max. {}", _s.ExperienceData->GetMaxLevel(w.Rarity.Value()));
}

// Works out bar, arrow and badge together. With 200 experience needed, 150 fills the bar to 0.75;
// 250 is clamped to 1 and shows the arrow, and the badge joins it only if the next level's price
// can be paid. At the maximum level the bar stays full with neither arrow nor badge.
void LumberjacksListCell::RefreshExperience() {
    if (!_lumberjack) return;
    const auto& w = *_lumberjack;
    int level = w.Level.Value();
    // Without experience data no level counts as the maximum, and the needed experience below is
    // 0, which leaves the bar empty.
    int max = _s.ExperienceData ? _s.ExperienceData->GetMaxLevel(w.Rarity.Value()) : INT_MAX;
    if (_s.LevelText) _s.LevelText->Value = Gameplay::View::Lumberjacks::LumberjackHudUi::LevelTextFor(level, max);
    float r = 1;
    bool badge = false, levelUp = false;
    if (level < max) {
        float need = _s.ExperienceData ? float(_s.ExperienceData->GetXpForNextLevel(level)) : 0.0f;
        r = need > 0 ? std::clamp(float(w.Experience.Value()) / need, 0.0f, 1.0f) : 0.0f;
        levelUp = r >= 1;
        double price = _s.ExperienceData ? _s.ExperienceData->GetPriceForNextLevel(level) : 0;
        badge = levelUp && _s.Currency && _s.Currency->CanAfford(price);
    }
    if (_s.XpSliderFillImage) {
        _s.XpSliderFillImage->SetFillAmount(r);
        _s.XpSliderFillImage->Color = r >= 1 ? StyleConstants::FullXpBarColor : StyleConstants::XpBarColor;
    }
    if (_s.LevelUpImage) _s.LevelUpImage->GetGameObject().SetActive(levelUp);
    if (_s.NotificationIcon) _s.NotificationIcon->SetActive(badge);
}

// Picks the one action button for the list type. Init's experience and currency callbacks call it,
// so it must set all three buttons each time: a recycled cell may come from a list of another
// type.
void LumberjacksListCell::ReloadType(Type type, const Gameplay::Model::Lumberjack& w) {
    std::string token = _s.Currency ? _s.Currency->InTextActiveToken : std::string();
    switch (type) {
    case Type::Shop:
        Show(_s.BuyButton, true);
        Show(_s.DetailsButton, false);
        Show(_s.UpgradeButton, false);
        if (_s.BuyPriceText) _s.BuyPriceText->Value = ::Services::PriceFormatter::FormatPrice(w.Price, false) + token;
        // Dimming is the only thing the price changes here; the click handler from Start makes no
        // price check and still opens the detail window.
        if (_s.BuyButton) _s.BuyButton->Dimmed = !_s.Currency || !_s.Currency->CanAfford(w.Price);
        return;
    case Type::Active:
    case Type::Inactive: {
        int level = w.Level.Value();
        int max = _s.ExperienceData ? _s.ExperienceData->GetMaxLevel(w.Rarity.Value()) : INT_MAX;
        float need = _s.ExperienceData ? float(_s.ExperienceData->GetXpForNextLevel(level)) : 0.0f;
        // Ready depends on experience and level, not on money: a worker with 200 of 200 gets the
        // upgrade button even when the price is out of reach, and it is then dimmed. With 199 the
        // details button stays.
        bool ready = need > 0 && float(w.Experience.Value()) / need >= 1 && level != max;
        Show(_s.DetailsButton, !ready);
        Show(_s.BuyButton, false);
        Show(_s.UpgradeButton, ready);
        if (ready && _s.UpgradePriceText) {
            double price = _s.ExperienceData ? _s.ExperienceData->GetPriceForNextLevel(level) : 0;
            _s.UpgradePriceText->Value = ::Services::PriceFormatter::FormatPrice(price, false) + token;
            if (_s.UpgradeButton) _s.UpgradeButton->Dimmed = !_s.Currency || !_s.Currency->CanAfford(price);
        }
        return;
    }
    }
    // Both cases above return, so only a value outside the enum gets here.
    Engine::Log::Error("Unknown button type \"{0}\"", int(type));
}

// Packs the assigned jobs into the icon slots in AllTypes order without gaps: a worker with only
// the second kind shows it in the first slot.
void LumberjacksListCell::ReloadJobIcons(JobType availableJobs) {
    size_t next = 0;
    for (JobType kind : Gameplay::Systems::Jobs::JobTypeList::AllTypes) {
        if (!Gameplay::Systems::Jobs::HasFlag(availableJobs, kind)) continue;
        if (next >= _s.JobIcons.size()) {
            Engine::Log::Error("More jobs than available icons");
            break;
        }
        // The slot is used up even if its image is missing, so the next job moves on to the next
        // slot.
        Engine::UI::Image* icon = _s.JobIcons[next++];
        if (!icon) continue;
        if (_s.JobIconsList) icon->SpriteId = _s.JobIconsList->GetIcon(kind);
        // Only crew cells show jobs; for the other types the sprite is set but the icon stays
        // hidden.
        icon->GetGameObject().SetActive(_activeType == Type::Active);
    }
    // Hides the slots left over, which may still show the jobs of the cell's former worker.
    for (; next < _s.JobIcons.size(); ++next)
        if (_s.JobIcons[next]) _s.JobIcons[next]->GetGameObject().SetActive(false);
}

}  // namespace UI::Windows::Lumberjacks
