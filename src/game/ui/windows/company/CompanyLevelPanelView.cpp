/*
 * Binds the company model to the level panel through subscriptions held in Disposables(). Start
 * wires the level to the number, the crossing of the XP goal to the sound, and XP paired with its
 * goal to ShowProgress, which redraws the bar, icon and particles. A click tests the model again
 * before it opens and initialises the level-up window. Without a company model Start logs an error
 * and wires nothing; the other parts may be null.
 */
#include "game/ui/windows/company/CompanyLevelPanelView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/ui/styles/StyleConstants.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/company/CompanyLevelUpWindow.h"

#include <string>
#include <utility>

namespace UI::Windows::Company {

bool CompanyLevelPanelView::CanLevelUp() const { return _s.CompanyModel && _s.CompanyModel->CanLevelUp(); }

void CompanyLevelPanelView::Start() {
    if (!_s.CompanyModel) {
        Engine::Log::Error("CompanyLevelPanelView - no company model set on {}", GetGameObject().Name());
        return;
    }
    Gameplay::Model::CompanyModel& company = *_s.CompanyModel;
    Engine::Rx::CompositeDisposable& life = Disposables();
    if (_s.Particles) {
        // Ancestors at x scales 0.5 and 0.8 bring the effect to 0.4 of its local scale. The
        // product is written back in place, so a second run would apply it again.
        float scaleX = 1;
        for (const Engine::Transform* t = GetTransform().Parent(); t; t = t->Parent()) scaleX *= t->LocalScale().x;
        Engine::Transform& effect = _s.Particles->GetTransform();
        effect.SetLocalScale(effect.LocalScale() * scaleX);
        _s.Particles->GetGameObject().SetActive(false);
    }

    company.Level.Subscribe([this](const int& level) {
        if (_s.LevelText) _s.LevelText->Value = std::to_string(level);
    }).AddTo(life);

    // The sound marks the moment the XP gets there, not every later gain nor the start.
    company.CurrentXp.AsObservable()
        .Select([&company](const int& xp) { return xp >= company.XpNextLevel().Value(); })
        .Pairwise()
        .Subscribe([this](const std::pair<bool, bool>& change) {
            // With a goal of 100, XP going 90, 100, 120 gives the pairs (false, true) and (true,
            // true), so the sound plays once.
            if (!change.first && change.second && _s.CompanyLevelUpSound) _s.CompanyLevelUpSound->Play(Engine::Vector3(0));
        })
        .AddTo(life);

    Engine::Rx::CombineLatest(company.CurrentXp.AsObservable(), company.XpNextLevel().AsObservable(),
                              [](const int& xp, const int& needed) { return std::make_pair(xp, needed); })
        .Subscribe([this](const std::pair<int, int>& p) { ShowProgress(p.first, p.second); })
        .AddTo(life);

    if (_s.LevelUpButton)
        _s.LevelUpButton->OnClick()
            .Subscribe([this](const Engine::Rx::Unit&) {
                // Nothing here disables the button while XP is short, so the click has to check.
                if (!CanLevelUp()) return;
                WindowManager* manager = WindowManager::Instance(GetRuntime());
                if (!manager) return;
                if (auto* window = manager->OpenWindow<CompanyLevelUpWindow>()) window->Init();
            })
            .AddTo(life);
}

void CompanyLevelPanelView::ShowProgress(int xp, int needed) {
    const bool can = xp >= needed;
    // A goal of 0 or less reads as full, which avoids dividing by zero; 30 of 40 gives 0.75, 50 of
    // 40 gives 1.25.
    const float progress = needed > 0 ? float(xp) / float(needed) : 1.0f;
    if (_s.ProgressSlider) _s.ProgressSlider->SetValueWithoutNotify(progress);
    if (_s.SliderFillImage) {
        // The fill is the bar itself where no slider drives it; it clamps at full.
        if (!_s.ProgressSlider) _s.SliderFillImage->SetFillAmount(progress);
        _s.SliderFillImage->Color = can ? Styles::StyleConstants::FullXpBarColor : Styles::StyleConstants::XpBarColor;
    }
    if (_s.LevelUpIcon) _s.LevelUpIcon->SetActive(can);
    if (_s.SpinningView) _s.SpinningView->SetActive(can);
    if (_s.Particles) {
        Engine::GameObject& particles = _s.Particles->GetGameObject();
        // Must be read before SetActive: the effect plays only on turning from hidden to shown, so
        // XP gained past the goal doesn't restart it.
        const bool wasShown = particles.IsActiveSelf();
        particles.SetActive(can);
        if (can && !wasShown) _s.Particles->Play(nullptr, Engine::Vector3(0));
    }
}

}  // namespace UI::Windows::Company
