/*
 * Builds the object trees of the toast, the two reward windows, the season's end window and the
 * review window. WindowReferences::From first gathers the pointers they need from the game's
 * content; each prefab function then returns a name and a closure that fills a root object when
 * the prefab is instantiated. In a modal closure Root lays the backdrop and the frame, the Add
 * helpers put texts and buttons over them, and the window component comes last, because it is
 * handed the widgets made before it.
 */
#include "game/ui/windows/WindowPrefabs.h"

#include "game/ui/styles/StyledText.h"
#include "game/ui/utils/WidgetBuilders.h"

#include "game/content/GameContent.h"
#include "game/services/levelprogress/LevelProgressService.h"

#include "engine/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/season/SeasonModel.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/ui/review/ReviewWindow.h"
#include "game/ui/windows/AllLevelsCompletedWindow.h"
#include "game/ui/windows/GenericRewardWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowsList.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/StringVariable.h"

namespace UI::Windows {
namespace {

using Engine::GameObject;
using Engine::Vector2;

// Length given to the particle system of the windows that celebrate.
constexpr float CelebrationSeconds = 2.5f;
// Windows are laid out in canvas units around the screen centre (the frame's size and place
// come from the window's row); the rows below stand at fixed offsets from the frame's centre.
const Vector2 ButtonSize{300, 72};
const Vector2 LineSize{560, 44};
// Narrow enough to leave the frame's top right corner to a close button.
const Vector2 TitleSize{440, 80};
// With the 640 x 560 frame at Y 40 the corner button centres at x = 320 - 45 - 5 = 270 and y = 40
// - 280 + 22 = -218. It then covers x from 225 to 315, just clear of the title, which is 440 wide
// and ends at 220. The two share some height, so a wider title would run under the button.
const Vector2 CornerButtonSize{90, 44};
const Vector2 Centre{0.5f, 0.5f};
// Rows inside the frame, from its centre (y down).
struct Rows {
    // Offsets do not scale with the frame's height. With Y 40 the title centres at -175, the first
    // button at 95, the second at 190 and the bonus amount at 255. The title's top edge stands 255
    // above the frame's centre, so a frame less than 510 tall no longer holds it. Message covers
    // the heights of Coins and Caption, and NextSeason overlaps Gems, so a window uses either the
    // reward rows or the message rows.
    float Title, Caption, Coins, Gems, Message, NextSeason, FirstButton, SecondButton, BonusAmount;
    explicit Rows(const WindowFrame& f)
        : Title(f.Y - 215), Caption(f.Y - 150), Coins(f.Y - 95), Gems(f.Y - 45), Message(f.Y - 100),
          NextSeason(f.Y - 20), FirstButton(f.Y + 55), SecondButton(f.Y + 150), BonusAmount(f.Y + 215) {}
};

// The anchor is a fraction of the parent and the position an offset from it in canvas units. Rows
// are children of the root, which fills the canvas, and not of the frame; that is why Rows adds
// the frame's Y to each offset.
GameObject& Child(GameObject& parent, const char* name, const Vector2& anchor, const Vector2& size,
                  const Vector2& position) {
    GameObject& obj = parent.GetRuntime().CreateObject(name, nullptr, &parent.GetTransform());
    obj.AddComponent<Engine::UI::RectTransform>().Place(anchor, size, position);
    return obj;
}

// Returns the component so that a window can keep it and write to it later; texts made with an
// empty value are filled that way.
Engine::UI::Text* AddText(GameObject& parent, const char* name, const std::string& value, const Vector2& anchor,
                          const Vector2& position = Vector2(0), const Vector2& size = LineSize) {
    auto& text = Child(parent, name, anchor, size, position).AddComponent<Engine::UI::Text>();
    text.Value = value;
    return &text;
}

// The style component sits on the same object as the text and is given both the text and the
// style, so the text has to exist first.
Engine::UI::Text* AddTitle(GameObject& parent, const WindowFrame& frame, const std::string& value,
                           const UI::Styles::TextStyle* style) {
    Engine::UI::Text* title = AddText(parent, "Title", value, Centre, Vector2(0, Rows(frame).Title), TitleSize);
    title->GetGameObject().AddComponent<UI::Styles::StyledText>(title, style);
    return title;
}

// The label is a child stretched over the whole button, so the caption fits its area at any size
// passed in, from the default 300 x 72 to the 90 x 44 corner button.
Engine::UI::Button* AddButton(GameObject& parent, const char* name, const std::string& caption, const Vector2& anchor,
                              const Vector2& position = Vector2(0), const Vector2& size = ButtonSize) {
    GameObject& obj = Child(parent, name, anchor, size, position);
    auto& button = obj.AddComponent<Engine::UI::Button>();
    GameObject& label = obj.GetRuntime().CreateObject("Label", nullptr, &obj.GetTransform());
    label.AddComponent<Engine::UI::RectTransform>().FillParent();
    label.AddComponent<Engine::UI::Text>().Value = caption;
    return &button;
}

// Takes and returns a pointer so that it can wrap an AddButton call right inside a push_back.
Engine::UI::Button* Close(Engine::UI::Button* button) { return &UI::Utils::WidgetBuilders::StyleAsClose(*button); }

// A point of no size, centred across the canvas at 0.3 of its height. The effect is constructed
// with a reference to the particle system, so the system is added first.
Gameplay::UI::ParticleEffect* AddParticles(GameObject& parent) {
    GameObject& obj = Child(parent, "Particles", Vector2(0.5f, 0.3f), Vector2(0), Vector2(0));
    auto& system = obj.AddComponent<Engine::ParticleSystem>();
    system.Duration = CelebrationSeconds;
    return &obj.AddComponent<Gameplay::UI::ParticleEffect>(Engine::Ref<Engine::ParticleSystem>(system));
}

// A root that fills the canvas, with its open and close sounds: a dimmed backdrop that
// keeps the pointer from the level behind, and the framed panel the rest sits on.
Window::Parts Root(GameObject& root, const WindowReferences& refs, const WindowFrame& f) {
    // Callers run Root before adding anything else, so the backdrop and the frame come first among
    // the root's children and the rows follow them.
    root.AddComponent<Engine::UI::RectTransform>().FillParent();
    GameObject& backdrop = root.GetRuntime().CreateObject("Backdrop", nullptr, &root.GetTransform());
    backdrop.AddComponent<Engine::UI::RectTransform>().FillParent();
    backdrop.AddComponent<Engine::UI::Image>().Color = f.Shade;
    // The frame's centre is Y units from the canvas centre, the same origin the rows use; moving a
    // window by its Y therefore moves the panel and its contents together.
    auto& frame = Child(root, "Frame", Centre, f.Size(), Vector2(0, f.Y)).AddComponent<Engine::UI::Image>();
    frame.SpriteId = "frame";
    frame.Color = f.Panel;
    Window::Parts parts;
    parts.OpenSound = refs.OpenSound;
    parts.CloseSound = refs.CloseSound;
    return parts;
}

// The part shared by the level completed and treasure windows; only the two captions differ. The
// amounts start empty, for the window that receives the panel to fill in. Either currency may be
// null, as may the switch for bonus offers.
RewardPanel Rewards(GameObject& root, const WindowReferences& refs, const WindowFrame& frame,
                    const std::string& takeCaption, const std::string& bonusCaption) {
    const Rows rows(frame);
    RewardPanel panel;
    panel.NormalRewardText = AddText(root, "NormalRewardText", "", Centre, Vector2(0, rows.Coins));
    panel.BonusRewardText = AddText(root, "BonusRewardText", "", Centre, Vector2(0, rows.Gems));
    panel.NextButton = AddButton(root, "NextButton", takeCaption, Centre, Vector2(0, rows.FirstButton));
    // At Y 40 this button spans 154 to 226, and the 40 tall amount line centred at 255 starts at
    // 235, which leaves 9 units between them.
    panel.BonusButton = AddButton(root, "BonusButton", bonusCaption, Centre, Vector2(0, rows.SecondButton));
    // What the bonus adds, just under its button (and hidden with it).
    panel.AdBonusRewardText =
        AddText(root, "AdBonusRewardText", "", Centre, Vector2(0, rows.BonusAmount), Vector2(ButtonSize.x, 40));
    panel.Particles = AddParticles(root);
    panel.NormalCurrency = refs.Coins;
    panel.PremiumCurrency = refs.Gems;
    panel.BonusOffersEnabled = refs.BonusOffersEnabled;
    return panel;
}

}  // namespace

// Copies pointers, not the objects behind them. The prefab closures keep these copies, so the
// content has to outlive every template built from it.
WindowReferences WindowReferences::From(const Content::GameContent& content) {
    WindowReferences r;
    r.Coins = content.Coins;
    r.Gems = content.Gems;
    r.BonusOffersEnabled = content.Variables.BonusOffersEnabled;
    r.LevelModel = content.Level.Level;
    r.ReviewHelper = content.Review;
    r.LevelCompletedEvent = content.Events.LevelCompleted;
    r.AllLevelsCompletedEvent = content.Events.AllLevelsCompleted;
    r.OpenSound = content.Sounds.WindowOpen;
    r.CloseSound = content.Sounds.ButtonClick;
    r.TitleStyle = content.Styles.TitleText;
    r.LevelCompletedSound = content.Sounds.LevelUp;
    r.LevelProgress = content.LevelProgress;
    r.Boosters = content.Boosters;
    r.ContinueByItself = content.Variables.ContinueByItself;
    // The season setup reads LevelProgress and Coins back from r, so those two must be assigned
    // above this point; otherwise it would receive null.
    auto& n = r.NewSeason;
    n.Season = content.Season;
    n.Map = content.Map;
    n.LevelProgress = r.LevelProgress;
    n.Coins = r.Coins;
    n.Company = content.Company;
    n.Upgrades = content.Upgrades;
    n.Workforce = content.Workforce;
    n.Vault = content.PassiveIncome;
    n.LastLevelRewarded = content.Variables.LastLevelRewarded;
    return r;
}

Engine::Prefab ToastMessagePrefab(const WindowReferences& refs) {
    // The closure runs long after this function returns, once for each instance. It captures by
    // value because the caller's references, and the frame in the functions below, may be
    // temporaries that are gone by then.
    return {"ToastMessage", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>().FillParent();
                Window::Parts parts;  // a toast comes and goes without sounds
                parts.Modal = false;  // and leaves the level playable
                (void)refs;
                // The message on a dark rounded panel, so it reads over any part of the level;
                // the panel lets the pointer through, as the toast does.
                GameObject& backing = Child(root, "Backing", Vector2(0.5f, 0.8f), LineSize + Vector2(40, 16), Vector2(0));
                auto& panel = backing.AddComponent<Engine::UI::Image>();
                panel.SpriteId = "panel";
                panel.Color = Engine::Color{0.06f, 0.08f, 0.07f, 0.88f};
                panel.RaycastTarget = false;
                // Shares the backing's anchor, so the two stay centred on each other. The backing
                // is 600 x 60 against the text's 560 x 44, which leaves a border of 20 units at
                // the sides and 8 above and below.
                Engine::UI::Text* text = AddText(root, "MessageText", "", Vector2(0.5f, 0.8f));
                root.AddComponent<ToastMessage>(std::move(parts), text);
            }};
}

Engine::Prefab LevelCompletedWindowPrefab(const WindowReferences& refs, const WindowFrame& frame) {
    return {"LevelCompletedWindow", [refs, frame](GameObject& root) {
                const Rows rows(frame);
                Window::Parts parts = Root(root, refs, frame);
                // A window that must be answered is not dismissed by Esc, so the reward cannot be
                // skipped by accident.
                parts.MustBeAnswered = true;
                AddTitle(root, frame, "Level completed!", refs.TitleStyle);
                AddText(root, "RewardCaption", "Your reward", Centre, Vector2(0, rows.Caption));
                LevelCompletedWindow::Setup s;
                // Builds the reward rows under the caption; the panel's pointers refer to widgets
                // of this same root, so each instance has its own set.
                s.Panel = Rewards(root, refs, frame, "Continue", "Take bonus");
                s.LevelModel = refs.LevelModel;
                s.LevelCompletedSound = refs.LevelCompletedSound;
                s.ReviewHelper = refs.ReviewHelper;
                s.LevelCompletedAnalyticsEvent = refs.LevelCompletedEvent;
                s.LevelProgress = refs.LevelProgress;
                s.ContinueByItself = refs.ContinueByItself;
                // No close button: the reward is taken with one of the two buttons.
                root.AddComponent<LevelCompletedWindow>(std::move(parts), s);
            }};
}

Engine::Prefab AllLevelsCompletedWindowPrefab(const WindowReferences& refs, const WindowFrame& frame) {
    return {"AllLevelsCompletedWindow", [refs, frame](GameObject& root) {
                const Rows rows(frame);
                Window::Parts parts = Root(root, refs, frame);
                parts.MustBeAnswered = true;
                AddTitle(root, frame, "All levels completed!", refs.TitleStyle);
                // The box is 110 tall to hold three lines. At Y 40 it spans -115 to -5, between
                // the title's lower edge at -135 and the season line, which starts at -2.
                AddText(root, "MessageText",
                        "You have cleared every forest on the map.\nA new season starts it again with more "
                        "income;\nyou keep your gems.",
                        Centre, Vector2(0, rows.Message), Vector2(LineSize.x, 110));
                AllLevelsCompletedWindow::SeasonParts season;
                season.NextSeasonText = AddText(root, "NextSeasonText", "", Centre, Vector2(0, rows.NextSeason));
                season.NewSeasonButton = AddButton(root, "NewSeasonButton", "New season", Centre, Vector2(0, rows.FirstButton));
                // Close buttons have to be in parts before parts is moved into the window below.
                parts.CloseButtons.push_back(Close(AddButton(root, "CloseButton", "Close", Centre, Vector2(0, rows.SecondButton))));
                season.Season = refs.NewSeason.Season;
                // Made anew for each window instance from the captured setup, and handed over with
                // the season's text and button.
                season.NewSeason = Services::Season::NewSeason(refs.NewSeason);
                Gameplay::UI::ParticleEffect* particles = AddParticles(root);
                root.AddComponent<AllLevelsCompletedWindow>(std::move(parts), particles, refs.AllLevelsCompletedEvent,
                                                            std::move(season));
            }};
}

Engine::Prefab GenericRewardWindowPrefab(const WindowReferences& refs, const WindowFrame& frame) {
    return {"GenericRewardWindow", [refs, frame](GameObject& root) {
                Window::Parts parts = Root(root, refs, frame);
                parts.MustBeAnswered = true;
                AddTitle(root, frame, "You found a treasure!", refs.TitleStyle);
                RewardPanel panel = Rewards(root, refs, frame, "Collect", "Collect bonus");
                // Closing without collecting leaves the reward for later: a small button in
                // the frame's top right corner.
                parts.CloseButtons.push_back(Close(AddButton(root, "CloseButton", "Close", Centre,
                                                             Vector2(frame.Width * 0.5f - CornerButtonSize.x * 0.5f - 5,
                                                                     frame.Y - frame.Height * 0.5f + CornerButtonSize.y * 0.5f),
                                                             CornerButtonSize)));
                root.AddComponent<GenericRewardWindow>(std::move(parts), panel);
            }};
}

// Does not set MustBeAnswered, unlike the other three modal windows here, because putting off a
// review loses nothing. The close button takes the second button row, where the reward windows
// have their bonus.
Engine::Prefab ReviewWindowPrefab(const WindowReferences& refs, const WindowFrame& frame) {
    return {"ReviewWindow", [refs, frame](GameObject& root) {
                const Rows rows(frame);
                Window::Parts parts = Root(root, refs, frame);
                AddTitle(root, frame, "Enjoying Timbercrew?", refs.TitleStyle);
                AddText(root, "MessageText", "If you like the game, please rate it in the store. It helps us a lot!",
                        Centre, Vector2(0, rows.Message), Vector2(LineSize.x, 110));
                Engine::UI::Button* review = AddButton(root, "ReviewButton", "Rate now", Centre, Vector2(0, rows.FirstButton));
                parts.CloseButtons.push_back(
                    Close(AddButton(root, "CloseButton", "Not now", Centre, Vector2(0, rows.SecondButton))));
                // The review button is passed by itself and not added to CloseButtons, so what a
                // press on it does is left to the window.
                root.AddComponent<UI::Review::ReviewWindow>(std::move(parts), review, refs.ReviewHelper);
            }};
}

}  // namespace UI::Windows
