#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/ui/tabbar/TabId.h"

#include <vector>

namespace Audio {
class Sound;
}
namespace Engine {
class Transform;
}
namespace UI::Windows {
class Window;
}

namespace UI::TabBar {

class TabBarButton;

// The bottom tab bar: one click on a tab shows its window, a click on the open tab closes
// it. Tab windows are made once, on their first showing, and afterwards only shown and
// hidden; they never go through Window::Open, so their own open sound stays silent.
class TabBarController : public Engine::Component {
public:
    struct TabBarEntry {
        TabId Id = TabId::Lumberjacks;
        TabBarButton* Button = nullptr;
        // Builds the tab's window: a root whose component derives from Window.
        Engine::Prefab WindowTemplate;
        Engine::Ref<UI::Windows::Window> InstantiatedWindow;
    };

    TabBarController(Engine::Transform* contentTransform, std::vector<TabBarEntry> items, Audio::Sound* openWindowSound,
                     Audio::Sound* closeWindowSound)
        : _contentTransform(contentTransform),
          _items(std::move(items)),
          _openWindowSound(openWindowSound),
          _closeWindowSound(closeWindowSound) {}

    // Toggles `entry`'s tab.
    void OpenWindow(TabBarEntry& entry);

    std::vector<TabBarEntry>& Items() { return _items; }
    const std::vector<TabBarEntry>& Items() const { return _items; }
    const TabBarEntry* SelectedEntry() const { return _selectedEntry; }
    TabBarEntry* Find(TabId id);

protected:
    void Start() override;

private:
    Engine::Transform* _contentTransform;
    std::vector<TabBarEntry> _items;
    Audio::Sound* _openWindowSound;
    Audio::Sound* _closeWindowSound;
    TabBarEntry* _selectedEntry = nullptr;
};

}  // namespace UI::TabBar
