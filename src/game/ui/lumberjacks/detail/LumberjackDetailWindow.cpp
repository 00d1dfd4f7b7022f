/*
 * Runs the detail window of one worker: levelling, hiring, and moving between crew and reserve.
 * Init binds the worker and subscribes to its properties, the money and the company level;
 * ReloadWindowType then decides which buttons show from the list type, the open tab and the
 * company level. Hire, Activate and Deactivate change the LumberjacksModel and reload the window
 * under the worker's new type. Changes that touch the level up button only set _levelUpDirty, and
 * Update redraws it. OnDisable drops the subscriptions and gives the preview rig back to the pool,
 * so Init has to run again for each opening.
 */
#include "game/ui/lumberjacks/detail/LumberjackDetailWindow.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/MessageBus.h"
#include "engine/reactive/Observable.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/data/ExperienceData.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/view/lumberjacks/CharacterPreviewRenderer.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/lumberjacks/detail/JobToggleButton.h"
#include "game/ui/lumberjacks/detail/LumberjackInfoTab.h"
#include "game/ui/lumberjacks/detail/LumberjackStatsTab.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/styles/StyleConstants.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowManager.h"
#include "game/variables/BoolVariable.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI::Windows::Lumberjacks::Detail {

using Gameplay::Model::LumberjackPtr;
using Gameplay::View::Lumberjacks::CharacterPreviewRenderer;
using ::UI::Styles::StyleConstants;

namespace {
void Show(Engine::UI::Button* button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}
void Show(Engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

LumberjackDetailWindow::LumberjackDetailWindow(Parts parts, Setup setup)
    : Window(std::move(parts)), _s(std::move(setup)) {
    // Update carries the delayed redraw of the level up button, so the window asks for it here.
    _usesUpdate = true;
}

LumberjackDetailWindow::~LumberjackDetailWindow() = default;

// Answers null when there is no window manager or worker, and also below TapUnlockLevel, where a
// toast naming that level opens instead. Callers must check the result.
LumberjackDetailWindow* LumberjackDetailWindow::OpenForCrewWorker(Engine::Runtime& runtime, const LumberjackPtr& lumberjack,
                                                                  int companyLevel) {
    WindowManager* manager = WindowManager::Instance(runtime);
    if (!manager || !lumberjack) return nullptr;
    if (companyLevel < TapUnlockLevel) {
        if (auto* toast = manager->OpenWindow<ToastMessage>())
            toast->Init(fmt::format("Unlocks at company level {}", TapUnlockLevel), LockedToastSeconds);
        return nullptr;
    }
    LumberjackDetailWindow* window = manager->OpenWindow<LumberjackDetailWindow>();
    if (window) window->Init(lumberjack, Type::Active);
    return window;
}

// Without a company model the window behaves as at level 1, and the unlock checks compare against
// that.
int LumberjackDetailWindow::CompanyLevel() const { return _s.CompanyModel ? _s.CompanyModel->Level.Value() : 1; }

// Strictly less, since the question is whether one more fits: with a maximum of 5, a crew of 4 has
// room and a crew of 5 has none.
bool LumberjackDetailWindow::CrewHasRoom() const {
    return _s.LumberjacksModel &&
           int(_s.LumberjacksModel->ActiveLumberjacks.size()) < _s.LumberjacksModel->MaxActiveLumberjacks();
}

// Binds the clicks once. The handlers read _lumberjack when clicked, so they serve whichever
// worker Init bound last, and they live in _tabButtons because Init and OnDisable clear
// Subscriptions().
void LumberjackDetailWindow::Start() {
    Window::Start();
    auto bind = [this](Engine::UI::Button* button, auto action) {
        if (button) button->OnClick().Subscribe([this, action](const Engine::Rx::Unit&) { (this->*action)(); }).AddTo(_tabButtons);
    };
    bind(_s.LevelUpButton, &LumberjackDetailWindow::LevelUp);
    bind(_s.HireButton, &LumberjackDetailWindow::Hire);
    bind(_s.ActivateButton, &LumberjackDetailWindow::Activate);
    bind(_s.DeactivateButton, &LumberjackDetailWindow::Deactivate);
    auto tab = [this](Engine::UI::Button* button, Tab t) {
        if (button) button->OnClick().Subscribe([this, t](const Engine::Rx::Unit&) { SetTabSelected(t); }).AddTo(_tabButtons);
    };
    // A click reaches a tab button only while it is interactable, so the locked info tab stays shut.
    tab(_s.AttributesTabButton, Tab::Attributes);
    tab(_s.PerksTabButton, Tab::Perks);
    tab(_s.InfoTabButton, Tab::Info);
}

// Can be called again while the window is open: it first drops all that belongs to the former
// worker, then subscribes anew and paints the first state.
void LumberjackDetailWindow::Init(const LumberjackPtr& lumberjack, Type type) {
    Subscriptions().Clear();
    // The disposed timer can no longer hide the crew-full hint, so the hint is hidden directly
    // below.
    _timer.Dispose();
    _lumberjack = lumberjack;
    Show(_s.TooManyWorkersObject, false);
    if (!lumberjack) return;
    Gameplay::Model::Lumberjack& w = *lumberjack;

    if (_s.InfoTab) _s.InfoTab->Init(lumberjack, [this] { Close(); });
    w.Rarity
        .Subscribe([this](const Gameplay::Model::LumberjackRarity& r) {
            if (!_s.RarityStyles) return;
            Engine::Color main = _s.RarityStyles->GetColor(r), second = _s.RarityStyles->GetColorSecondary(r);
            if (_s.NameText) _s.NameText->TextColor = main;
            if (_s.RarityText) {
                _s.RarityText->TextColor = main;
                _s.RarityText->Value = ::UI::Styles::RarityStyles::GetDisplayName(r);
            }
            if (_s.LevelBackground) {
                _s.LevelBackground->StartColor = second;
                _s.LevelBackground->EndColor = main;
            }
        })
        .AddTo(Subscriptions());
    w.Name.Subscribe([this](const std::string& n) {
              if (_s.NameText) _s.NameText->Value = n;
          })
        .AddTo(Subscriptions());
    w.Experience.Subscribe([this](const int&) {
                    RefreshExperience();
                    // LevelUp changes money, experience and level one after the other. Marking the
                    // button instead of redrawing it folds these into one redraw in Update, when
                    // all the values agree.
                    _levelUpDirty = true;
                })
        .AddTo(Subscriptions());
    if (_s.MoneyCurrency)
        _s.MoneyCurrency->Amount.Subscribe([this](const double&) { _levelUpDirty = true; }).AddTo(Subscriptions());
    w.Level.Subscribe([this](const int& level) {
               if (_s.LevelText) _s.LevelText->Value = fmt::format("Level {}", level);
               RefreshExperience();
               _levelUpDirty = true;
           })
        .AddTo(Subscriptions());
    // Both toggles work on the worker's one AssignedJobs property, each for its own kind. They
    // keep their own subscriptions, which OnDisable therefore clears separately.
    if (_s.ChopJobButton) _s.ChopJobButton->Init(w.AssignedJobs);
    if (_s.CarryJobButton) _s.CarryJobButton->Init(w.AssignedJobs);

    // The rig is taken from the pool once per opening; a second Init keeps it and only hands it
    // the new worker. A template without Build means no preview.
    if (!_previewRenderer && _s.PreviewTemplate.Build) {
        Engine::GameObject& rig =
            GetRuntime().Pool().Take(_s.PreviewTemplate, Engine::Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0));
        _previewRenderer = rig.GetComponent<CharacterPreviewRenderer>();
    }
    if (CharacterPreviewRenderer* portrait = _previewRenderer.Get()) {
        portrait->Init(lumberjack);
        if (_s.CharacterPreviewImage)
            _s.CharacterPreviewImage->RenderTextureId = portrait->RenderTexture() ? portrait->RenderTexture()->Id() : 0;
    }

    // Subscribing already paints the hire button with the current amount; without a currency
    // nothing would, so it is painted by hand.
    if (_s.MoneyCurrency)
        _s.MoneyCurrency->Amount.Subscribe([this](const double&) { RefreshHireButton(); }).AddTo(Subscriptions());
    else
        RefreshHireButton();

    // This reloads the buttons with the type left from before; the call after it puts the new type
    // in place.
    SetTabSelected(Tab::Attributes);
    ReloadWindowType(type);
    // Uses _selectedType at the time of the change, not the type passed to Init, because the
    // worker may have been hired or moved since.
    if (_s.CompanyModel)
        _s.CompanyModel->Level.Subscribe([this](const int&) { ReloadWindowType(_selectedType); }).AddTo(Subscriptions());
    // Paints the button at once and clears the mark the subscriptions above have set.
    ReloadLevelUpButton();
}

// The bar is experience divided by need: 30 of 120 gives 0.25. At the maximum level it is full
// whatever the experience, and with no need known it is empty.
void LumberjackDetailWindow::RefreshExperience() {
    if (!_lumberjack || !_s.XpSliderFillImage) return;
    const auto& w = *_lumberjack;
    bool atMax = _s.ExperienceData && w.Level.Value() >= _s.ExperienceData->GetMaxLevel(w.Rarity.Value());
    float r = 1;
    if (!atMax) {
        float need = _s.ExperienceData ? float(_s.ExperienceData->GetXpForNextLevel(w.Level.Value())) : 0.0f;
        r = need > 0 ? std::clamp(float(w.Experience.Value()) / need, 0.0f, 1.0f) : 0.0f;
    }
    _s.XpSliderFillImage->SetFillAmount(r);
    _s.XpSliderFillImage->Color = r >= 1 ? StyleConstants::FullXpBarColor : StyleConstants::XpBarColor;
}

void LumberjackDetailWindow::RefreshHireButton() {
    if (!_lumberjack || !_s.HireButton) return;
    double coins = _s.MoneyCurrency ? _s.MoneyCurrency->Amount.Value() : 0;
    // An exact match is enough: a price of 50 with 50 coins can be paid. Without a currency the
    // coins count as 0.
    bool affordable = _lumberjack->Price <= coins;
    _s.HireButton->Interactable = affordable;
    if (_s.HireButtonPrice) {
        std::string token;
        if (_s.MoneyCurrency) token = affordable ? _s.MoneyCurrency->InTextActiveToken : _s.MoneyCurrency->InTextInactiveToken;
        _s.HireButtonPrice->Value = ::Services::PriceFormatter::FormatPrice(_lumberjack->Price, false) + " " + token;
    }
}

// Shows one tab's content and paints the tab buttons to match.
void LumberjackDetailWindow::SetTabSelected(Tab tab) {
    _selectedTab = tab;
    auto paint = [tab](Engine::UI::Button* button, Tab t) {
        if (!button) return;
        if (auto* image = button->GetGameObject().GetComponent<Engine::UI::Image>())
            image->Color = t == tab ? SelectedTabColor : TabColor;
        // Dark writing on the light selected tab.
        if (auto* label = button->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true))
            label->TextColor = t == tab ? Engine::Color{0.16f, 0.2f, 0.28f, 1} : Engine::Color{1, 1, 1, 1};
    };
    paint(_s.AttributesTabButton, Tab::Attributes);
    paint(_s.PerksTabButton, Tab::Perks);
    paint(_s.InfoTabButton, Tab::Info);
    Show(_s.AttributesContent, tab == Tab::Attributes);
    Show(_s.PerksContent, tab == Tab::Perks);
    Show(_s.InfoContent, tab == Tab::Info);
    // The info tab hides the action buttons, so a tab change must work them out again; this brings
    // them back on leaving it.
    ReloadWindowType(_selectedType);
}

// The one place that decides which action buttons show. Each case sets all of them, so nothing
// from the former type lingers, and the type is stored for later reloads from tab or company level
// changes.
void LumberjackDetailWindow::ReloadWindowType(Type type) {
    if (_s.AttributesTab) _s.AttributesTab->Init(_lumberjack, type);
    _selectedType = type;
    int level = CompanyLevel();
    if (_s.InfoTabButton) _s.InfoTabButton->Interactable = level >= InfoTabUnlockLevel;
    switch (type) {
    case Type::Active:
        // A crew worker can be sent to the reserve only from HireUnlockLevel on.
        Show(_s.DeactivateButton, level >= HireUnlockLevel);
        Show(_s.ActivateButton, false);
        Show(_s.LevelUpButton, true);
        Show(_s.HireButton, false);
        // Only crew workers get the job toggles, and only from JobAssignmentUnlockLevel on.
        Show(_s.JobsObject, level >= JobAssignmentUnlockLevel);
        break;
    case Type::Inactive:
        Show(_s.DeactivateButton, false);
        Show(_s.ActivateButton, true);
        Show(_s.LevelUpButton, true);
        Show(_s.HireButton, false);
        Show(_s.JobsObject, false);
        break;
    case Type::Hireable:
        Show(_s.DeactivateButton, false);
        Show(_s.ActivateButton, false);
        Show(_s.LevelUpButton, false);
        Show(_s.HireButton, true);
        Show(_s.JobsObject, false);
        break;
    default: Engine::Log::Error("Unknown state \"{0}\"", int(type)); break;
    }
    // Has to follow the switch, which would otherwise show the buttons again on the info tab.
    if (_selectedTab == Tab::Info) {
        Show(_s.DeactivateButton, false);
        Show(_s.ActivateButton, false);
        Show(_s.LevelUpButton, false);
        Show(_s.HireButton, false);
    }
}

// Puts the worker in the crew if there is room, else in the reserve: with a maximum of 4 and 4
// active, the fifth goes to the reserve and the window stays open on it.
void LumberjackDetailWindow::Hire() {
    if (!_lumberjack || !_s.LumberjacksModel || !_s.MoneyCurrency) return;
    LumberjackPtr worker = _lumberjack;
    // Read before the purchase, so the amount checked and the amount spent are the same.
    double price = worker->Price;
    if (!_s.MoneyCurrency->CanAfford(price)) return;
    if (_s.LumberjackHiredAnalyticsEvent) _s.LumberjackHiredAnalyticsEvent->Publish();
    // Read before the flag is set at the end, or the first hire could not be told from later ones.
    // A missing variable counts as no hire so far.
    bool anyHired = _s.AnyLumberjackHired && _s.AnyLumberjackHired->CurrentValue();
    if (CrewHasRoom()) {
        _s.LumberjacksModel->PurchaseLumberjackToActive(worker);
        if (anyHired) {
            ReloadWindowType(Type::Active);
        } else {
            // The very first hire takes the player back to the level to see the new worker.
            if (auto* manager = WindowManager::Instance(GetRuntime())) manager->CloseAllWindows();
            GetRuntime().Bus().Publish(::UI::TabBar::CloseAllTabsEvent{});
        }
    } else {
        _s.LumberjacksModel->PurchaseLumberjackToInactive(worker);
        ReloadWindowType(Type::Inactive);
    }
    _s.MoneyCurrency->Spend(price);
    if (_s.AnyLumberjackHired) _s.AnyLumberjackHired->SetCurrentValue(true);
}

// A full crew leaves the worker in the reserve and brings up the hint instead.
void LumberjackDetailWindow::Activate() {
    if (!_lumberjack || !_s.LumberjacksModel) return;
    if (CrewHasRoom()) {
        _s.LumberjacksModel->ActivateLumberjack(_lumberjack);
        ReloadWindowType(Type::Active);
        return;
    }
    ShowCrewFullHint();
}

void LumberjackDetailWindow::ShowCrewFullHint() {
    // Restarts the countdown on a repeated click. The older timer would otherwise hide the hint
    // early, before CrewFullHintSeconds have passed since the last click.
    _timer.Dispose();
    Show(_s.TooManyWorkersObject, true);
    _timer = Engine::Rx::Timer(GetRuntime().GetScheduler(), CrewFullHintSeconds).Subscribe([this](const long&) {
        Show(_s.TooManyWorkersObject, false);
    });
}

void LumberjackDetailWindow::Deactivate() {
    if (!_lumberjack || !_s.LumberjacksModel) return;
    _s.LumberjacksModel->DeactivateLumberjack(_lumberjack);
    ReloadWindowType(Type::Inactive);
    Close();
}

void LumberjackDetailWindow::ReloadLevelUpButton() {
    // Cleared before the early returns, or a window without this button would stay marked and call
    // this in every Update.
    _levelUpDirty = false;
    if (!_lumberjack || !_s.LevelUpButton) return;
    const auto& w = *_lumberjack;
    int level = w.Level.Value();
    // Without experience data there is no maximum; the price is then 0 and the need 1, so a single
    // experience point makes the worker ready.
    bool belowMax = !_s.ExperienceData || level < _s.ExperienceData->GetMaxLevel(w.Rarity.Value());
    auto title = [this](const char* t) {
        if (_s.LevelUpButtonTitle) _s.LevelUpButtonTitle->Value = t;
    };
    if (!belowMax) {
        _s.LevelUpButton->Interactable = false;
        title("MAX");
        if (_s.LevelUpButtonSubtitle) {
            _s.LevelUpButtonSubtitle->Value = "LEVEL";
            _s.LevelUpButtonSubtitle->TextColor = StyleConstants::InactiveTextColor;
        }
        return;
    }
    double price = _s.ExperienceData ? _s.ExperienceData->GetPriceForNextLevel(level) : 0;
    float need = _s.ExperienceData ? float(_s.ExperienceData->GetXpForNextLevel(level)) : 1.0f;
    double coins = _s.MoneyCurrency ? _s.MoneyCurrency->Amount.Value() : 0;
    // Needs both experience and money: with 100 of 100 experience and a price of 40, 40 coins
    // enable the button and 39 do not. LevelUp itself tests only the money, so the experience and
    // maximum level rules are kept here, through Interactable.
    bool ready = need > 0 && float(w.Experience.Value()) / need >= 1 && price <= coins;
    _s.LevelUpButton->Interactable = ready;
    title("Level up");
    if (_s.LevelUpButtonSubtitle) {
        std::string token;
        if (_s.MoneyCurrency) token = ready ? _s.MoneyCurrency->InTextActiveToken : _s.MoneyCurrency->InTextInactiveToken;
        _s.LevelUpButtonSubtitle->Value = ::Services::PriceFormatter::FormatPrice(price, false) + token;
        _s.LevelUpButtonSubtitle->TextColor = ready ? StyleConstants::PriceActiveTextColor : StyleConstants::InactiveTextColor;
    }
}

void LumberjackDetailWindow::LevelUp() {
    if (!_lumberjack) return;
    auto& w = *_lumberjack;
    // The price belongs to the level being left, so it is read before the level rises.
    double price = _s.ExperienceData ? _s.ExperienceData->GetPriceForNextLevel(w.Level.Value()) : 0;
    if (!_s.MoneyCurrency || !_s.MoneyCurrency->CanAfford(price)) {
        Engine::Log::Error("Clicking level up button without enough money, this should not happen");
        return;
    }
    _s.MoneyCurrency->Spend(price);
    // Surplus experience is not carried over: a worker with 130 of 100 starts the next level at 0.
    w.Experience.SetValue(0);
    w.Level.SetValue(w.Level.Value() + 1);
    // Looked up after the rise, so going from 3 to 4 grants the points of level 4. They are added
    // to those still unassigned.
    int points = _s.ExperienceData ? _s.ExperienceData->GetAttributePointsGainedPerLevel(w.Level.Value()) : 0;
    w.UnassignedAttributePoints.SetValue(w.UnassignedAttributePoints.Value() + points);
    if (CharacterPreviewRenderer* portrait = _previewRenderer.Get()) portrait->AnimateCheer();
    if (_s.LevelUpSound) _s.LevelUpSound->Play();
    if (_s.LumberjackLevelUpAnalyticsEvent) _s.LumberjackLevelUpAnalyticsEvent->Publish();
}

void LumberjackDetailWindow::Update() {
    if (_levelUpDirty) ReloadLevelUpButton();
}

void LumberjackDetailWindow::OnDisable() {
    Subscriptions().Clear();
    _timer.Dispose();
    // The tabs and job toggles hold subscriptions of their own, which clearing the window's does
    // not reach.
    if (_s.InfoTab) _s.InfoTab->Clear();
    if (_s.AttributesTab) _s.AttributesTab->Clear();
    if (_s.ChopJobButton) _s.ChopJobButton->Clear();
    if (_s.CarryJobButton) _s.CarryJobButton->Clear();
    // The rig is released while the handle still points to it, then the handle is emptied. A
    // handle kept past this would make the next Init reuse a rig the pool may have handed to
    // someone else.
    if (CharacterPreviewRenderer* portrait = _previewRenderer.Get()) GetRuntime().Pool().Release(portrait->GetGameObject());
    _previewRenderer.Reset();
    // The texture comes from the released rig, so the image must stop drawing it.
    if (_s.CharacterPreviewImage) _s.CharacterPreviewImage->RenderTextureId = 0;
}

}  // namespace UI::Windows::Lumberjacks::Detail
