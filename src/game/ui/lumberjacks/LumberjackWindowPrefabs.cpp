/*
 * Builds the worker detail window and two portrait rigs as prefabs, each a name plus a function
 * that fills a root object with widgets and components. LumberjackWindowReferences::From gathers
 * the needed pointers from the game content, and the prefab functions copy that bundle into their
 * lambdas, which may run after the caller's arguments are gone. Inside, the layout helpers place
 * widgets by their top-left corner, the widget pointers are collected in Setup structs, and a
 * component receives its Setup once those widgets exist. Creation order matters, because a later
 * sibling draws over an earlier one.
 */
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/lumberjacks/LumberjackWindowPrefabs.h"
#include "game/ui/windows/WindowDescriptor.h"

#include "game/content/GameContent.h"

#include "engine/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/data/AttributeData.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/view/lumberjacks/CharacterPreviewRenderer.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/services/Currency.h"
#include "game/ui/lumberjacks/detail/JobToggleButton.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailWindow.h"
#include "game/ui/lumberjacks/detail/LumberjackInfoTab.h"
#include "game/ui/lumberjacks/detail/LumberjackStatsTab.h"
#include "game/ui/lumberjacks/detail/StatRow.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/tabbar/UnlockableButton.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/ui/windows/WindowsList.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/LightVariable.h"

namespace UI::Windows::Lumberjacks {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Gameplay::View::Lumberjacks::CharacterPreviewRenderer;
using namespace Detail;

namespace Layout {

using B = UI::Utils::WidgetBuilders;

// The parent's corner is the anchor and the child is placed by its centre, so half the size is
// added: a 200x50 box at (222, 88) gets its centre at (322, 113). Coordinates are relative to the
// direct parent, not to the panel.
GameObject& Box(GameObject& parent, const char* name, Vector2 topLeft, Vector2 size) {
    return B::Child(parent, name, Vector2(0), size, topLeft + size * 0.5f);
}

Engine::UI::Text* Label(GameObject& parent, const char* name, const std::string& value, Vector2 topLeft, Vector2 size) {
    return &B::Text(parent, name, value, Vector2(0), size, topLeft + size * 0.5f);
}

// The picture sits on a box of its own and takes the pointer. A caller that lays one over a button
// has to clear RaycastTarget, as Toggle does.
Engine::UI::Image* Picture(GameObject& parent, const char* name, const std::string& sprite, const Color& color,
                           Vector2 topLeft, Vector2 size) {
    return &B::Image(Box(parent, name, topLeft, size), sprite, color, true);
}

// The image goes on before the button, as the worker windows' buttons have always had it.
Engine::UI::Button* Press(GameObject& parent, const char* name, const std::string& caption, Vector2 topLeft,
                          Vector2 size, const Color& color) {
    GameObject& obj = Box(parent, name, topLeft, size);
    B::Image(obj, "", color, true);
    auto& button = obj.AddComponent<Engine::UI::Button>();
    // The text child is made even for an empty caption, because callers fetch it later with
    // GetComponentInChildren and hand it to a component as the caption to fill.
    B::Filled(obj, "Label").AddComponent<Engine::UI::Text>().Value = caption;
    return &button;
}

}  // namespace Layout

namespace {

// The key under which From looks up the crew size upgrade in the content.
const Content::UpgradeRef<Services::CompanyAttributes::IntCompanyAttribute> CrewSizeUpgrade{"CrewSize"};

using namespace Layout;

const Color InsetColor{0.19f, 0.23f, 0.31f, 1};
const Color RedButton{0.78f, 0.27f, 0.24f, 1};

// The panel a modal worker window draws on, over a dim of the whole screen like the other
// modal windows; both take the pointer, so taps never fall through. The panel sits midway
// between the top bar (96) and the tab bar (116) of the canvas.
GameObject& Panel(GameObject& root, const WindowFrame& frame) {
    // Made before the panel so that the dim lies behind it. The panel is parented to the root
    // rather than to the backdrop, which keeps the two as siblings.
    B::Image(B::Filled(root, "Backdrop"), "", frame.Shade, true);
    GameObject& panel = root.GetRuntime().CreateObject("Panel", nullptr, &root.GetTransform());
    panel.AddComponent<Engine::UI::RectTransform>().Place(Vector2(0.5f), frame.Size(), Vector2(0, frame.Y));
    panel.AddComponent<Engine::UI::Image>().Color = frame.Panel;
    return panel;
}

// Builds one attribute line, 460x76, at height y of its parent and answers the StatRow with its
// widgets already wired. The caller still has to pass the row to the tab that will drive it.
StatRow& Row(GameObject& parent, const char* name, const char* title, float y) {
    GameObject& obj = Box(parent, name, Vector2(0, y), Vector2(460, 76));
    auto& row = obj.AddComponent<StatRow>();
    row.ContentBackgroundImage = &obj.AddComponent<Engine::UI::Image>();
    row.ContentBackgroundImage->Color = InsetColor;
    row.NameText = Label(obj, "NameText", title, Vector2(10, 4), Vector2(220, 32));
    row.LevelBackgroundImage = Picture(obj, "LevelBackground", "", Color{0.1f, 0.12f, 0.17f, 1}, Vector2(240, 6),
                                       Vector2(56, 30));
    // Shares the rectangle of LevelBackground and must be created after it, or the background
    // would cover the number.
    row.LevelText = Label(obj, "LevelText", "1", Vector2(240, 6), Vector2(56, 30));
    row.EffectText = Label(obj, "EffectText", "", Vector2(10, 40), Vector2(290, 32));
    row.ApNeededText = Label(obj, "ApNeededText", "", Vector2(300, 6), Vector2(70, 30));
    row.LevelUpButton = Press(obj, "LevelUpButton", "+", Vector2(384, 10), Vector2(64, 56), GreenButton);
    row.ActiveBackgroundSprite = "";
    row.InactiveBackgroundSprite = "";
    // The same colour the background was given above, so a fresh row already has its active look;
    // the inactive one is a darker shade.
    row.ActiveMaterial = InsetColor;
    row.InactiveMaterial = Color{0.16f, 0.18f, 0.23f, 1};
    return row;
}

// Builds a job button inside the jobs box. The y of 30 clears the 28 high title, and the 40x40
// icon is centred in the 90x44 button: (90 - 40) / 2 = 25 and (44 - 40) / 2 = 2.
JobToggleButton& Toggle(GameObject& parent, const char* name, Gameplay::Systems::Jobs::JobType kind, float x,
                        const ::UI::Styles::JobIconsList* icons) {
    Engine::UI::Button* button = Press(parent, name, "", Vector2(x, 30), Vector2(90, 44), BlueButton);
    GameObject& obj = button->GetGameObject();
    Engine::UI::Image* icon = Picture(obj, "Icon", "", Color{1, 1, 1, 1}, Vector2(25, 2), Vector2(40, 40));
    // The icon and the shade below lie on top of the button's own image, so both let the pointer
    // through; otherwise they would catch the taps meant for the button.
    icon->RaycastTarget = false;
    // Comes after the icon so that its 60% opaque black dims the icon as well as the button.
    Engine::UI::Image* off = Picture(obj, "Disabled", "", Color{0.05f, 0.05f, 0.05f, 0.6f}, Vector2(0), Vector2(90, 44));
    off->RaycastTarget = false;
    return obj.AddComponent<JobToggleButton>(kind, button, icon, off, icons);
}

}  // namespace

// Copies raw pointers only, so nothing is owned here and the objects behind them must outlive
// every window built from the result. Null pointers are copied as they are, without a check.
LumberjackWindowReferences LumberjackWindowReferences::From(const Content::GameContent& content) {
    LumberjackWindowReferences r;
    r.Coins = content.Coins;
    r.Gems = content.Gems;
    r.Workforce = content.Workforce;
    r.Company = content.Company;
    r.Experience = content.Experience;
    r.Looks = content.Looks;
    r.RarityStyles = content.Styles.Rarities;
    r.JobIcons = content.Styles.JobIcons;
    r.ChopPower = content.Workers.ChopPower;
    r.ChopSpeed = content.Workers.ChopSpeed;
    r.WalkSpeed = content.Workers.WalkSpeed;
    r.CarrySpeed = content.Workers.CarrySpeed;
    r.AnyLumberjackHired = content.Variables.AnyLumberjackHired;
    r.SelectedSorting = content.Variables.SelectedSorting;
    r.MainLight = content.Variables.MainLight;
    r.OpenSound = content.Sounds.WindowOpen;
    // Two sounds are shared with other uses: closing plays the ordinary button click, and spending
    // an attribute point plays the coin sound.
    r.CloseSound = content.Sounds.ButtonClick;
    r.LevelUpSound = content.Sounds.LevelUp;
    r.ApLevelUpSound = content.Sounds.Coin;
    r.HiredEvent = content.Events.LumberjackHired;
    r.LevelUpEvent = content.Events.LumberjackLevelUp;
    r.StatIncreasedEvent = content.Events.StatIncreased;
    r.CrewSize = content.Upgrade(CrewSizeUpgrade);
    return r;
}

namespace {
// How a portrait is shot: the camera position relative to the rig's root, its downward tilt and
// field of view in degrees, and the size of the texture in pixels.
struct Framing {
    Engine::Vector3 Eye;
    float Pitch, FieldOfView;
    int Width, Height;
};

// Shared by both portraits, which differ in name and framing alone. The lambda holds its own
// copies of refs and f, since the prefab outlives this call.
Engine::Prefab PortraitRig(const char* name, const LumberjackWindowReferences& refs, const Framing& f) {
    return {name, [refs, f](GameObject& root) {
                CharacterPreviewRenderer::DefineLayer();
                GameObject& eye = root.GetRuntime().CreateObject("PortraitCamera", nullptr, &root.GetTransform());
                // In front of the model, looking back at it.
                eye.GetTransform().SetLocalPosition(f.Eye);
                // The half turn makes the camera look back along z towards the root. With a pitch
                // of 4 degrees the line of sight drops about 0.07 per unit: the full-length view
                // starts at height 1.05 and passes z = 0 at about 0.80, the face view goes from
                // 1.76 to about 1.65.
                eye.GetTransform().SetLocalEulerAngles(Engine::Vector3(f.Pitch, 180, 0));
                auto& camera = eye.AddComponent<Engine::Camera>();
                camera.FieldOfView = f.FieldOfView;
                camera.Depth = -10;
                // Limits the camera to the preview layer, so the rest of the scene stays out of
                // the portrait.
                camera.CullingMask = Engine::LayerMask::OfLayer(CharacterPreviewRenderer::PreviewLayer);
                camera.BackgroundColor = Color{0.55f, 0.7f, 0.82f, 1};
                CharacterPreviewRenderer::Setup s;
                // The renderer keeps a pointer to a camera that sits on a child of its own object,
                // so the two belong to the same hierarchy.
                s.Camera = &camera;
                s.MainLight = refs.MainLight;
                s.VisualsList = refs.Looks;
                s.CharacterTemplates[""] = Gameplay::View::Lumberjacks::LumberjackCharacterView::MakePrefab();
                s.Width = f.Width;
                s.Height = f.Height;
                root.AddComponent<CharacterPreviewRenderer>(std::move(s));
            }};
}
}  // namespace

Engine::Prefab CharacterPreviewRendererPrefab(const LumberjackWindowReferences& refs) {
    // From the boots to the hat.
    return PortraitRig("CharacterPreviewRenderer", refs,
                       {Engine::Vector3(0, 1.05f, 3.6f), 4, 34, CharacterPreviewRenderer::TextureWidth,
                        CharacterPreviewRenderer::TextureHeight});
}

// Less than half the distance of the full-length view and a slightly narrower angle, which fills
// the square with the head.
Engine::Prefab LumberjackFacePrefab(const LumberjackWindowReferences& refs) {
    // Hat, face and shoulders, a little from above.
    return PortraitRig("LumberjackFace", refs, {Engine::Vector3(0, 1.76f, 1.55f), 4, 30, 160, 160});
}

Engine::Prefab LumberjackDetailWindowPrefab(const LumberjackWindowReferences& refs, const WindowFrame& frame) {
    // Made once, outside the lambda, and captured by value, so each window built from this prefab
    // gets the same portrait template.
    Engine::Prefab portrait = CharacterPreviewRendererPrefab(refs);
    return {"LumberjackDetailWindow", [refs, portrait, frame](GameObject& root) {
                // Must stretch over the parent, because the backdrop that Panel adds fills this
                // root.
                root.AddComponent<Engine::UI::RectTransform>().FillParent();
                Window::Parts parts;
                parts.OpenSound = refs.OpenSound;
                parts.CloseSound = refs.CloseSound;
                GameObject& panel = Panel(root, frame);
                LumberjackDetailWindow::Setup s;
                s.NameText = Label(panel, "NameText", "", Vector2(24, 10), Vector2(400, 40));
                s.RarityText = Label(panel, "RarityText", "", Vector2(24, 50), Vector2(200, 28));
                // Goes into the base window's parts instead of the Setup, next to the open and
                // close sounds.
                parts.CloseButtons.push_back(&B::StyleAsClose(*Press(panel, "CloseButton", "X", Vector2(876, 10), Vector2(50, 50), GreyButton)));
                s.CharacterPreviewImage = Picture(panel, "CharacterPreviewImage", "", Color{1, 1, 1, 1}, Vector2(24, 88),
                                                  Vector2(180, 380));

                GameObject& level = Box(panel, "LevelBackground", Vector2(222, 88), Vector2(200, 50));
                s.LevelBackground = &level.AddComponent<Engine::UI::Gradient>();
                s.LevelBackground->Direction = Engine::UI::GradientDirection::Horizontal;
                s.LevelText = Label(level, "LevelText", "", Vector2(0), Vector2(200, 50));
                Engine::UI::Image* bar = Picture(panel, "XpBar", "", BarBackColor, Vector2(222, 146), Vector2(200, 20));
                // A child of the bar with the same 200x20 size, so a full fill covers the dark
                // back exactly.
                s.XpSliderFillImage = Picture(bar->GetGameObject(), "Fill", "", Color{1, 1, 1, 1}, Vector2(0), Vector2(200, 20));

                s.LevelUpButton = Press(panel, "LevelUpButton", "", Vector2(222, 176), Vector2(200, 84), GreenButton);
                // Fetched while the caption is still the button's only text; once the subtitle
                // exists, the lookup would have two candidates.
                s.LevelUpButtonTitle = s.LevelUpButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
                // Shrinks the caption from the whole button to its upper half: 42 high with its
                // centre 22 below the top, it spans 1 to 43, and the subtitle takes 42 to 80 of
                // the 84.
                s.LevelUpButtonTitle->GetGameObject().GetComponent<Engine::UI::RectTransform>()->Place(
                    Vector2(0.5f, 0), Vector2(200, 42), Vector2(0, 22));
                s.LevelUpButtonSubtitle = Label(s.LevelUpButton->GetGameObject(), "Subtitle", "", Vector2(0, 42), Vector2(200, 38));
                // Occupies the same rectangle as the level-up button. Were both active, this one,
                // being created later, would cover the other, so they have to be shown in turn.
                s.HireButton = Press(panel, "HireButton", "Hire", Vector2(222, 176), Vector2(200, 84), GreenButton);
                s.HireButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true)->GetGameObject()
                    .GetComponent<Engine::UI::RectTransform>()->Place(Vector2(0.5f, 0), Vector2(200, 42), Vector2(0, 22));
                s.HireButtonPrice = Label(s.HireButton->GetGameObject(), "Price", "", Vector2(0, 42), Vector2(200, 38));
                s.ActivateButton = Press(panel, "ActivateButton", "Add to team", Vector2(222, 268), Vector2(200, 60), BlueButton);
                // Lies exactly on top of ActivateButton, so this pair too must be shown one at a
                // time.
                s.DeactivateButton =
                    Press(panel, "DeactivateButton", "Move to reserve", Vector2(222, 268), Vector2(200, 60), GreyButton);
                GameObject& hint = Box(panel, "TooManyWorkersObject", Vector2(212, 334), Vector2(220, 64));
                hint.AddComponent<Engine::UI::Image>().Color = Color{0.45f, 0.16f, 0.14f, 0.95f};
                Label(hint, "Text", "The team is full.\nMove a worker to the reserve first.", Vector2(0), Vector2(220, 64));
                s.TooManyWorkersObject = &hint;
                s.JobsObject = &Box(panel, "JobsObject", Vector2(222, 406), Vector2(200, 80));
                Label(*s.JobsObject, "Title", "Jobs", Vector2(0), Vector2(200, 28));
                // Two 90 wide buttons at 0 and 110 leave a gap of 20 and fill the 200 of the jobs
                // box.
                s.ChopJobButton = &Toggle(*s.JobsObject, "ChopJobButton", Gameplay::Systems::Jobs::JobType::Chop, 0, refs.JobIcons);
                s.CarryJobButton = &Toggle(*s.JobsObject, "CarryJobButton", Gameplay::Systems::Jobs::JobType::Carry, 110, refs.JobIcons);

                // The tab buttons step by 156, which is 150 of width and a gap of 6. They end at y
                // 124, just above the tab contents at 132.
                s.AttributesTabButton = Press(panel, "AttributesTabButton", "Attributes", Vector2(450, 74), Vector2(150, 50), GreyButton);
                s.PerksTabButton = Press(panel, "PerksTabButton", "Perks", Vector2(606, 74), Vector2(150, 50), GreyButton);
                s.InfoTabButton = Press(panel, "InfoTabButton", "Info", Vector2(762, 74), Vector2(150, 50), GreyButton);
                // The unlock component depends on the company model, so without one the Info tab
                // stays a plain button with no lock.
                if (refs.Company)
                    s.InfoTabButton->GetGameObject().AddComponent<UI::TabBar::UnlockableButton>(
                        ::Utils::UnlockType::InfoTab,
                        s.InfoTabButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true), s.InfoTabButton,
                        refs.Company);

                // The three tab contents share this rectangle and none is hidden here. The window
                // receives all three objects along with their tab buttons.
                GameObject& attributes = Box(panel, "AttributesTab", Vector2(450, 132), Vector2(460, 356));
                LumberjackStatsTab::Setup a;
                a.AttributePoints = Label(attributes, "AttributePoints", "", Vector2(0), Vector2(460, 36));
                // The rows are 79 apart, 76 of height and a gap of 3, starting below the 36 high
                // points line. The last one ends at 277 + 76 = 353, inside the 356 of the tab.
                a.ChopPowerRow = &Row(attributes, "ChopPowerRow", "Chop power", 40);
                a.ChopSpeedRow = &Row(attributes, "ChopSpeedRow", "Chop speed", 119);
                a.WalkSpeedRow = &Row(attributes, "WalkSpeedRow", "Walk speed", 198);
                a.CarrySpeedRow = &Row(attributes, "CarrySpeedRow", "Carry speed", 277);
                a.ChopPowerData = refs.ChopPower;
                a.ChopSpeedData = refs.ChopSpeed;
                a.WalkSpeedData = refs.WalkSpeed;
                a.CarrySpeedData = refs.CarrySpeed;
                a.ApLevelUpSound = refs.ApLevelUpSound;
                a.StatIncreasedAnalyticsEvent = refs.StatIncreasedEvent;
                s.AttributesTab = &attributes.AddComponent<LumberjackStatsTab>(a);
                s.AttributesContent = &attributes;

                // Holds fixed text only, so unlike the other two tabs it has no component and no
                // Setup.
                GameObject& perks = Box(panel, "PerksTab", Vector2(450, 132), Vector2(460, 356));
                Label(perks, "Text",
                      "Every level makes a worker better at its trade.\nRarer workers reach higher levels.",
                      Vector2(0, 20), Vector2(460, 120));
                s.PerksContent = &perks;

                GameObject& info = Box(panel, "InfoTab", Vector2(450, 132), Vector2(460, 356));
                LumberjackInfoTab::Setup i;
                i.NameText = Label(info, "NameText", "", Vector2(0, 0), Vector2(460, 34));
                i.LevelText = Label(info, "LevelText", "", Vector2(0, 34), Vector2(460, 34));
                i.RarityText = Label(info, "RarityText", "", Vector2(0, 68), Vector2(460, 34));
                i.ApText = Label(info, "ApText", "", Vector2(0, 106), Vector2(460, 56));
                i.ResetButton = Press(info, "ResetButton", "", Vector2(80, 168), Vector2(300, 56), BlueButton);
                i.ResetButtonText = i.ResetButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
                // Groups the hint and the button under one object, so the whole section can be
                // switched through a single pointer.
                GameObject& fire = Box(info, "FireSection", Vector2(0, 236), Vector2(460, 116));
                Label(fire, "Text", "Hold the button to fire this worker.", Vector2(0, 0), Vector2(460, 36));
                i.FireButton = Press(fire, "FireButton", "Fire", Vector2(80, 44), Vector2(300, 60), RedButton);
                // The hold's progress, a darker red filling from the left under the caption.
                i.FireProgressImage = Picture(i.FireButton->GetGameObject(), "HoldProgress", "", Color{0.45f, 0.1f, 0.08f, 1},
                                              Vector2(0), Vector2(300, 60));
                i.FireProgressImage->RaycastTarget = false;
                i.FireProgressImage->SetFillAmount(0);
                // Picture adds the progress image after the caption, where it would hide the word.
                // Moving it to the front of the child list makes it draw first.
                i.FireProgressImage->GetTransform().SetSiblingIndex(0);
                i.FireSection = &fire;
                // Gems are the currency of this tab, while the window itself is given coins below.
                i.PremiumCurrency = refs.Gems;
                i.LumberjacksModel = refs.Workforce;
                i.CompanyModel = refs.Company;
                // The tab uses other names for two attributes: ChopStrength is the chop power data
                // and MoveSpeed the walk speed data.
                i.ChopSpeed = refs.ChopSpeed;
                i.ChopStrength = refs.ChopPower;
                i.MoveSpeed = refs.WalkSpeed;
                i.CarrySpeed = refs.CarrySpeed;
                s.InfoTab = &info.AddComponent<LumberjackInfoTab>(i);
                s.InfoContent = &info;

                // Passed on as a prefab; no portrait object is created while the window is being
                // built.
                s.PreviewTemplate = portrait;
                s.ExperienceData = refs.Experience;
                s.MoneyCurrency = refs.Coins;
                s.RarityStyles = refs.RarityStyles;
                s.LumberjacksModel = refs.Workforce;
                s.CompanyModel = refs.Company;
                s.AnyLumberjackHired = refs.AnyLumberjackHired;
                s.LevelUpSound = refs.LevelUpSound;
                s.LumberjackHiredAnalyticsEvent = refs.HiredEvent;
                s.LumberjackLevelUpAnalyticsEvent = refs.LevelUpEvent;
                // Added last, when the widget pointers in the Setup are filled in. Both structs
                // are moved, so neither may be used after this line.
                root.AddComponent<LumberjackDetailWindow>(std::move(parts), std::move(s));
            }};
}

}  // namespace UI::Windows::Lumberjacks
