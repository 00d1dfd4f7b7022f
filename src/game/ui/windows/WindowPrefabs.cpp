#include "game/ui/windows/WindowPrefabs.h"
#include "game/services/levelprogress/LevelProgressService.h"

#include "engine/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/services/Currency.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/ui/review/ReviewWindow.h"
#include "game/ui/windows/AllLevelsCompletedWindow.h"
#include "game/ui/windows/GenericRewardWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowsList.h"
#include "game/variables/BoolVariable.h"

namespace UI::Windows {
namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr float CelebrationSeconds = 2.5f;
const Vector2 ButtonSize{320, 96};
const Vector2 LineSize{640, 64};

GameObject& Child(GameObject& parent, const char* name, const Vector2& anchor, const Vector2& size,
                  const Vector2& position) {
    GameObject& obj = parent.GetRuntime().CreateObject(name, nullptr, &parent.GetTransform());
    obj.AddComponent<Engine::UI::RectTransform>().Place(anchor, size, position);
    return obj;
}

Engine::UI::Text* AddText(GameObject& parent, const char* name, const std::string& value, const Vector2& anchor,
                          const Vector2& position = Vector2(0)) {
    auto& text = Child(parent, name, anchor, LineSize, position).AddComponent<Engine::UI::Text>();
    text.Value = value;
    return &text;
}

Engine::UI::Button* AddButton(GameObject& parent, const char* name, const std::string& caption, const Vector2& anchor,
                              const Vector2& position = Vector2(0)) {
    GameObject& obj = Child(parent, name, anchor, ButtonSize, position);
    auto& button = obj.AddComponent<Engine::UI::Button>();
    GameObject& label = obj.GetRuntime().CreateObject("Label", nullptr, &obj.GetTransform());
    label.AddComponent<Engine::UI::RectTransform>().FillParent();
    label.AddComponent<Engine::UI::Text>().Value = caption;
    return &button;
}

Gameplay::UI::ParticleEffect* AddParticles(GameObject& parent) {
    GameObject& obj = Child(parent, "Particles", Vector2(0.5f, 0.3f), Vector2(0), Vector2(0));
    auto& system = obj.AddComponent<Engine::ParticleSystem>();
    system.Duration = CelebrationSeconds;
    return &obj.AddComponent<Gameplay::UI::ParticleEffect>(Engine::Ref<Engine::ParticleSystem>(system));
}

// A root that fills the canvas, with its open and close sounds.
Window::Parts Root(GameObject& root, const WindowReferences& refs) {
    root.AddComponent<Engine::UI::RectTransform>().FillParent();
    Window::Parts parts;
    parts.OpenSound = refs.OpenSound;
    parts.CloseSound = refs.CloseSound;
    return parts;
}

RewardPanel Rewards(GameObject& root, const WindowReferences& refs, const std::string& takeCaption,
                    const std::string& bonusCaption) {
    RewardPanel panel;
    panel.NormalRewardText = AddText(root, "NormalRewardText", "", Vector2(0.5f, 0.42f));
    panel.BonusRewardText = AddText(root, "BonusRewardText", "", Vector2(0.5f, 0.50f));
    panel.NextButton = AddButton(root, "NextButton", takeCaption, Vector2(0.5f, 0.66f));
    panel.BonusButton = AddButton(root, "BonusButton", bonusCaption, Vector2(0.5f, 0.78f));
    panel.AdBonusRewardText = AddText(root, "AdBonusRewardText", "", Vector2(0.5f, 0.85f));
    panel.Particles = AddParticles(root);
    panel.NormalCurrency = refs.Coins;
    panel.PremiumCurrency = refs.Gems;
    panel.BonusOffersEnabled = refs.BonusOffersEnabled;
    return panel;
}

template <typename T>
T* FindAsset(const Engine::AssetRegistry& assets, const char* name) {
    return assets.Find<T>(name);
}

}  // namespace

WindowReferences WindowReferences::Find(const Engine::AssetRegistry& assets) {
    WindowReferences r;
    r.Coins = FindAsset<Services::Currency>(assets, "Coins");
    r.Gems = FindAsset<Services::Currency>(assets, "Gems");
    r.BonusOffersEnabled = FindAsset<Korvel::Variables::BoolVariable>(assets, "BonusOffersEnabled");
    r.LevelModel = FindAsset<Gameplay::Model::LevelModel>(assets, "LevelModel");
    r.ReviewHelper = FindAsset<UI::Review::ReviewHelper>(assets, "ReviewHelper");
    r.LevelCompletedEvent =
        FindAsset<Game::Src::Analytics::StackedAnalyticsEvent>(assets, "LevelCompletedAnalyticsEvent");
    r.AllLevelsCompletedEvent =
        FindAsset<Game::Scripts::Services::Analytics::AnalyticsEvent>(assets, "AllLevelsCompletedAnalyticsEvent");
    r.OpenSound = FindAsset<Audio::Sound>(assets, "SoundWindowOpen");
    r.CloseSound = FindAsset<Audio::Sound>(assets, "SoundButtonClick");
    r.LevelCompletedSound = FindAsset<Audio::Sound>(assets, "SoundLevelUp");
    r.LevelProgress = FindAsset<Services::LevelProgress::LevelProgressService>(assets, "LevelProgressService");
    return r;
}

Engine::Prefab ToastMessagePrefab(const WindowReferences& refs) {
    return {"ToastMessage", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>().FillParent();
                Window::Parts parts;  // a toast comes and goes without sounds
                (void)refs;
                Engine::UI::Text* text = AddText(root, "MessageText", "", Vector2(0.5f, 0.8f));
                root.AddComponent<ToastMessage>(std::move(parts), text);
            }};
}

Engine::Prefab LevelCompletedWindowPrefab(const WindowReferences& refs) {
    return {"LevelCompletedWindow", [refs](GameObject& root) {
                Window::Parts parts = Root(root, refs);
                AddText(root, "Title", "Level completed!", Vector2(0.5f, 0.25f));
                AddText(root, "RewardCaption", "Your reward", Vector2(0.5f, 0.34f));
                LevelCompletedWindow::Setup s;
                s.Panel = Rewards(root, refs, "Continue", "Take bonus");
                s.LevelModel = refs.LevelModel;
                s.LevelCompletedSound = refs.LevelCompletedSound;
                s.ReviewHelper = refs.ReviewHelper;
                s.LevelCompletedAnalyticsEvent = refs.LevelCompletedEvent;
                s.LevelProgress = refs.LevelProgress;
                // No close button: the reward is taken with one of the two buttons.
                root.AddComponent<LevelCompletedWindow>(std::move(parts), s);
            }};
}

Engine::Prefab AllLevelsCompletedWindowPrefab(const WindowReferences& refs) {
    return {"AllLevelsCompletedWindow", [refs](GameObject& root) {
                Window::Parts parts = Root(root, refs);
                AddText(root, "Title", "All levels completed!", Vector2(0.5f, 0.25f));
                AddText(root, "MessageText", "You have cleared every forest on the map. Thanks for playing!",
                        Vector2(0.5f, 0.42f));
                parts.CloseButtons.push_back(AddButton(root, "CloseButton", "Close", Vector2(0.5f, 0.7f)));
                Gameplay::UI::ParticleEffect* particles = AddParticles(root);
                root.AddComponent<AllLevelsCompletedWindow>(std::move(parts), particles, refs.AllLevelsCompletedEvent);
            }};
}

Engine::Prefab GenericRewardWindowPrefab(const WindowReferences& refs) {
    return {"GenericRewardWindow", [refs](GameObject& root) {
                Window::Parts parts = Root(root, refs);
                AddText(root, "Title", "You found a treasure!", Vector2(0.5f, 0.25f));
                RewardPanel panel = Rewards(root, refs, "Collect", "Collect bonus");
                // Closing without collecting leaves the reward for later.
                parts.CloseButtons.push_back(AddButton(root, "CloseButton", "Close", Vector2(0.9f, 0.1f)));
                root.AddComponent<GenericRewardWindow>(std::move(parts), panel);
            }};
}

Engine::Prefab ReviewWindowPrefab(const WindowReferences& refs) {
    return {"ReviewWindow", [refs](GameObject& root) {
                Window::Parts parts = Root(root, refs);
                AddText(root, "Title", "Enjoying Timbercrew?", Vector2(0.5f, 0.3f));
                AddText(root, "MessageText", "If you like the game, please rate it in the store. It helps us a lot!",
                        Vector2(0.5f, 0.42f));
                Engine::UI::Button* review = AddButton(root, "ReviewButton", "Rate now", Vector2(0.5f, 0.62f));
                parts.CloseButtons.push_back(AddButton(root, "CloseButton", "Not now", Vector2(0.5f, 0.74f)));
                root.AddComponent<UI::Review::ReviewWindow>(std::move(parts), review, refs.ReviewHelper);
            }};
}

WindowsList& CreateWindowsList(Engine::AssetRegistry& assets, const WindowReferences& refs, const std::string& name) {
    auto& list = assets.Create<WindowsList>(name);
    list.Windows.push_back(WindowTemplate::Of<ToastMessage>(ToastMessagePrefab(refs)));
    list.Windows.push_back(WindowTemplate::Of<LevelCompletedWindow>(LevelCompletedWindowPrefab(refs)));
    list.Windows.push_back(WindowTemplate::Of<AllLevelsCompletedWindow>(AllLevelsCompletedWindowPrefab(refs)));
    list.Windows.push_back(WindowTemplate::Of<GenericRewardWindow>(GenericRewardWindowPrefab(refs)));
    list.Windows.push_back(WindowTemplate::Of<UI::Review::ReviewWindow>(ReviewWindowPrefab(refs)));
    return list;
}

}  // namespace UI::Windows
