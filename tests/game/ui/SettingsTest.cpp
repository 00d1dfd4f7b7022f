/*
 * Drives the settings side of the shell from the outside: clicks and variable changes go in, and
 * mixer levels, labels, saved values, game time and opened addresses are read back. Tests on the
 * fixture set the variables' default values first, then build the window manager or the whole
 * shell, and only then run frames or click. Two tests stand apart from the fixture: one feeds
 * faulty interface content to its loader, the other times a held button on a runtime of its own.
 */
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceTree.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentReader.h"
#include "game/content/InterfaceContent.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/settings/CreditsWindow.h"
#include "game/ui/settings/SettingsButton.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/settings/TermsAndPrivacyHyperlinkText.h"
#include "game/ui/settings/TermsOfUseWindow.h"
#include "game/utils/Constants.h"

#include <vector>

using UI::Windows::Settings::SettingsWindow;
using UI::Windows::Settings::TermsOfUseWindow;

namespace {

struct SettingsTest : Testing::ShellFixture {
    std::vector<std::string> opened;

    SettingsTest() {
        // Addresses are recorded in the order they are opened, and reporting true tells the caller
        // that the opening worked. The handler captures this fixture, so it writes to the list of
        // the running test only.
        rt.Service<Engine::UrlOpener>().Open = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }

    // The window manager has to exist before the shell is built on the canvas. Tests that need
    // other default values set them before this call.
    void BuildShell() {
        MakeShellManager();
        Engine::GameObject& topBar = rt.CreateObject("TopBar", nullptr, &canvas->GetTransform());
        UI::ShellPrefabs::BuildShell(*canvas, topBar, Refs());
    }
    float Db(const char* parameter) const {
        // It starts at 1, which is neither of the levels the tests expect (0 and -80), so a
        // parameter that could not be read does not pass for a real level.
        float db = 1;
        EXPECT_TRUE(mixer.GetFloat(parameter, db));
        return db;
    }
};

TEST_F(SettingsTest, TheSwitchesSetTheMixerAtOnce) {
    // With the terms accepted in advance, their window does not open and stop the clock during the
    // test.
    terms.DefaultValue = true;
    BuildShell();
    Frames(1);
    EXPECT_FLOAT_EQ(Db("musicVolume"), 0);
    EXPECT_FLOAT_EQ(Db("sfxVolume"), 0);
    musicOn.SetCurrentValue(false);
    EXPECT_FLOAT_EQ(Db("musicVolume"), -80);  // no frame needed
    EXPECT_FLOAT_EQ(Db("sfxVolume"), 0);
    musicOn.SetCurrentValue(true);
    sfxOn.SetCurrentValue(false);
    EXPECT_FLOAT_EQ(Db("musicVolume"), 0);
    EXPECT_FLOAT_EQ(Db("sfxVolume"), -80);
}

TEST_F(SettingsTest, TheWindowShowsEachSwitchAndFlipsIt) {
    sfxOn.DefaultValue = false;
    MakeShellManager();
    UI::Windows::Settings::SettingsButton::OpenSettings(rt);
    auto* w = manager->FindOpenWindow<SettingsWindow>();
    ASSERT_NE(w, nullptr);
    Engine::GameObject& f = *Find(w->GetGameObject(), "Frame");
    EXPECT_EQ(Text(f, "MusicButton/Label"), "On");
    EXPECT_EQ(Find(f, "MusicButton")->GetComponent<Engine::UI::Image>()->Color, green.Tint);
    EXPECT_EQ(Text(f, "SfxButton/Label"), "Off");
    EXPECT_EQ(Find(f, "SfxButton")->GetComponent<Engine::UI::Image>()->Color, red.Tint);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and leaves the version itself open.
    EXPECT_EQ(Text(f, "VersionText").rfind("Version ", 0), 0u);

    ASSERT_TRUE(Button(f, "MusicButton").Click());
    EXPECT_FALSE(musicOn.CurrentValue());
    EXPECT_EQ(Text(f, "MusicButton/Label"), "Off");
    ASSERT_TRUE(Button(f, "SfxButton").Click());
    EXPECT_TRUE(sfxOn.CurrentValue());

    // "Continue by itself" is off by default and flips like the others.
    EXPECT_EQ(Text(f, "ContinueByItselfCaption"), "Continue by itself");
    EXPECT_EQ(Text(f, "ContinueByItselfButton/Label"), "Off");
    ASSERT_TRUE(Button(f, "ContinueByItselfButton").Click());
    EXPECT_TRUE(continueByItself.CurrentValue());
    EXPECT_EQ(Text(f, "ContinueByItselfButton/Label"), "On");
    EXPECT_EQ(Find(f, "ContinueByItselfButton")->GetComponent<Engine::UI::Image>()->Color, green.Tint);

    ASSERT_TRUE(Button(f, "CreditsButton").Click());
    EXPECT_NE(manager->FindOpenWindow<UI::Windows::Settings::CreditsWindow>(), nullptr);
}

TEST_F(SettingsTest, TheNotationRowCyclesTheThreeNotationsAndTheCoinsLabelFollowsAtOnce) {
    using Services::PriceFormatter;
    terms.DefaultValue = true;
    BuildShell();
    Engine::GameObject& topBarHost = rt.CreateObject("Bar", nullptr, &canvas->GetTransform());
    UI::HudPrefabs::TopBar bar = UI::HudPrefabs::BuildTopBar(topBarHost, &coins, &gems, &company);
    Frames(1);
    // 2.5e16 is 25 times 10^15, an amount that reads differently in each notation: "25ac",
    // "2.5e16" and "25e15", where the engineering exponent stays a multiple of three.
    coins.Amount.SetValue(2.5e16);
    ASSERT_NE(bar.Coins, nullptr);
    // The text is read anew at each call, so the same lambda shows the label before and after
    // every click.
    auto label = [&] { return Text(bar.Coins->GetGameObject(), "AmountText"); };
    EXPECT_EQ(label(), "25ac");

    UI::Windows::Settings::SettingsButton::OpenSettings(rt);
    auto* w = manager->FindOpenWindow<SettingsWindow>();
    ASSERT_NE(w, nullptr);
    Engine::GameObject& f = *Find(w->GetGameObject(), "Frame");
    EXPECT_EQ(Text(f, "NumberNotationCaption"), "Number notation");
    EXPECT_EQ(Text(f, "NumberNotationButton/Label"), "Letters");

    const struct {
        const char* Label;
        int Saved;
        const char* Coins;
    } steps[] = {{"Scientific", 1, "2.5e16"}, {"Engineering", 2, "25e15"}, {"Letters", 0, "25ac"}};
    // The row starts at Letters, saved as 0, so three clicks go through 1 and 2 and back to 0. The
    // last step therefore proves that the cycle wraps round.
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_TRUE(Button(f, "NumberNotationButton").Click());
        EXPECT_EQ(Text(f, "NumberNotationButton/Label"), steps[i].Label);
        EXPECT_EQ(numberNotation.CurrentValue(), steps[i].Saved);
        EXPECT_EQ(int(PriceFormatter::CurrentNotation()), steps[i].Saved);
        EXPECT_EQ(label(), steps[i].Coins) << "no frame, no change of the amount needed";
    }
}

TEST_F(SettingsTest, ASavedNotationAppliesAtStartAndAnUnknownOneReadsAsLetters) {
    using Services::PriceFormatter;
    terms.DefaultValue = true;
    numberNotation.DefaultValue = 2;
    BuildShell();
    Frames(1);
    EXPECT_EQ(PriceFormatter::CurrentNotation(), PriceFormatter::Notation::Engineering);
    // Engineering is in force at this point, so reading Letters afterwards shows that 7 was
    // actively turned into the fallback and not just ignored.
    numberNotation.SetCurrentValue(7);
    EXPECT_EQ(PriceFormatter::CurrentNotation(), PriceFormatter::Notation::Letters);
}

TEST_F(SettingsTest, TheTermsWindowOpensFiveFramesInAndHoldsTheClockUntilAccepted) {
    BuildShell();
    // The window must still be absent after each of the first five steps; the sixth, after the
    // loop, opens it.
    for (int frame = 1; frame <= 5; ++frame) {
        rt.Step(1.0 / 60);
        EXPECT_EQ(manager->FindOpenWindow<TermsOfUseWindow>(), nullptr) << frame;
    }
    rt.Step(1.0 / 60);
    auto* w = manager->FindOpenWindow<TermsOfUseWindow>();
    ASSERT_NE(w, nullptr);
    rt.Step(1.0 / 60);  // its first frame
    EXPECT_EQ(rt.GetTime().TimeScale, 0);
    // The clock is noted once the scale is 0, and four more frames must leave it exactly there.
    // Accepting then sets the scale back to 1, and a single frame is enough to move the clock on.
    const double stopped = rt.GetTime().GameTime;
    Frames(4);
    EXPECT_DOUBLE_EQ(rt.GetTime().GameTime, stopped);

    ASSERT_TRUE(Button(*Find(w->GetGameObject(), "Frame"), "AcceptButton").Click());
    EXPECT_TRUE(terms.CurrentValue());
    EXPECT_EQ(rt.GetTime().TimeScale, 1);
    EXPECT_EQ(manager->FindOpenWindow<TermsOfUseWindow>(), nullptr);
    Frames(1);
    EXPECT_GT(rt.GetTime().GameTime, stopped);
}

TEST_F(SettingsTest, AcceptedTermsNeverOpenTheWindow) {
    terms.DefaultValue = true;
    BuildShell();
    Frames(10);
    EXPECT_EQ(manager->FindOpenWindow<TermsOfUseWindow>(), nullptr);
    EXPECT_EQ(rt.GetTime().TimeScale, 1);
}

TEST_F(SettingsTest, ALinkOpensItsAddressAndOnlyWhereItIsDrawn) {
    Engine::GameObject& obj = rt.CreateObject("TopText", nullptr, &canvas->GetTransform());
    auto& text = obj.AddComponent<Engine::UI::Text>();
    auto& links = obj.AddComponent<UI::Windows::Settings::TermsAndPrivacyHyperlinkText>(&text);
    // Each region is a link name with its two opposite corners. The click at (50, 20) falls within
    // 10 to 100 by 10 to 30 and opens the terms; x = 150 lies in the second region; x = 110 lies
    // in the gap from 100 to 120. The point (20, 50) does hit the third region, but its name leads
    // to no address.
    text.LinkRegions = {{"terms", {10, 10}, {100, 30}}, {"privacy", {120, 10}, {220, 30}}, {"elsewhere", {0, 40}, {50, 60}}};
    Frames(1);
    links.OnPointerClick({50, 20});
    links.OnPointerClick({150, 20});
    links.OnPointerClick({110, 20});  // between the two
    links.OnPointerClick({20, 50});   // a link that is not ours
    EXPECT_EQ(opened, (std::vector<std::string>{Utils::Constants::TermsUrl(rt), Utils::Constants::PrivacyUrl(rt)}));

    // A press through the label's button carries its point; the console's click has none.
    auto* button = obj.GetComponent<Engine::UI::Button>();
    ASSERT_NE(button, nullptr);
    // (60, 15) lies in the terms region, so this click adds the third address. The later press
    // without a point must add nothing, which also shows that the earlier point is not used again.
    ASSERT_TRUE(button->Press(Engine::Vector2(60, 15)));
    button->Release();
    button->Click();
    EXPECT_EQ(opened.size(), 3u);
    ASSERT_TRUE(button->Press());
    button->Click();
    EXPECT_EQ(opened.size(), 3u);
}

TEST(InterfaceContent, RejectsBadAddressesAndLevels) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text has one fault, paired with a piece of the message that must point to it: the path
    // of the field, the bad key, the lowest level allowed, or the missing field.
    const Case cases[] = {
        {R"j({"termsUrl":"file:///etc/passwd","privacyUrl":"https://a.example","unlocks":{},"credits":""})j", "$.termsUrl"},
        {R"j({"termsUrl":"https://a.example","privacyUrl":"javascript:alert(1)","unlocks":{},"credits":""})j", "$.privacyUrl"},
        {R"j({"termsUrl":"https://a.example","privacyUrl":"https://a.example","unlocks":{"two":"x"},"credits":""})j", "two"},
        {R"j({"termsUrl":"https://a.example","privacyUrl":"https://a.example","unlocks":{"1":"x"},"credits":""})j", "from 2"},
        {R"j({"termsUrl":"https://a.example","privacyUrl":"https://a.example","unlocks":{"2":3},"credits":""})j", "$.unlocks"},
        {R"j({"termsUrl":"https://a.example","privacyUrl":"https://a.example","unlocks":{}})j", "credits"},
        {R"j([])j", "an object"},
    };
    for (const Case& c : cases) {
        Engine::AssetRegistry assets;
        try {
            Content::LoadInterface(Content::ContentFile::FromText("interface.json", c.text).Root(), assets);
            // Reached only if loading did not throw, which would mean that the faulty text was
            // accepted.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // The registry is new for each case, so this shows that rejected content leaves no unlock
        // texts behind, even when the fault lies in a later field such as the credits.
        EXPECT_EQ(assets.Find("UnlockStrings"), nullptr) << c.text;
    }
}

TEST(ButtonHold, PressAndReleaseFrameAHold) {
    Engine::Runtime rt;
    rt.Scenes().Register("S", [](Engine::Scene&) {});
    rt.Scenes().LoadScene("S");
    Engine::GameObject& canvasObj = rt.CreateObject("Canvas");
    canvasObj.AddComponent<Engine::UI::RectTransform>().FillParent();
    canvasObj.AddComponent<Engine::UI::Canvas>();
    Engine::GameObject& obj = rt.CreateObject("Hold", nullptr, &canvasObj.GetTransform());
    obj.AddComponent<Engine::UI::RectTransform>().FillParent();
    auto& button = obj.AddComponent<Engine::UI::Button>();
    std::vector<std::pair<std::string, double>> events;
    button.OnPress().Subscribe([&](const Engine::Rx::Unit&) { events.emplace_back("press", rt.GetTime().GameTime); });
    button.OnRelease().Subscribe([&](const Engine::Rx::Unit&) { events.emplace_back("release", rt.GetTime().GameTime); });
    button.OnClick().Subscribe([&](const Engine::Rx::Unit&) { events.emplace_back("click", rt.GetTime().GameTime); });
    rt.Step(0.1);

    // HoldPath leaves the waiting to the callback, which turns seconds into steps of 0.1. For 2
    // seconds, 2 * 10 + 0.5 gives 20.5 and is cut to 20 steps; the added half keeps a product just
    // below a whole number from losing a step.
    std::string error = Engine::UI::HoldPath(rt, "Canvas/Hold", 2, [&](double s) {
        for (int i = 0; i < int(s * 10 + 0.5); ++i) rt.Step(0.1);
    });
    EXPECT_EQ(error, "");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "press");
    EXPECT_EQ(events[1].first, "release");
    EXPECT_EQ(events[2].first, "click");
    EXPECT_NEAR(events[1].second - events[0].second, 2.0, 1e-9);

    // Hidden while held: the release still comes, the click does not.
    events.clear();
    // This callback hides the widget instead of letting time pass, so the hold ends on an inactive
    // object. Two events are left, the press and the release.
    EXPECT_EQ(Engine::UI::HoldPath(rt, "Canvas/Hold", 1, [&](double) { obj.SetActive(false); }), "");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "release");
    EXPECT_EQ(Engine::UI::HoldPath(rt, "Canvas/Nothing", 1, {}), "no widget at 'Canvas/Nothing'");
    EXPECT_FALSE(button.Release());  // nothing held
}

}  // namespace
