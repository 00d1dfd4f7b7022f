#pragma once
#include "engine/scene/Prefab.h"
#include "game/ui/tabbar/TabId.h"
#include "game/ui/windows/WindowDescriptor.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {
class AssetRegistry;
}

namespace UI::Windows {

class WindowsList;

// Every window kind of the game, in one table (WindowRegistry.cpp): a new window is a row
// there and its class. The modal and overlay rows make the windows list, in table order
// (its lookup order); the tab rows make the pages of the bottom bar.
class WindowRegistry {
public:
    static std::span<const WindowDescriptor> All();
    // The row of `kind` ("SettingsWindow"), or null.
    static const WindowDescriptor* Find(std::string_view kind);
    // The row of a tab; every tab has one.
    static const WindowDescriptor& Tab(TabBar::TabId id);

    // The template of a tab's page over `content`.
    static Engine::Prefab TabWindowPrefab(TabBar::TabId id, const Content::GameContent& content);
};

// Creates the "WindowsList" asset with the template of every modal and overlay window.
WindowsList& CreateWindowsList(Engine::AssetRegistry& assets, const Content::GameContent& content,
                               const std::string& name = "WindowsList");

}  // namespace UI::Windows
