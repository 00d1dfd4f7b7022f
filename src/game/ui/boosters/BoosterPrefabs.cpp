/*
 * Builds the booster interface out of scene objects: the offers, active badges and speed-up button
 * on the canvas, and the prefabs of the booster windows. The HUD is built at once, with an offer
 * and a badge for each entry of BoosterKinds(), each driven by its own view on the shared
 * BoostersModel. A window is built later, when its prefab's builder runs: it lays out the panel,
 * collects the sounds and buttons, and adds the window component last, once the widgets it takes
 * exist.
 */
#include "game/ui/boosters/BoosterPrefabs.h"
#include "game/ui/windows/WindowDescriptor.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/ShellPrefabs.h"
#include "game/ui/boosters/ActiveBoosterView.h"
#include "game/ui/boosters/BoosterOfferView.h"
#include "game/ui/boosters/BoosterTimeText.h"
#include "game/gameplay/systems/boosters/BoosterKinds.h"
#include "game/ui/boosters/NinjaWindow.h"
#include "game/ui/boosters/RabbitWindow.h"
#include "game/ui/boosters/SpeedUpTimeView.h"
#include "game/ui/boosters/BoosterQuestionWindow.h"
#include "game/ui/boosters/SpeedUpWindow.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/ui/windows/WindowsList.h"

#include <string>

namespace UI::Boosters {
namespace {
using Engine::GameObject;
using Engine::Vector2;
using Gameplay::Model::BoosterType;

// The width also places the offers: their centre is 220 / 2 + 36 = 146 from the left edge, so
// changing the badge moves them too.
const Vector2 BadgeSize{220, 64};
// The badge's name and timer boxes, apart by a gap: centred texts that fill their boxes would
// otherwise read as one word ("Speed x302:58").
const Vector2 BadgeLabelSize{118, 40};
const Vector2 BadgeTimerSize{70, 40};
const float BadgeInset = 12;
const float BadgeIconSize = 40;
const float OfferIconSize = 56;
const Vector2 LineSize{640, 56};
// Wide enough for the longest answer ("Release the rabbit") at the size of the shortest.
const Vector2 AnswerSize{460, 76};
const Vector2 AnswerLabelSize{420, 40};
const Vector2 OfferSize{230, 80};
// An upper edge, while Place is given the centre: BuildBoosterHud adds half the offer's height,
// 384 + 40 = 424.
const float OfferTop = 384;  // the chest ends at 376

// Anchors are fractions of the parent with y growing downward: (1, 0) is the top right corner and
// (0.5, 1) the middle of the bottom edge. `position` shifts the centre from there, so a box
// anchored to the right or bottom edge needs a negative shift to stay inside.
GameObject& Child(GameObject& parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                  const Vector2& position = Vector2(0.0f)) {
    GameObject& obj = parent.GetRuntime().CreateObject(name, nullptr, &parent.GetTransform());
    obj.AddComponent<Engine::UI::RectTransform>().Place(anchor, size, position);
    return obj;
}

// Pass false for raycastTarget on decoration such as icons, badges and the fill bar, so that it
// doesn't take the pointer from the button or the level behind it.
Engine::UI::Image& AddImage(GameObject& obj, const char* sprite, const Engine::Color& color, bool raycastTarget = true) {
    auto& image = obj.AddComponent<Engine::UI::Image>();
    image.SpriteId = sprite;
    image.Color = color;
    image.RaycastTarget = raycastTarget;
    return image;
}

Engine::UI::Text& AddText(GameObject& parent, const char* name, const std::string& value, const Vector2& anchor,
                          const Vector2& size = LineSize, const Vector2& position = Vector2(0.0f)) {
    auto& text = Child(parent, name, anchor, size, position).AddComponent<Engine::UI::Text>();
    text.Value = value;
    return text;
}

// The caption is a child that fills the button. YesNo later places every child of its buttons
// again and uses their RectTransform without a null check, so a further child added here must have
// one and would get the caption's box.
Engine::UI::Button& AddButton(GameObject& parent, const char* name, const std::string& caption, const Vector2& anchor,
                              const Vector2& size, const Vector2& position = Vector2(0.0f)) {
    GameObject& obj = Child(parent, name, anchor, size, position);
    auto& button = obj.AddComponent<Engine::UI::Button>();
    GameObject& label = obj.GetRuntime().CreateObject("Label", nullptr, &obj.GetTransform());
    label.AddComponent<Engine::UI::RectTransform>().FillParent();
    label.AddComponent<Engine::UI::Text>().Value = caption;
    return button;
}

// A window root over the whole canvas with a centred panel; answers the panel.
GameObject& WindowRoot(GameObject& root, const Windows::WindowReferences& refs, const Windows::WindowFrame& frame,
                       Windows::Window::Parts& parts, const std::string& title, const std::string& message) {
    // `parts` is filled here as an output: the two sounds and the close button. The caller must
    // still move it into the window component it adds to `root`.
    root.AddComponent<Engine::UI::RectTransform>().FillParent();
    parts.OpenSound = refs.OpenSound;
    parts.CloseSound = refs.CloseSound;
    // The dimmed backdrop keeps the pointer off the level behind; no sprite, so it is square
    // to the screen's corners.
    AddImage(root, "", frame.Shade);
    // The panel is centred on the canvas and then shifted by frame.Y, where a positive value moves
    // it down.
    GameObject& panel = Child(root, "Panel", Vector2(0.5f), frame.Size(), Vector2(0, frame.Y));
    AddImage(panel, "panel", frame.Panel);
    AddText(panel, "Title", title, Vector2(0.5f, 0.12f));
    AddText(panel, "MessageText", message, Vector2(0.5f, 0.28f));
    // A 64 wide button centred 40 in from the top right corner leaves 40 - 32 = 8 to both edges of
    // the panel.
    parts.CloseButtons.push_back(&UI::Utils::WidgetBuilders::StyleAsClose(AddButton(panel, "CloseButton", "X", Vector2(1, 0), Vector2(64), Vector2(-40, 40))));
    return panel;
}

// The answers are anchored 0.17 of the panel's height apart and are 76 tall, so they overlap on a
// panel lower than about 76 / 0.17 = 447.
BoosterWindow::Buttons YesNo(GameObject& panel, const std::string& yes) {
    BoosterWindow::Buttons b;
    b.YesButton = &AddButton(panel, "YesButton", yes, Vector2(0.5f, 0.70f), AnswerSize);
    b.NoButton = &AddButton(panel, "NoButton", "No, thanks", Vector2(0.5f, 0.87f), AnswerSize);
    // One label box for both, inset from the edges: the two answers are written alike.
    for (Engine::UI::Button* button : {b.YesButton, b.NoButton})
        for (Engine::Transform* t : button->GetGameObject().GetTransform().Children())
            t->GetGameObject().GetComponent<Engine::UI::RectTransform>()->Place(Vector2(0.5f), AnswerLabelSize);
    return b;
}
}  // namespace

SpeedUpTimeView& BoosterPrefabs::BuildBoosterHud(GameObject& canvas, Gameplay::Model::BoostersModel* boosters) {
    const float top = HudPrefabs::TopBarHeight + 24;
    // Both containers fill the canvas, so the anchors of the offers and badges inside them mean
    // the canvas's own corners.
    GameObject& offers = canvas.GetRuntime().CreateObject("BoosterOffers", nullptr, &canvas.GetTransform());
    offers.AddComponent<Engine::UI::RectTransform>().FillParent();
    GameObject& active = canvas.GetRuntime().CreateObject("ActiveBoosters", nullptr, &canvas.GetTransform());
    active.AddComponent<Engine::UI::RectTransform>().FillParent();
    int row = 0;
    for (const Gameplay::Systems::Boosters::BoosterKind& kind : Gameplay::Systems::Boosters::BoosterKinds()) {
        const BoosterType type = kind.Type;
        std::string name(Gameplay::Model::ToString(type));
        // Every offer sits in the same place: only one shows at a time. At the left under the
        // vault panel and the chest, and above the hire hint's bubble, which may show with it.
        GameObject& offer = Child(offers, "Offer" + name, Vector2(0, 0), OfferSize,
                                  Vector2(BadgeSize.x * 0.5f + 36, OfferTop + OfferSize.y * 0.5f));
        AddImage(offer, "panel", Engine::Color{0.85f, 0.55f, 0.15f, 1});
        auto& button = offer.AddComponent<Engine::UI::Button>();
        AddImage(Child(offer, "Icon", Vector2(0, 0.5f), Vector2(OfferIconSize), Vector2(OfferIconSize * 0.5f + 8, 0)),
                 kind.Icon, Engine::Color{1, 1, 1, 1}, false);
        const float textWidth = OfferSize.x - OfferIconSize - 16;
        const Vector2 textShift(OfferIconSize * 0.5f + 4, 0);
        AddText(offer, "Label", std::string("Get ") + kind.OfferCaption, Vector2(0.5f, 0.3f), Vector2(textWidth, 36),
                textShift);
        auto& timer = AddText(offer, "TimerText", "00:30", Vector2(0.5f, 0.75f), Vector2(textWidth, 32), textShift);
        // The view keeps raw pointers to this offer, its text and its button, which all live in
        // the same subtree. `boosters` may be null: the view's first refresh then hides the offer.
        offer.AddComponent<BoosterOfferView>(type, &offer, &timer, &button, boosters);

        // Each kind owns a fixed row, 64 + 12 = 76 below the one before, so a badge stays in place
        // when others appear or go, and an inactive kind leaves its row empty.
        GameObject& badge = Child(active, "Active" + name, Vector2(1, 0), BadgeSize,
                                  Vector2(-BadgeSize.x * 0.5f - 16, top + 40 + row * (BadgeSize.y + 12)));
        AddImage(badge, "panel", Engine::Color{0.08f, 0.12f, 0.1f, 0.8f}, false);
        AddImage(Child(badge, "Icon", Vector2(0, 0.5f), Vector2(BadgeIconSize), Vector2(BadgeInset + BadgeIconSize * 0.5f, 0)),
                 kind.Icon, Engine::Color{1, 1, 1, 1}, false);
        // The label gives up the icon's width and a gap of 4: 118 - 40 - 4 = 74. It then runs from
        // 12 + 40 + 4 = 56 to 130, and the timer from 220 - 12 - 70 = 138 to 208, which keeps 8
        // between the two texts.
        const Vector2 labelSize(BadgeLabelSize.x - BadgeIconSize - 4, BadgeLabelSize.y);
        AddText(badge, "Label", kind.OfferCaption, Vector2(0, 0.5f), labelSize,
                Vector2(BadgeInset + BadgeIconSize + 4 + labelSize.x * 0.5f, 0));
        auto& badgeTimer = AddText(badge, "TimerText", "00:00", Vector2(1, 0.5f), BadgeTimerSize,
                                   Vector2(-BadgeInset - BadgeTimerSize.x * 0.5f, 0));
        badge.AddComponent<ActiveBoosterView>(type, &badge, &badgeTimer, boosters);
        ++row;
    }

    // At the right edge just above the tab bar: inside the bar it would sit on the shop tab
    // of a 4:3 canvas.
    GameObject& tap = Child(canvas, "SpeedUpButton", Vector2(1, 1), Vector2(120, 88),
                            Vector2(-76, -(ShellPrefabs::TabBarHeight + 16 + 44)));
    // The centre lies 116 + 16 + 44 = 176 above the canvas's bottom: the tab bar, a gap of 16 and
    // half of the button's 88. Sideways, 76 is half of its 120 plus the same gap. Change the size
    // and these halves together.
    AddImage(tap, "panel", Engine::Color{0.2f, 0.35f, 0.55f, 0.95f});
    auto& tapButton = tap.AddComponent<Engine::UI::Button>();
    AddText(tap, "Label", ">>", Vector2(0.5f, 0.4f), Vector2(100, 40));
    GameObject& fill = Child(tap, "Fill", Vector2(0.5f, 1), Vector2(104, 10), Vector2(0, -12));
    auto& fillImage = AddImage(fill, "bar", Engine::Color{0.95f, 0.75f, 0.2f, 1}, false);
    // The bar starts empty; its image goes to SpeedUpTimeView through the setup below.
    fillImage.SetFillAmount(0);
    SpeedUpTimeView::Setup s;
    s.Button = &tapButton;
    s.FillImage = &fillImage;
    s.BoostersModel = boosters;
    return tap.AddComponent<SpeedUpTimeView>(s);
}

Engine::Prefab BoosterPrefabs::QuestionWindow(const Question& q, const Windows::WindowReferences& refs,
                                              Gameplay::Model::BoostersModel* boosters, const Windows::WindowFrame& frame,
                                              AddWindow add) {
    // The builder runs after this function has returned, so the question, references and frame are
    // captured as copies. The model is captured as a pointer and must still exist whenever the
    // window is built.
    return {q.Kind, [q, refs, boosters, frame, add = std::move(add)](GameObject& root) {
                Windows::Window::Parts parts;
                GameObject& panel = WindowRoot(root, refs, frame, parts, q.Title, q.Message);
                // Adding 0.5 before the cast rounds to the nearest second: 29.6 becomes 30.1 and
                // shows 30, where the cast alone would show 29. The duration is read when the
                // window is built; without a model the line is left out.
                if (boosters)
                    AddText(panel, "TimeText", "Time: " + std::to_string(int(boosters->Duration(q.Type) + 0.5f)) + "s",
                            Vector2(0.5f, 0.42f));
                BoosterWindow::Buttons answers = YesNo(panel, q.Yes);
                // Must stay last: `parts` is moved away here, and the component receives buttons
                // that have to exist already.
                add(root, std::move(parts), answers);
            }};
}

Engine::Prefab BoosterPrefabs::NinjaWindow(const Windows::WindowReferences& refs, Gameplay::Model::BoostersModel* boosters,
                                          const Windows::WindowFrame& frame) {
    return QuestionWindow({"NinjaWindow", "Ninja booster", "A ninja joins your crew for a while and fells trees in a blink.",
                           "Call the ninja", BoosterType::Ninja},
                          refs, boosters, frame, [boosters](GameObject& root, Windows::Window::Parts parts, BoosterWindow::Buttons answers) {
                              // The namespace is needed: inside this member function a bare
                              // NinjaWindow would name the function itself, not the window class.
                              // The same holds for SpeedUpWindow and RabbitWindow below.
                              root.AddComponent<UI::Boosters::NinjaWindow>(std::move(parts), answers, boosters);
                          });
}

Engine::Prefab BoosterPrefabs::PlainQuestion(const Question& q, const Windows::WindowReferences& refs,
                                        Gameplay::Model::BoostersModel* boosters, const Windows::WindowFrame& frame) {
    // The type is copied out of `q`, because the callback outlives this call and a captured
    // reference could dangle.
    return QuestionWindow(q, refs, boosters, frame,
                          [boosters, type = q.Type](GameObject& root, Windows::Window::Parts parts, BoosterWindow::Buttons answers) {
                              root.AddComponent<BoosterQuestionWindow>(std::move(parts), answers, boosters, type);
                          });
}

Engine::Prefab BoosterPrefabs::SpeedUpWindow(const Windows::WindowReferences& refs,
                                             Gameplay::Model::BoostersModel* boosters, const Windows::WindowFrame& frame) {
    return QuestionWindow({"SpeedUpWindow", "Speed-up booster", "Everything in the forest runs three times as fast for a while.",
                           "Speed up", BoosterType::SpeedUp},
                          refs, boosters, frame,
                          [boosters, sound = refs.LevelCompletedSound](GameObject& root, Windows::Window::Parts parts,
                                                                       BoosterWindow::Buttons answers) {
                              root.AddComponent<UI::Boosters::SpeedUpWindow>(std::move(parts), answers, boosters, sound);
                          });
}

Engine::Prefab BoosterPrefabs::RabbitWindow(const Windows::WindowReferences& refs, Gameplay::Model::BoostersModel* boosters,
                                          const Windows::WindowFrame& frame) {
    // Built without QuestionWindow, since this window has two more texts and takes a setup.
    return {"RabbitWindow", [refs, boosters, frame](GameObject& root) {
                Windows::Window::Parts parts;
                GameObject& panel = WindowRoot(root, refs, frame, parts, "Rabbit booster",
                                               "A rabbit runs through the forest and drops coins and gems.");
                UI::Boosters::RabbitWindow::Setup s;
                // The time sits at 0.38 instead of the usual 0.42 to make room for the two
                // currency lines. All three texts start empty and are handed to the window through
                // the setup.
                s.TimeText = &AddText(panel, "TimeText", "", Vector2(0.5f, 0.38f));
                s.NormalCurrencyText = &AddText(panel, "NormalCurrencyText", "", Vector2(0.5f, 0.47f));
                s.PremiumCurrencyText = &AddText(panel, "PremiumCurrencyText", "", Vector2(0.5f, 0.55f));
                s.NormalCurrency = refs.Coins;
                s.PremiumCurrency = refs.Gems;
                s.LevelModel = refs.LevelModel;
                // YesNo creates the buttons while the arguments are evaluated, in no fixed order
                // against the other arguments. That does no harm as long as YesNo doesn't touch
                // `parts`.
                root.AddComponent<UI::Boosters::RabbitWindow>(std::move(parts), YesNo(panel, "Release the rabbit"), boosters,
                                                              s);
            }};
}

}  // namespace UI::Boosters
