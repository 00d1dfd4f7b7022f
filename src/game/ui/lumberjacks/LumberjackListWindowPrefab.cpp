/*
 * Builds the whole worker window in code: the panel, its top row, the three tab contents and the
 * prefab for the list rows. BuildInto creates the widgets of each tab, collects their pointers in
 * a setup struct and adds the tab's component once that struct is filled. The window component
 * comes last, since its setup points at all the tabs. Positions are offsets in canvas units from
 * the parent's top left corner unless an anchor is given, so sizes and offsets have to be changed
 * together.
 */
#include "engine/Runtime.h"
#include "engine/reactive/MessageBus.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/lumberjacks/ActiveLumberjacksList.h"
#include "game/ui/lumberjacks/EmptyLumberjacksListCell.h"
#include "game/ui/lumberjacks/HireLumberjacksList.h"
#include "game/ui/lumberjacks/InactiveLumberjacksList.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/lumberjacks/LumberjackWindowPrefabs.h"
#include "game/ui/lumberjacks/LumberjacksButtonController.h"
#include "game/ui/lumberjacks/LumberjacksListCell.h"
#include "game/ui/lumberjacks/LumberjacksListTabButton.h"
#include "game/ui/styles/ButtonWithSound.h"
#include "game/ui/tabbar/UnlockableButton.h"
#include "game/ui/utils/WidgetBuilders.h"

namespace UI::Windows::Lumberjacks {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using namespace Layout;

namespace {

const Color CellColor{0.2f, 0.24f, 0.32f, 1};
const Color BadgeColor{0.9f, 0.22f, 0.2f, 1};
// The window fills the tab content's height (508 between the top bar and the tab bar) less a
// margin, and the narrowest canvas's width (960 at 4:3) less a margin.
const Vector2 PanelSize{940, 496};
// Fits PanelSize from the offset (10, 74): 10 + 920 leaves 10 of the 940 width, and 74 + 412
// leaves 10 of the 496 height.
const Vector2 TabAreaSize{920, 412};
// The list begins 50 below the top of the tab area, and 50 + 362 fills its height of 412.
const Vector2 ListSize{920, 362};

// A dot that starts hidden and lets presses through to the button it sits on. The returned object
// is what the owner switches on and off.
GameObject& Badge(GameObject& parent, Vector2 topLeft) {
    Engine::UI::Image* dot = Picture(parent, "NotificationIcon", "", BadgeColor, topLeft, Vector2(22, 22));
    dot->RaycastTarget = false;
    dot->GetGameObject().SetActive(false);
    return dot->GetGameObject();
}

// The builder runs whenever a row is made, long after this call has returned, so it holds `refs`
// and the face prefab by value. What the pointers in `refs` lead to must outlive the rows.
Engine::Prefab CellPrefab(const LumberjackWindowReferences& refs) {
    Engine::Prefab face = LumberjackFacePrefab(refs);
    return {"LumberjacksListCell", [refs, face](GameObject& cell) {
                cell.AddComponent<Engine::UI::RectTransform>();
                LumberjacksListCell::Setup s;
                s.BackgroundImage = &cell.AddComponent<Engine::UI::Image>();
                s.BackgroundImage->Color = CellColor;
                // The whole row is a button, which is why the pictures on it are taken out of
                // raycasts: they would otherwise catch presses meant for the row.
                s.Button = &cell.AddComponent<Engine::UI::Button>();
                s.FaceImage = Picture(cell, "FaceImage", "", Color{1, 1, 1, 1}, Vector2(10, 10), Vector2(90, 90));
                s.FaceImage->RaycastTarget = false;
                s.NameText = Label(cell, "NameText", "", Vector2(110, 6), Vector2(260, 34));
                s.LevelText = Label(cell, "LevelText", "", Vector2(110, 42), Vector2(80, 30));
                s.MaxLevelText = Label(cell, "MaxLevelText", "", Vector2(190, 42), Vector2(88, 30));
                // The rarity by name as well as by colour, for eyes that do not tell the colours apart.
                s.RarityText = Label(cell, "RarityText", "", Vector2(280, 42), Vector2(94, 30));
                Engine::UI::Image* bar = Picture(cell, "XpBar", "", BarBackColor, Vector2(110, 80), Vector2(260, 16));
                bar->RaycastTarget = false;
                s.XpSliderFillImage = Picture(bar->GetGameObject(), "Fill", "", Color{1, 1, 1, 1}, Vector2(0), Vector2(260, 16));
                s.XpSliderFillImage->RaycastTarget = false;
                s.LevelUpImage = Picture(cell, "LevelUpImage", "arrow", GreenButton, Vector2(376, 70), Vector2(30, 30));
                s.LevelUpImage->RaycastTarget = false;
                const char* captions[] = {"Power", "Speed", "Walk", "Carry"};
                // The three arrays run in the same order, and each entry here is the address of a
                // setup field, so the loop can store a label in the field that belongs to its
                // caption. Reordering one array alone would put values under the wrong caption.
                Engine::UI::Text** values[] = {&s.ChopStrengthLevel, &s.ChopSpeedLevel, &s.WalkSpeedLevel, &s.CarrySpeedLevel};
                const char* names[] = {"ChopStrengthLevel", "ChopSpeedLevel", "WalkSpeedLevel", "CarrySpeedLevel"};
                // Four columns with room between their captions, so each is written whole.
                for (int i = 0; i < 4; ++i) {
                    // The columns start at 400, 470, 540 and 610. Each is 62 wide, which leaves 8
                    // between them, and the last ends at 672, before the job icons at 688.
                    float x = 400 + 70.0f * float(i);
                    Label(cell, captions[i], captions[i], Vector2(x, 14), Vector2(62, 26))->TextColor = Color{0.75f, 0.8f, 0.88f, 1};
                    *values[i] = Label(cell, names[i], "", Vector2(x, 46), Vector2(62, 34));
                }
                // The icons start at 688 and 730; the second ends at 766, clear of the buttons at
                // 780.
                for (int i = 0; i < 2; ++i) {
                    s.JobIcons[size_t(i)] = Picture(cell, i == 0 ? "JobIcon" : "JobIcon#2", "", Color{1, 1, 1, 1},
                                                    Vector2(688 + 42.0f * float(i), 12), Vector2(36, 36));
                    s.JobIcons[size_t(i)]->RaycastTarget = false;
                }
                // The details, upgrade and buy buttons share one rectangle, so the row has to show
                // one of them at a time.
                s.DetailsButton = Press(cell, "DetailsButton", "Details", Vector2(780, 28), Vector2(130, 60), GreyButton);
                s.UpgradeButton = Press(cell, "UpgradeButton", "Level up", Vector2(780, 28), Vector2(130, 60), GreenButton);
                s.UpgradePriceText = Label(s.UpgradeButton->GetGameObject(), "Price", "", Vector2(0, 34), Vector2(130, 26));
                s.BuyButton = Press(cell, "BuyButton", "Hire", Vector2(780, 28), Vector2(130, 60), GreenButton);
                s.BuyPriceText = Label(s.BuyButton->GetGameObject(), "Price", "", Vector2(0, 34), Vector2(130, 26));
                // Moves the caption into the top 34 of the button's 60 units, centred at 17, to
                // leave 34 to 60 for the price. The lookup takes the first text under the button,
                // so it relies on the caption coming before the price label.
                for (Engine::UI::Button* b : {s.UpgradeButton, s.BuyButton})
                    b->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true)->GetGameObject()
                        .GetComponent<Engine::UI::RectTransform>()->Place(Vector2(0.5f, 0), Vector2(130, 34), Vector2(0, 17));
                s.NotificationIcon = &Badge(cell, Vector2(892, 4));
                s.RarityStyles = refs.RarityStyles;
                s.ExperienceData = refs.Experience;
                s.VisualsList = refs.Looks;
                s.JobIconsList = refs.JobIcons;
                s.Currency = refs.Coins;
                s.FaceRig = face;
                // Added last, when every field of the setup has been filled.
                cell.AddComponent<LumberjacksListCell>(s);
            }};
}

// The badge sits in the button's upper right corner: 174 + 22 = 196 of its 200 width. The button's
// own image is passed along with it, so the tab component can reach both.
LumberjacksListTabButton& TabButton(GameObject& panel, const char* name, const char* caption, float x, Audio::Sound* click) {
    Engine::UI::Button* button = Press(panel, name, caption, Vector2(x, 14), Vector2(200, 50), GreyButton);
    GameObject& obj = button->GetGameObject();
    // Switching tabs opens no window, so the button itself answers with a click.
    obj.AddComponent<UI::Styles::ButtonWithSound>(button, click);
    GameObject& badge = Badge(obj, Vector2(174, 4));
    return obj.AddComponent<LumberjacksListTabButton>(obj.GetComponent<Engine::UI::Image>(), button, &badge);
}

// Each tab gets a list view and row prefab of its own. The 50 units above the list hold the tab's
// row of controls, which are 40 high. With the crew's row height of 118 and this spacing, three
// rows need 366, slightly more than the 362 in view, so a third row already scrolls a little.
Engine::UI::ListView& List(GameObject& parent, const LumberjackWindowReferences& refs) {
    GameObject& obj = Box(parent, "List", Vector2(0, 50), ListSize);
    auto& list = obj.AddComponent<Engine::UI::ListView>();
    list.CellPrefab = CellPrefab(refs);
    list.Spacing = 6;
    return list;
}

}  // namespace

namespace {
// Shared by the direct build and the prefab, which differ only in who creates `root`. The root
// fills its parent, while the panel keeps a fixed size in the middle of it.
LumberjackListWindow& BuildInto(GameObject& root, const LumberjackWindowReferences& refs) {
    root.AddComponent<Engine::UI::RectTransform>().FillParent();
    GameObject& panel = root.GetRuntime().CreateObject("Panel", nullptr, &root.GetTransform());
    panel.AddComponent<Engine::UI::RectTransform>().Place(Vector2(0.5f), PanelSize);
    panel.AddComponent<Engine::UI::Image>().Color = PanelColor;
    // The title and the three tabs share the top row, so the list keeps its height.
    Label(panel, "Title", "Workers", Vector2(24, 14), Vector2(180, 50));

    LumberjackListWindow::Setup w;
    w.CloseButton = &UI::Utils::WidgetBuilders::StyleAsClose(*Press(panel, "CloseButton", "X", Vector2(880, 14), Vector2(50, 50), GreyButton));
    // The tabs start at 220, 430 and 640 and are 200 wide, so they stand 10 apart. The title ends
    // at 204 and the last tab at 840, before the close button at 880.
    w.ActiveButton = &TabButton(panel, "ActiveTabButton", "Team", 220, refs.CloseSound);
    w.InactiveButton = &TabButton(panel, "InactiveTabButton", "Reserve", 430, refs.CloseSound);
    w.HireButton = &TabButton(panel, "HireTabButton", "Hire", 640, refs.CloseSound);
    // The unlock component needs the company, so without one the hire tab gets no lock.
    if (refs.Company) {
        GameObject& hire = w.HireButton->GetGameObject();
        hire.AddComponent<UI::TabBar::UnlockableButton>(::Utils::UnlockType::HireLumberjacks,
                                                       hire.GetComponentInChildren<Engine::UI::Text>(true),
                                                       hire.GetComponent<Engine::UI::Button>(), refs.Company);
    }

    const Services::CompanyAttributes::IntCompanyAttribute* crewSize = refs.CrewSize;

    // All three tab contents take this same place, just under the top row, which ends at 14 + 50 =
    // 64. OpenTab keeps them from showing together.
    GameObject& active = Box(panel, "ActiveList", Vector2(10, 74), TabAreaSize);
    ActiveLumberjacksList::Setup a;
    a.ActiveLumberjacksText = Label(active, "ActiveLumberjacksText", "", Vector2(0), Vector2(300, 40));
    // Starts where the label's 300 width ends, and (40 - 22) / 2 = 9 centres it on the label's
    // height.
    a.WorkersNotMaxedOutNotificationIcon = &Badge(active, Vector2(300, 9));
    a.SortingButton = Press(active, "SortingButton", "", Vector2(620, 0), Vector2(180, 40), BlueButton);
    // The button is made with an empty caption; ReloadSorting writes the name of the current
    // sorting into it.
    a.SortingText = a.SortingButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
    a.InfoButton = Press(active, "InfoButton", "?", Vector2(810, 0), Vector2(50, 40), GreyButton);
    a.List = &List(active, refs);
    // Covers exactly the list's rectangle, since ReloadSorting shows either this or the list.
    GameObject& empty = Box(active, "EmptyLumberjacksListCell", Vector2(0, 50), ListSize);
    empty.AddComponent<Engine::UI::Image>().Color = CellColor;
    Label(empty, "Text", "Nobody is on the team.", Vector2(0, 100), Vector2(920, 50));
    Engine::UI::Button* fill = Press(empty, "FillButton", "Fill the team", Vector2(340, 180), Vector2(240, 70), GreenButton);
    empty.AddComponent<EmptyLumberjacksListCell>(fill, refs.Workforce);
    a.EmptyCell = &empty;
    // Lies over the top of the list and ends at 860, level with the right edge of the "?" button
    // that opens it. It is left on here; the crew list's Start hides it.
    GameObject& info = Box(active, "InfoObject", Vector2(300, 44), Vector2(560, 130));
    info.AddComponent<Engine::UI::Image>().Color = Color{0.08f, 0.1f, 0.14f, 0.97f};
    Label(info, "Text",
          "Your team works in the forest. Workers in the reserve wait.\nA bigger team comes with the team size upgrade.",
          Vector2(10, 0), Vector2(540, 130));
    a.InfoObject = &info;
    a.LumberjacksModel = refs.Workforce;
    a.CompanyModel = refs.Company;
    a.MaxActiveWorkers = crewSize;
    a.SelectedSorting = refs.SelectedSorting;
    active.AddComponent<ActiveLumberjacksList>(a);
    w.ActiveLumberjacksList = &active;

    GameObject& inactive = Box(panel, "InactiveList", Vector2(10, 74), TabAreaSize);
    InactiveLumberjacksList::Setup i;
    Label(inactive, "Caption", "Workers waiting in the reserve", Vector2(0), Vector2(400, 40));
    i.SortingButton = Press(inactive, "SortingButton", "", Vector2(620, 0), Vector2(180, 40), BlueButton);
    i.SortingText = i.SortingButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
    i.List = &List(inactive, refs);
    i.LumberjacksModel = refs.Workforce;
    // The same variable as in the crew tab, so both tabs work from one stored sorting choice.
    i.SelectedSorting = refs.SelectedSorting;
    inactive.AddComponent<InactiveLumberjacksList>(i);
    w.InactiveLumberjacksList = &inactive;

    GameObject& hire = Box(panel, "HireList", Vector2(10, 74), TabAreaSize);
    HireLumberjacksList::Setup h;
    h.ReloadLumberjacksTimer = Label(hire, "ReloadLumberjacksTimer", "", Vector2(0), Vector2(420, 40));
    h.ReloadLumberjacksButton = Press(hire, "ReloadLumberjacksButton", "", Vector2(660, 0), Vector2(260, 40), BlueButton);
    // Empty until the hire list's Start writes the price and the currency token into it.
    h.ReloadButtonText = h.ReloadLumberjacksButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
    h.List = &List(hire, refs);
    h.LumberjacksModel = refs.Workforce;
    h.ReloadLumberjacksCurrency = refs.Gems;
    h.CompanyModel = refs.Company;
    hire.AddComponent<HireLumberjacksList>(h);
    w.HireLumberjacksList = &hire;

    w.LumberjacksModel = refs.Workforce;
    w.CompanyModel = refs.Company;
    w.FirstLumberjackPurchased = refs.AnyLumberjackHired;
    Window::Parts parts;
    parts.OpenSound = refs.OpenSound;
    parts.CloseSound = refs.CloseSound;
    // Shown when its tab is chosen; the three tabs start hidden until the window picks one.
    inactive.SetActive(false);
    // The crew content is left on here; OpenTab sets all three when the window starts.
    hire.SetActive(false);
    // By now `w` points at finished contents and buttons, which the window's Start subscribes to
    // and switches.
    return root.AddComponent<LumberjackListWindow>(std::move(parts), w);
}
}  // namespace

// Builds the window at once under `parent` and returns it, for a caller that keeps the window
// itself.
LumberjackListWindow& BuildLumberjackListWindow(GameObject& parent, const LumberjackWindowReferences& refs) {
    return BuildInto(parent.GetRuntime().CreateObject("LumberjackListWindow", nullptr, &parent.GetTransform()), refs);
}

// Copies `refs` into the builder, because the window is made only when the prefab is used. The
// objects `refs` points to must still exist then.
Engine::Prefab LumberjackListWindowPrefab(const LumberjackWindowReferences& refs) {
    return {"LumberjackListWindow", [refs](GameObject& root) { BuildInto(root, refs); }};
}

}  // namespace UI::Windows::Lumberjacks
