#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace UI::Hotkeys {

// The keyboard's short ways: 1 to 4 press the tabs of the tab bar, Space or Enter the main
// button of the top window ("Continue", "Claim", "Accept"), Tab the next tab of the worker
// window. Each goes through the button as a click would; behind a window the tabs take no key.
class HotkeySystem : public Engine::Component {
public:
    static constexpr const char* TabPaths[] = {"Canvas/TabBar/LumberjacksTab", "Canvas/TabBar/UpgradesTab",
                                               "Canvas/TabBar/MapTab", "Canvas/TabBar/ShopTab"};
    static constexpr const char* MainButtonTexts[] = {"Continue", "Claim", "Accept"};
    static constexpr const char* WorkerWindowPath = "Canvas/TabContent/LumberjackListWindow/Panel/";
    static constexpr const char* WorkerLists[] = {"ActiveList", "InactiveList", "HireList"};
    static constexpr const char* WorkerTabs[] = {"ActiveTabButton", "InactiveTabButton", "HireTabButton"};

    HotkeySystem() { _usesUpdate = true; }

    // What a key did, for the log and tests: the path pressed, or empty.
    const std::string& LastPressed() const { return _lastPressed; }

protected:
    void Update() override;

private:
    void PressMainButton();
    void NextWorkerTab();
    void Press(const std::string& path);

    std::string _lastPressed;
};

}  // namespace UI::Hotkeys
