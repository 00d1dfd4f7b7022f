/*
 * Builds the object trees of the upgrades window and of its cells in code. Each prefab function
 * returns a name and a builder; the builder creates the widgets, collects pointers to them in a
 * Setup, and hands that to the component that drives them. The window's builder makes the cell
 * prefab from the same references, so cells and window share one set of game objects to read from.
 */
#include "game/ui/upgrades/UpgradesPrefabs.h"

#include "game/content/GameContent.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/upgrades/UpgradeCell.h"
#include "game/ui/upgrades/UpgradesWindow.h"
#include "game/ui/utils/WidgetBuilders.h"

namespace UI::Windows::Upgrades {

using Engine::GameObject;
using Engine::Vector2;
using B = UI::Utils::WidgetBuilders;

namespace {
const Engine::Color BuyColor{0.32f, 0.55f, 0.25f, 1};
const Engine::Color NoteColor{0.3f, 0.33f, 0.3f, 1};

// Relies on WidgetBuilders::Button making the "Label" text as the button's first child. A button
// built another way, or with a child put before the label, would break the lookup.
Engine::UI::Text& CaptionOf(Engine::UI::Button& button) {
    return *button.GetGameObject().GetTransform().Children().front()->GetGameObject().GetComponent<Engine::UI::Text>();
}
}  // namespace

// Copies pointers only, so the content's objects must outlive the widgets built from them.
UpgradesReferences UpgradesReferences::From(const Content::GameContent& content) {
    UpgradesReferences r;
    r.AllUpgrades = content.Upgrades;
    r.CompanyModel = content.Company;
    r.Coins = content.Coins;
    return r;
}

Engine::Prefab UpgradeCellPrefab(const UpgradesReferences& refs) {
    // The references are captured by value, so the builder can run after the caller's own copy is
    // gone.
    return {"UpgradeCell", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>();
                GameObject& card = B::Filled(root, "Card");
                auto* cardRect = card.GetComponent<Engine::UI::RectTransform>();
                // Insets the card by 8 at the sides and 5 above and below: a row 150 high holds a
                // card 140 high, and neighbouring cards are 10 apart.
                cardRect->OffsetMin = Vector2(8, 5);
                cardRect->OffsetMax = Vector2(-8, -5);
                B::Image(card, "panel", B::CellColor, true);

                UpgradeCell::Setup s;
                // The icon, title and description hang on the card itself, not on a section, so
                // they show whether the upgrade is locked or not.
                s.Icon = &B::Image(B::Child(card, "Icon", Vector2(0, 0.5f), Vector2(72), Vector2(56, 0)), "",
                                   Engine::Color{1, 1, 1, 1}, false);
                s.TitleText = &B::Text(card, "TitleText", "", Vector2(0.29f, 0.2f), Vector2(360, 30));
                s.DescriptionText = &B::Text(card, "DescriptionText", "", Vector2(0.29f, 0.45f), Vector2(360, 30));

                GameObject& unlocked = B::Filled(card, "UnlockedSection");
                s.UnlockedSection = &unlocked;
                s.LevelText = &B::Text(unlocked, "LevelText", "", Vector2(0.29f, 0.72f), Vector2(360, 30));
                s.EffectText = &B::Text(unlocked, "EffectText", "", Vector2(0.6f, 0.22f), Vector2(220, 30));
                s.NextLevelEffectTitle =
                    &B::Text(unlocked, "NextLevelEffectTitle", "Next level", Vector2(0.6f, 0.5f), Vector2(220, 30))
                         .GetGameObject();
                s.NextLevelEffectText = &B::Text(unlocked, "NextLevelEffectText", "", Vector2(0.6f, 0.76f), Vector2(220, 30));

                s.UpgradeButton = &B::Button(unlocked, "UpgradeButton", "", Vector2(0.86f, 0.5f), Vector2(200, 64));
                // The builder gives a button no image of its own; this one is its background and
                // takes the pointer across the whole face.
                B::Image(s.UpgradeButton->GetGameObject(), "panel", BuyColor, true);
                s.PriceText = &CaptionOf(*s.UpgradeButton);
                // A child of the buy button, so hiding the button hides the dot with it.
                GameObject& dot = B::Child(s.UpgradeButton->GetGameObject(), "NotificationIcon", Vector2(1, 0), Vector2(22));
                B::Image(dot, "dot", Engine::Color{0.9f, 0.2f, 0.15f, 1}, false);
                s.NotificationIcon = &dot;
                // Has the same place and size as the buy button. That works because
                // UpgradeCell::Refresh hides both and then shows one.
                s.LowLevelButton = &B::Button(unlocked, "LowLevelButton", "", Vector2(0.86f, 0.5f), Vector2(200, 64));
                B::Image(s.LowLevelButton->GetGameObject(), "panel", NoteColor, true);
                s.LowLevelText = &CaptionOf(*s.LowLevelButton);

                // Fills the same card as the unlocked section; UpgradeCell::Init shows one of the
                // two by company level.
                GameObject& locked = B::Filled(card, "LockedSection");
                s.LockedSection = &locked;
                B::Image(B::Child(locked, "Lock", Vector2(0.62f, 0.5f), Vector2(40)), "lock", Engine::Color{1, 1, 1, 1},
                         false);
                s.LockedText = &B::Text(locked, "LockedText", "", Vector2(0.8f, 0.5f), Vector2(300, 30));

                s.CompanyModel = refs.CompanyModel;
                s.NormalCurrency = refs.Coins;
                // Added last because the cell copies the Setup when constructed, so a pointer
                // filled in later would not reach it.
                root.AddComponent<UpgradeCell>(s);
            }};
}

Engine::Prefab UpgradesWindowPrefab(const UpgradesReferences& refs) {
    return {"UpgradesWindow", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>().FillParent();
                B::Page(root, B::PageColor);
                B::Text(root, "Title", "Upgrades", Vector2(0.5f, 0), Vector2(400, 40), Vector2(0, 28));
                GameObject& scroller = B::Filled(root, "Scroller");
                auto* rect = scroller.GetComponent<Engine::UI::RectTransform>();
                // Both x anchors sit in the middle, which fixes the width at 500 + 500 = 1000
                // whatever the screen. The y anchors stretch with the parent, less 56 at the
                // title's end and 8 at the other.
                rect->AnchorMin = Vector2(0.5f, 0);
                rect->AnchorMax = Vector2(0.5f, 1);
                rect->OffsetMin = Vector2(-500, 56);
                rect->OffsetMax = Vector2(500, -8);
                UpgradesWindow::Setup s;
                s.Scroller = &scroller.AddComponent<Engine::UI::ListView>();
                s.UpgradeCellTemplate = UpgradeCellPrefab(refs);
                s.AllUpgrades = refs.AllUpgrades;
                // Without a list of upgrades the vector stays empty and the window reports zero
                // cells.
                if (refs.AllUpgrades) s.Attributes = refs.AllUpgrades->AllAttributes();
                Window::Parts parts;
                parts.CloseButtons.push_back(
                    &B::StyleAsClose(B::Button(root, "CloseButton", "X", Engine::Vector2(1, 0), Engine::Vector2(64, 64), Engine::Vector2(-50, 40))));
                root.AddComponent<UpgradesWindow>(std::move(parts), std::move(s));
            }};
}

}  // namespace UI::Windows::Upgrades
