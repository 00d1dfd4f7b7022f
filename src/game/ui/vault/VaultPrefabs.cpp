/*
 * Builds the vault's two pieces of interface in code: the HUD panel with the rate and fill, and
 * the prefab of the claim window. VaultReferences::From gathers the services and sounds from the
 * game content, and the builders put those pointers into a Setup beside the widgets they have just
 * made. The panel is built at once under its parent, while the window is only described by a
 * lambda that fills whatever root object it is given. The services, sounds and models are
 * borrowed, so they must outlive what is built here.
 */
#include "game/ui/vault/VaultPrefabs.h"
#include "game/ui/windows/WindowDescriptor.h"

#include "game/content/GameContent.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/tabbar/UnlockableButton.h"
#include "game/ui/tabbar/UnlockableOverlay.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/ui/vault/VaultClaimWindow.h"
#include "game/ui/vault/VaultPanel.h"
#include "game/ui/windows/WindowsList.h"
#include "game/variables/BoolVariable.h"

namespace UI::Windows::Other {
namespace {

// The key by which VaultReferences::From finds the capacity attribute among the content's
// upgrades.
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> VaultCapacityUpgrade{"VaultCapacity"};
// A claim button: its caption in the upper half, the amount text below it.
Engine::UI::Button& ClaimButton(Engine::GameObject& panel, const char* name, const char* caption, float y,
                                const Engine::Color& color, Engine::UI::Text*& amount, const char* amountName) {
    using Engine::Vector2;
    auto& button = UI::Utils::WidgetBuilders::Button(panel, name, caption, Vector2(0.5f, y), Vector2(340, 80));
    Engine::GameObject& obj = button.GetGameObject();
    UI::Utils::WidgetBuilders::Image(obj, "panel", color, true);
    // Runs before the amount text exists, so it moves just the children the button already has,
    // its caption among them. In the 80-high button the caption centres at 0.3 * 80 = 24 and the
    // amount at 0.72 * 80 = 57.6. Both rows are 30 high, so one ends at 39 and the other starts at
    // 42.6. With the amount created first, the loop would move it onto the caption.
    for (Engine::Transform* t : obj.GetTransform().Children())
        if (auto* rect = t->GetGameObject().GetComponent<Engine::UI::RectTransform>())
            rect->Place(Vector2(0.5f, 0.3f), Vector2(320, 30));
    // Handed back through the reference parameter, so one call fills both the button and the text
    // field of the caller's Setup.
    amount = &UI::Utils::WidgetBuilders::Text(obj, amountName, "", Vector2(0.5f, 0.72f), Vector2(320, 30));
    return button;
}
}  // namespace

using Engine::GameObject;
using Engine::Vector2;
using B = UI::Utils::WidgetBuilders;

VaultReferences VaultReferences::From(const Content::GameContent& content) {
    VaultReferences r;
    r.PassiveIncomeData = content.PassiveIncome;
    r.VaultCapacity = content.Upgrade(VaultCapacityUpgrade);
    r.Coins = content.Coins;
    r.BonusOffersEnabled = content.Variables.BonusOffersEnabled;
    r.ClaimSound = content.Sounds.Coin;
    r.OpenSound = content.Sounds.WindowOpen;
    r.CloseSound = content.Sounds.ButtonClick;
    r.Company = content.Company;
    return r;
}

VaultPanel& BuildVaultPanel(GameObject& parent, const VaultReferences& refs) {
    // The offset below places the panel's centre, hence the half sizes: 360 / 2 + 12 = 192 leaves
    // a margin of 12 at the left, and 116 / 2 + 8 = 66 under the bar leaves a gap of 8. A new size
    // keeps both margins.
    const Vector2 size{360, 116};
    // Below the top bar, at the left edge.
    GameObject& root = B::Child(parent, "VaultPanel", Vector2(0, 0), size,
                                Vector2(size.x / 2 + 12, UI::HudPrefabs::TopBarHeight + size.y / 2 + 8));
    root.SetActive(false);  // the parts first, then the life cycle
    B::Image(root, "panel", Engine::Color{0.08f, 0.12f, 0.1f, 0.7f}, true);
    VaultPanel::Setup s;
    s.IncomeText = &B::Text(root, "IncomeText", "", Vector2(0.5f, 0.2f), Vector2(340, 32));
    s.VaultStoredText = &B::Text(root, "VaultStoredText", "", Vector2(0.5f, 0.48f), Vector2(340, 32));
    s.OpenVaultButton = &B::Button(root, "OpenVaultButton", "Open vault", Vector2(0.5f, 0.8f), Vector2(200, 36));
    B::Image(s.OpenVaultButton->GetGameObject(), "panel", Engine::Color{0.32f, 0.55f, 0.25f, 1}, true);
    s.PassiveIncomeData = refs.PassiveIncomeData;
    s.VaultCapacity = refs.VaultCapacity;
    s.NormalCurrency = refs.Coins;
    auto& panel = root.AddComponent<VaultPanel>(s);
    // The lock comes in two parts that share the Vault unlock type and the company model: one
    // component takes the button with its caption, the other the overlay above the texts. Without
    // a company neither is made.
    if (refs.Company) {
        using ::Utils::UnlockType;
        root.AddComponent<UI::TabBar::UnlockableButton>(
            UnlockType::Vault, s.OpenVaultButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true),
            s.OpenVaultButton, refs.Company);
        // Centred at 0.34 * 116 = 39.4 and 72 high, it spans about 3 to 75. That hides the two
        // text rows, which span about 7 to 72, and leaves the button, which starts near 75, in
        // view. Moving a row means checking this span again.
        GameObject& overlay = B::Child(root, "LockedOverlay", Vector2(0.5f, 0.34f), Vector2(size.x, 72));
        B::Image(overlay, "panel", Engine::Color{0.08f, 0.12f, 0.1f, 1}, false);
        // The lock at the left and the text at the right, both clear of the column where the
        // first level-up's arrow hangs down from the company panel above.
        GameObject& lock = B::Child(overlay, "Lock", Vector2(0, 0.5f), Vector2(40), Vector2(70, 0));
        B::Image(lock, "lock", Engine::Color{0.85f, 0.85f, 0.85f, 1}, false);
        auto& text = B::Text(overlay, "Text", "", Vector2(1, 0.5f), Vector2(148, 60), Vector2(-80, 0));
        overlay.AddComponent<UI::TabBar::UnlockableOverlay>(UnlockType::Vault, &text, &overlay, refs.Company,
                                                            "The vault opens at\ncompany level {0}");
    }
    // Must stay after the last AddComponent, so that the components come alive with their widgets
    // and references already in place.
    root.SetActive(true);
    return panel;
}

Engine::Prefab VaultClaimWindowPrefab(const VaultReferences& refs, const WindowFrame& frame) {
    // Both arguments are captured by value because the lambda runs later, when the caller's own
    // objects may be gone. For refs this copies only pointers.
    return {"VaultClaimWindow", [refs, frame](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>().FillParent();
                // Between the top bar and the tab bar, with room between the three buttons.
                B::Image(B::Filled(root, "Backdrop"), "", frame.Shade, true);
                // The rows below are placed by fractions of this panel, but their sizes are fixed.
                // The claim buttons sit 0.2 of the height apart and are 80 high, so they need a
                // panel higher than 400 to stay clear of each other.
                GameObject& panel = B::Child(root, "Panel", Vector2(0.5f), frame.Size(), Vector2(0, frame.Y));
                B::Image(panel, "panel", frame.Panel, true);
                // Modal and MustBeAnswered keep their defaults, and a close button is added below,
                // which is the combination that lets Esc close a window.
                Window::Parts parts;
                parts.OpenSound = refs.OpenSound;
                parts.CloseSound = refs.CloseSound;
                B::Text(panel, "Title", "Vault", Vector2(0.5f, 0.087f), Vector2(500, 48));
                B::Text(panel, "Description", "Your completed forests keep earning coins while you are away.",
                        Vector2(0.5f, 0.217f), Vector2(520, 40));
                VaultClaimWindow::Setup s;
                s.StoredText = &B::Text(panel, "StoredText", "", Vector2(0.5f, 0.326f), Vector2(500, 40));
                s.NormalButton = &ClaimButton(panel, "NormalButton", "Claim", 0.496f, Engine::Color{0.32f, 0.55f, 0.25f, 1},
                                              s.ClaimText, "ClaimText");
                // The factor in the caption is plain text and is not passed on through the Setup,
                // so a different bonus needs this caption changed too.
                s.BonusButton = &ClaimButton(panel, "BonusButton", "Claim x1.75", 0.696f,
                                             Engine::Color{0.75f, 0.5f, 0.15f, 1}, s.BonusText, "BonusText");
                auto& close = B::StyleAsClose(B::Button(panel, "CloseButton", "Close", Vector2(0.5f, 0.891f), Vector2(200, 56)));
                // The label inset from the button's edges, written as large as the claim captions.
                for (Engine::Transform* t : close.GetGameObject().GetTransform().Children())
                    t->GetGameObject().GetComponent<Engine::UI::RectTransform>()->Place(Vector2(0.5f), Vector2(160, 30));
                parts.CloseButtons.push_back(&close);
                s.PassiveIncomeData = refs.PassiveIncomeData;
                s.NormalCurrency = refs.Coins;
                s.VaultCapacity = refs.VaultCapacity;
                s.ClaimSound = refs.ClaimSound;
                s.BonusOffersEnabled = refs.BonusOffersEnabled;
                // Comes last because parts is moved away here and s must already hold both buttons
                // and their texts.
                root.AddComponent<VaultClaimWindow>(std::move(parts), s);
            }};
}

}  // namespace UI::Windows::Other
