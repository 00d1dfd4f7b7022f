/*
 * Checks the small lookups and styling helpers behind the interface: looks by rarity, icons by job
 * type, fixed colours, text styles on labels, and whether the pointer is over the interface. The
 * lookups run on plain objects without a runtime, and a scoped log capture shows whether a miss
 * was reported. The label and pointer tests build their own runtime and step it by a frame where
 * components have to take effect first.
 */
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/styles/StyledText.h"
#include "game/ui/styles/TextStyle.h"
#include "game/ui/utils/UiUtils.h"
#include "game/gameplay/model/LumberjackRarity.h"
#include "game/gameplay/systems/jobs/JobType.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/styles/StyleConstants.h"

#include <gtest/gtest.h>

using Gameplay::Model::LumberjackRarity;
using Gameplay::Systems::Jobs::JobType;
using UI::Styles::JobIconsList;
using UI::Styles::RarityStyles;
using UI::Styles::StyleConstants;

namespace {

// Gives each field a value of its own, so a getter that reads the wrong field cannot pass. Main
// colours differ in red and second colours in green, which also shows up a swap of the two: Rare
// gets sprite "c3", red 0.3 in its main colour and green 0.3 in its second.
RarityStyles Distinct() {
    RarityStyles s;
    s.CommonCellSprite = "c1";
    s.UncommonCellSprite = "c2";
    s.RareCellSprite = "c3";
    s.EpicCellSprite = "c4";
    s.LegendaryCellSprite = "c5";
    // The order of these pointers must follow the rarity values, since index i is filled for
    // rarity i + 1.
    Engine::Color* main[] = {&s.CommonColor, &s.UncommonColor, &s.RareColor, &s.EpicColor, &s.LegendaryColor};
    Engine::Color* second[] = {&s.CommonColor2, &s.UncommonColor2, &s.RareColor2, &s.EpicColor2, &s.LegendaryColor2};
    for (int i = 0; i < 5; ++i) {
        *main[i] = Engine::Color{0.1f * float(i + 1), 0, 0, 1};
        *second[i] = Engine::Color{0, 0.1f * float(i + 1), 0, 1};
    }
    return s;
}

}  // namespace

TEST(RarityStyles, EachRarityAnswersItsOwnFields) {
    RarityStyles s = Distinct();
    const char* names[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
    Engine::ScopedLogCapture log;
    // Rarity values start at 1 while the names array starts at 0. For r = 4 the checks expect
    // "c4", a red and a green of 0.4, and names[3], "Epic".
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        auto rarity = LumberjackRarity(r);
        EXPECT_EQ(s.GetCellSprite(rarity), "c" + std::to_string(r));
        EXPECT_FLOAT_EQ(s.GetColor(rarity).R, 0.1f * float(r));
        EXPECT_FLOAT_EQ(s.GetColorSecondary(rarity).G, 0.1f * float(r));
        EXPECT_EQ(RarityStyles::GetDisplayName(rarity), names[r - 1]);
    }
    // A known rarity must not log, or the error would lose its meaning as the sign of a bad value.
    EXPECT_TRUE(log.Sink.Entries().empty());
}

TEST(RarityStyles, UnknownRarityLogsAndFallsBackToWhiteAndNoSprite) {
    RarityStyles s = Distinct();
    // 0 and 6 are the nearest values on either side of the valid 1 to 5, and -1 covers a negative
    // one.
    for (int r : {0, 6, -1}) {
        SCOPED_TRACE(r);
        // A new capture for each value keeps the count below at four, one error for each of the
        // four getters.
        Engine::ScopedLogCapture log;
        auto rarity = LumberjackRarity(r);
        EXPECT_EQ(s.GetColor(rarity), Engine::Color{});
        EXPECT_EQ(s.GetColorSecondary(rarity), (Engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(s.GetCellSprite(rarity), "");
        // The name falls back to the number as text, so a bad value stays visible on screen,
        // whereas the sprite falls back to an empty id.
        EXPECT_EQ(RarityStyles::GetDisplayName(rarity), std::to_string(r));
        std::string expected = "Unknown rarity \"" + std::to_string(r) + "\"";
        ASSERT_EQ(log.Sink.Entries().size(), 4u);
        for (const auto& e : log.Sink.Entries()) {
            EXPECT_EQ(e.Level, Engine::LogLevel::Error);
            EXPECT_EQ(e.Message, expected);
        }
    }
}

TEST(JobIconsList, AnswersTheIconOfEachTypeAndLogsAMissingOne) {
    JobIconsList icons;
    icons.SetIcon(JobType::Chop, "icon_chop");
    icons.SetIcon(JobType::Carry, "icon_carry");
    EXPECT_EQ(icons.GetIcon(JobType::Chop), "icon_chop");
    EXPECT_EQ(icons.GetIcon(JobType::Carry), "icon_carry");

    // Truncate was given no icon above. The lookup must still return, with an empty id, and the
    // error names the type by its number, 2.
    Engine::ScopedLogCapture log;
    EXPECT_EQ(icons.GetIcon(JobType::Truncate), "");
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Missing icon for job type \"2\""));
}

TEST(StyleConstants, MatchTheirHexColours) {
    // The eight digits are red, green, blue and alpha, two each, so the closing FF means fully
    // opaque. In "6AA7DBFF" red is hex 6A, or 106 of 255.
    EXPECT_EQ(StyleConstants::InactiveTextColor.ToHex8(), "FFFFFFFF");
    EXPECT_EQ(StyleConstants::PriceActiveTextColor.ToHex8(), "F8E389FF");
    EXPECT_EQ(StyleConstants::XpBarColor.ToHex8(), "6AA7DBFF");
    EXPECT_EQ(StyleConstants::FullXpBarColor.ToHex8(), "71BC50FF");
    // These two are meant to stay equal, so changing one colour means changing the other.
    EXPECT_EQ(StyleConstants::PositiveColor, StyleConstants::FullXpBarColor);
}

TEST(StyledText, GivesItsLabelTheStylesLookAndLeavesItAloneWithoutOne) {
    Engine::Runtime rt;
    Engine::GameObject& obj = rt.CreateObject("Title");
    auto& text = obj.AddComponent<Engine::UI::Text>();
    // Set before the style is attached, so that the check further down can tell a kept material
    // from an overwritten one.
    text.Material = "outline";
    UI::Styles::TextStyle title;
    title.Bold = true;
    title.FontSize = 40;
    title.Font = "Lato";
    // The component is given the address of the style and reads it again in ApplyStyle, so the
    // later edits to `title` reach the label.
    auto& styled = obj.AddComponent<UI::Styles::StyledText>(&text, &title);
    rt.Step(1.0 / 60);  // the first frame applies it
    EXPECT_TRUE(text.Bold);
    EXPECT_FLOAT_EQ(text.FontSize, 40);
    EXPECT_EQ(text.Font, "Lato");
    EXPECT_EQ(text.Material, "outline") << "a style without a material keeps the label's";
    title.FontSize = 28;
    title.Bold = false;
    // No frame is stepped after this call, so ApplyStyle has to write to the label at once.
    styled.ApplyStyle();
    EXPECT_FLOAT_EQ(text.FontSize, 28);
    EXPECT_FALSE(text.Bold);

    Engine::GameObject& plain = rt.CreateObject("Plain");
    auto& label = plain.AddComponent<Engine::UI::Text>();
    // A null style is allowed and leaves the label at its defaults, even after a frame has run.
    plain.AddComponent<UI::Styles::StyledText>(&label, nullptr);
    rt.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(label.FontSize, 0);
    EXPECT_FALSE(label.Bold);
}

TEST(UiUtils, OnlyTheInterfacesLayerTakesThePointerAndWithoutAnEventSystemNothingDoes) {
    Engine::Runtime rt;
    rt.GetScreen().SetSize(800, 600);
    // Builds a canvas over the whole screen with one image panel that covers the point (50, 50).
    // Two calls therefore stack two panels in the same place, and the canvas with the higher order
    // lies on top.
    auto canvasAt = [&rt](const char* name, int order) -> Engine::GameObject& {
        Engine::GameObject& root = rt.CreateObject(name);
        root.AddComponent<Engine::UI::RectTransform>().FillParent();
        root.AddComponent<Engine::UI::Canvas>().SortOrder = order;
        Engine::GameObject& panel = rt.CreateObject("Panel", nullptr, &root.GetTransform());
        panel.AddComponent<Engine::UI::RectTransform>().Place(Engine::Vector2(0), Engine::Vector2(100), Engine::Vector2(50));
        panel.AddComponent<Engine::UI::Image>();
        return root;
    };
    Engine::GameObject& screen = canvasAt("Screen", 0);
    canvasAt("WorldLabels", 1);  // drawn above, but a world canvas: not the interface
    const Engine::Vector2 onPanel(50, 50), elsewhere(400, 400);
    {
        Engine::ScopedLogCapture log;
        // Asked before any event system exists: the answer must be false with a log entry, not a
        // crash.
        EXPECT_FALSE(UI::Utils::UiUtils::IsPointerOverUiObject(rt, onPanel));
        EXPECT_TRUE(log.Sink.Contains("Missing event system"));
    }
    rt.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(UI::Utils::UiUtils::IsPointerOverUiObject(rt, onPanel)) << "no canvas is on the UI layer yet";
    // Only the lower canvas goes on the UI layer, while the panel of "WorldLabels" still covers
    // the same point. The check must therefore look past the topmost hit, or the next line would
    // get false.
    UI::Utils::UiUtils::PutOnUiLayer(screen);
    EXPECT_TRUE(UI::Utils::UiUtils::IsPointerOverUiObject(rt, onPanel)) << "the screen's panel lies under the world's";
    EXPECT_FALSE(UI::Utils::UiUtils::IsPointerOverUiObject(rt, elsewhere));
    EXPECT_EQ(Engine::Layers::LayerToName(screen.Layer()), "UI");
}
