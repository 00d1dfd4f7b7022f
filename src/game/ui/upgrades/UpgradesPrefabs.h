#pragma once
#include "engine/scene/Prefab.h"

namespace Content {
struct GameContent;
}
namespace Engine {
class AssetRegistry;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
}

namespace UI::Windows::Upgrades {

// What the upgrades tab is wired to; any pointer may be null.
struct UpgradesReferences {
    Services::CompanyAttributes::CompanyAttributesList* AllUpgrades = nullptr;
    Gameplay::Model::CompanyModel* CompanyModel = nullptr;
    Services::Currency* Coins = nullptr;

    static UpgradesReferences From(const Content::GameContent& content);
};

// "UpgradeCell": "TitleText", "DescriptionText", "Icon", and "UnlockedSection" ("LevelText",
// "EffectText", "NextLevelEffectTitle", "NextLevelEffectText", "UpgradeButton" whose caption
// is the price, with "NotificationIcon", and "LowLevelButton") or "LockedSection"
// ("LockedText").
Engine::Prefab UpgradeCellPrefab(const UpgradesReferences& refs);
// "UpgradesWindow": the tab's page with the cells in "Scroller", every upgrade in the
// content's order. Made once, then shown and hidden.
Engine::Prefab UpgradesWindowPrefab(const UpgradesReferences& refs);

}  // namespace UI::Windows::Upgrades
