#pragma once
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace Data {
class MapSubLevel;
}
namespace Engine {
class GameObject;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::TabBar {

class TabBarButton;

// Locks the map tab until a chosen sub-level is completed; its icon says the vault is full
// or the last completed sub-level's treasure chest waits.
class MapButtonController : public Engine::Component {
public:
    // The vault and the chest as the icon reads them; empty while the game has no vault,
    // which shows nothing.
    struct Vault {
        double Amount = 0;
        double CapacityEffect = 0;  // the vault-capacity upgrade's effect
        std::string LastLevelRewarded;  // id of the last sub-level whose chest was opened
    };
    using VaultSource = std::function<std::optional<Vault>()>;

    MapButtonController(TabBarButton* tabBarButton, Engine::GameObject* notificationIcon,
                        const Data::MapSubLevel* levelToUnlockMap,
                        Services::LevelProgress::LevelProgressService* levelProgressService, VaultSource vault = {})
        : _tabBarButton(tabBarButton),
          _notificationIcon(notificationIcon),
          _levelToUnlockMap(levelToUnlockMap),
          _levelProgressService(levelProgressService),
          _vault(std::move(vault)) {}

    // The lock names the sub-level to complete, as the treasure chest does: "Complete 1-3".
    static std::string LockText(const Data::MapSubLevel* levelToUnlockMap);

    // The icon rule: a vault at twice its capacity effect (its capacity) follows the tab;
    // otherwise the last completed sub-level with an unopened chest does.
    static bool ShowsIcon(bool tabEnabled, const std::optional<Vault>& vault, const Data::MapSubLevel* lastCompleted);

    // Re-reads the icon; whoever changes the vault calls it.
    void RefreshIcon();

protected:
    void Start() override;

private:
    void RefreshLock();

    TabBarButton* _tabBarButton;
    Engine::GameObject* _notificationIcon;
    const Data::MapSubLevel* _levelToUnlockMap;
    Services::LevelProgress::LevelProgressService* _levelProgressService;
    VaultSource _vault;
};

}  // namespace UI::TabBar
