#pragma once
#include "engine/scene/Prefab.h"

namespace Content {
struct GameContent;
}
namespace Audio {
class Sound;
}
namespace Engine {
class AssetRegistry;
class GameObject;
}  // namespace Engine
namespace Gameplay::Model {
class CompanyModel;
}
namespace Korvel::Variables {
class BoolVariable;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class DoubleCompanyAttribute;
}
namespace Services::PassiveIncome {
class PassiveIncomeData;
}
namespace UI::Windows {
struct WindowFrame;
}

namespace UI::Windows::Other {

class VaultPanel;

// What the vault's panel and window are wired to; any pointer may be null.
struct VaultReferences {
    Services::PassiveIncome::PassiveIncomeData* PassiveIncomeData = nullptr;
    Services::CompanyAttributes::DoubleCompanyAttribute* VaultCapacity = nullptr;
    Services::Currency* Coins = nullptr;
    Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    Audio::Sound* ClaimSound = nullptr;
    Audio::Sound* OpenSound = nullptr;
    Audio::Sound* CloseSound = nullptr;
    // Locks the panel below the vault's unlock level; null: always open.
    Gameplay::Model::CompanyModel* Company = nullptr;

    static VaultReferences From(const Content::GameContent& content);
};

// "VaultPanel" under `parent`: "IncomeText", "VaultStoredText", "OpenVaultButton" and, over the
// texts until the vault opens, "LockedOverlay" with its "Text".
VaultPanel& BuildVaultPanel(Engine::GameObject& parent, const VaultReferences& refs);
// "VaultClaimWindow": "Panel" with "StoredText", "NormalButton" (with "ClaimText"),
// "BonusButton" (with "BonusText") and "CloseButton".
Engine::Prefab VaultClaimWindowPrefab(const VaultReferences& refs, const WindowFrame& frame);

}  // namespace UI::Windows::Other
