/*
 * Drives the tab bar as a toggle with at most one selected entry. Tab clicks and both bus events
 * end in OpenWindow, which first closes the selected tab and then, unless that was the one asked
 * for, shows the new one, building its window if there is none yet. A window's own close signal
 * brings the entry back to the same unselected state.
 */
#include "game/ui/tabbar/TabBarController.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/Sound.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/tabbar/OpenShopWindowEvent.h"
#include "game/ui/tabbar/TabBarButton.h"
#include "game/ui/windows/Window.h"

namespace UI::TabBar {

const char* TabIdName(TabId id) {
    switch (id) {
        case TabId::Lumberjacks: return "lumberjacks";
        case TabId::Upgrades: return "upgrades";
        case TabId::Map: return "map";
        case TabId::Shop: return "shop";
    }
    return "unknown";
}

// The pointer leads into the entry list itself, so it holds only while that list is not resized.
TabBarController::TabBarEntry* TabBarController::Find(TabId id) {
    for (TabBarEntry& e : _items)
        if (e.Id == id) return &e;
    return nullptr;
}

void TabBarController::Start() {
    Engine::Rx::CompositeDisposable& life = Disposables();
    // The entries never move after this: the subscriptions hold their addresses.
    for (TabBarEntry& entry : _items) {
        // An entry without a button gets no clicks but can still be opened through OpenWindow, as
        // the shop event does.
        if (!entry.Button) continue;
        entry.Button->SetSelected(false);
        entry.Button->OnClickAsObservable().Subscribe([this, &entry](const Engine::Rx::Unit&) { OpenWindow(entry); }).AddTo(life);
    }
    // The shop is shown also while its tab is locked: whoever publishes checked the level.
    GetRuntime()
        .Bus()
        .Receive<OpenShopWindowEvent>()
        .Subscribe([this](const OpenShopWindowEvent&) {
            TabBarEntry* shop = Find(TabId::Shop);
            // OpenWindow on the tab already open would close it, so a repeated request is ignored
            // here.
            if (shop && shop != _selectedEntry) OpenWindow(*shop);
        })
        .AddTo(life);
    GetRuntime()
        .Bus()
        .Receive<CloseAllTabsEvent>()
        .Subscribe([this](const CloseAllTabsEvent&) {
            // Passing the selected entry back takes the toggle's closing path, with its sound.
            if (_selectedEntry) OpenWindow(*_selectedEntry);
        })
        .AddTo(life);
}

void TabBarController::OpenWindow(TabBarEntry& entry) {
    if (_selectedEntry) {
        TabBarEntry& previous = *_selectedEntry;
        if (UI::Windows::Window* w = previous.InstantiatedWindow.Get()) w->GetGameObject().SetActive(false);
        if (previous.Button) previous.Button->SetSelected(false);
        // Cleared before anything new is opened, so a template that fails below leaves no tab
        // selected.
        _selectedEntry = nullptr;
        if (&previous == &entry) {
            // Moving from one tab to another does not get here, so only the opening sound is heard
            // then.
            if (_closeWindowSound) _closeWindowSound->Play(Engine::Vector3(0));
            return;
        }
    }

    if (UI::Windows::Window* existing = entry.InstantiatedWindow.Get()) {
        existing->GetGameObject().SetActive(true);
        existing->PlayOpenPop();
    } else {
        // Made in the interface scene rather than taken from the pool: a sub-level change
        // takes back every pooled object, and a tab window lives as long as its tab bar.
        Engine::GameObject& obj = GetRuntime().CreateObject(entry.WindowTemplate.Name, nullptr, _contentTransform);
        // Kept inactive until the window has been checked, wired and stretched over its parent.
        obj.SetActive(false);
        if (entry.WindowTemplate.Build) entry.WindowTemplate.Build(obj);
        auto* window = obj.GetComponent<UI::Windows::Window>();
        if (!window) {
            Engine::Log::Error("Tab \"{}\" - its template \"{}\" holds no window", TabIdName(entry.Id), obj.Name());
            // The entry keeps no window after this, so the next click builds the template again.
            GetRuntime().Destroy(obj);
            return;
        }
        window->TabBarController = this;
        // Subscribed once for each window built, since later showings take the branch above.
        window->OnClose()
            .Subscribe([this, &entry](const Engine::Rx::Unit&) {
                if (UI::Windows::Window* w = entry.InstantiatedWindow.Get()) w->GetGameObject().SetActive(false);
                if (entry.Button) entry.Button->SetSelected(false);
                // Another tab may be selected by the time this window closes, and that selection
                // must stay.
                if (_selectedEntry == &entry) _selectedEntry = nullptr;
            })
            .AddTo(Disposables());
        auto* rect = obj.GetComponent<Engine::UI::RectTransform>();
        if (!rect) rect = &obj.AddComponent<Engine::UI::RectTransform>();
        rect->FillParent();
        entry.InstantiatedWindow = Engine::Ref<UI::Windows::Window>(*window);
        obj.SetActive(true);
        window->PlayOpenPop();
    }

    _selectedEntry = &entry;
    if (entry.Button) entry.Button->SetSelected(true);
    if (_openWindowSound) _openWindowSound->Play(Engine::Vector3(0));
}

}  // namespace UI::TabBar
