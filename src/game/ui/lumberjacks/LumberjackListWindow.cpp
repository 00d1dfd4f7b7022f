/*
 * Runs the worker window: switches between its three tabs, keeps their badges current and opens
 * the detail window for a worker. Start binds the badges and buttons and then picks the first tab;
 * later openings go through OnEnable, which changes the tab only if the hire tab should come
 * forward. OpenTab does all the switching, so contents and buttons stay in step.
 */
#include "game/ui/lumberjacks/LumberjackListWindow.h"

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/ui/lumberjacks/LumberjacksListTabButton.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/variables/BoolVariable.h"

namespace UI::Windows::Lumberjacks {

// Does nothing without a window manager or a worker. Init follows the opening because the window
// must exist before it can be given its worker.
void LumberjackListWindow::OpenDetailWindow(Engine::Runtime& runtime, const Gameplay::Model::LumberjackPtr& lumberjack,
                                            Detail::LumberjackDetailType type) {
    WindowManager* manager = WindowManager::Instance(runtime);
    if (!manager || !lumberjack) return;
    if (auto* window = manager->OpenWindow<Detail::LumberjackDetailWindow>()) window->Init(lumberjack, type);
}

// Returns whether it opened the tab, so that Start can fall back to the crew. Level 3 with no hire
// yet opens it; level 2, or any earlier hire, does not. A missing company model counts as level 1,
// a missing purchase variable as no hire.
bool LumberjackListWindow::TryOpenHireTab() {
    bool purchased = _s.FirstLumberjackPurchased && _s.FirstLumberjackPurchased->CurrentValue();
    int level = _s.CompanyModel ? _s.CompanyModel->Level.Value() : 1;
    if (purchased || level < HireUnlockLevel) return false;
    OpenTab(Tab::Hire);
    return true;
}

// Every content and button is set on each call, so one tab is on and the other two are off
// whatever the state before. Missing parts are skipped.
void LumberjackListWindow::OpenTab(Tab tab) {
    _tab = tab;
    auto set = [tab](Engine::GameObject* content, LumberjacksListTabButton* button, Tab t) {
        if (content) content->SetActive(t == tab);
        if (button) button->SetActive(t == tab);
    };
    set(_s.ActiveLumberjacksList, _s.ActiveButton, Tab::Active);
    set(_s.InactiveLumberjacksList, _s.InactiveButton, Tab::Inactive);
    set(_s.HireLumberjacksList, _s.HireButton, Tab::Hire);
}

void LumberjackListWindow::OnEnable() {
    // The first opening picks its tab on the first frame, after the badges are bound.
    if (_started) TryOpenHireTab();
}

void LumberjackListWindow::Start() {
    Window::Start();
    _started = true;
    Gameplay::Model::LumberjacksModel* m = _s.LumberjacksModel;
    if (m && _s.HireButton) {
        // The badge depends on two values, so the lambda ignores the one it is passed and reads
        // both afresh. New hires at level 2 show no badge until level 3 is reached.
        auto refresh = [this, m](const auto&) {
            int level = _s.CompanyModel ? _s.CompanyModel->Level.Value() : 1;
            _s.HireButton->SetNotificationActive(m->NewLumberjacksInShop.Value() && level >= HireUnlockLevel);
        };
        m->NewLumberjacksInShop.Subscribe(refresh).AddTo(_disposable);
        if (_s.CompanyModel) _s.CompanyModel->Level.Subscribe(refresh).AddTo(_disposable);
    }
    if (m && _s.ActiveButton)
        m->AnyLevelUpActiveAvailable.Subscribe([b = _s.ActiveButton](const bool& v) { b->SetNotificationActive(v); })
            .AddTo(_disposable);
    if (m && _s.InactiveButton)
        m->AnyLevelUpInactiveAvailable.Subscribe([b = _s.InactiveButton](const bool& v) { b->SetNotificationActive(v); })
            .AddTo(_disposable);
    // Under a tab bar, Close tells it to hide the window; alone, the window hides itself.
    if (_s.CloseButton)
        _s.CloseButton->OnClick()
            .Subscribe([this](const Engine::Rx::Unit&) {
                if (TabBarController)
                    Close();
                else
                    GetGameObject().SetActive(false);
            })
            .AddTo(_disposable);
    auto tab = [this](LumberjacksListTabButton* button, Tab t) {
        if (button) button->OnButtonClickAsObservable().Subscribe([this, t](const Engine::Rx::Unit&) { OpenTab(t); }).AddTo(_disposable);
    };
    tab(_s.ActiveButton, Tab::Active);
    tab(_s.InactiveButton, Tab::Inactive);
    tab(_s.HireButton, Tab::Hire);
    if (!TryOpenHireTab()) OpenTab(Tab::Active);
}

// The subscriptions capture `this` and are dropped before the base class tears down.
void LumberjackListWindow::OnDestroy() {
    _disposable.Clear();
    Window::OnDestroy();
}

}  // namespace UI::Windows::Lumberjacks
