/*
 * Checks the icons that fly to the coin and gem counters, in a headless game moved on by console
 * commands. The fixture starts the host, accepts the terms and finds a counter's flight component
 * and icon by name. One test gives money and samples the icon's scale while time advances; the
 * other publishes a sale and compares the icon's starting place with the sale's point projected by
 * the camera.
 */
#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameContent.h"
#include "game/gameplay/view/LogsSoldEvent.h"
#include "game/services/Currency.h"
#include "game/ui/CurrencyFlight.h"
#include "support/DevGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Coins and gems earned fly from where they were earned to their counter, which swells.
namespace {

struct CurrencyFlightTest : ::testing::Test {
    Testing::TempDir tmp;
    App::GameHost host;
    std::unique_ptr<App::AutomationConsole> console;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.Start(Testing::DevGameOptions(tmp.Path(), 3), error)) << error;
        console = std::make_unique<App::AutomationConsole>(host);
        Run("advance 0.5");
        Run(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
        Run("advance 0.5");
    }
    void TearDown() override { host.Quit(); }
    // ASSERT needs a void function, and its failure returns from Run alone, so the calling test
    // goes on.
    void Run(const std::string& line) {
        const std::string answer = console->Execute(line);
        ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << line << ": " << answer;
    }
    // Both counters carry a component of the same type, so the name of the game object tells them
    // apart.
    UI::CurrencyFlight& Flight(const char* counter) {
        UI::CurrencyFlight* flight = nullptr;
        for (auto* f : host.Runtime().Scenes().FindObjectsOfType<UI::CurrencyFlight>())
            if (f->GetGameObject().Name() == counter) flight = f;
        return *flight;
    }
    // The counter's first child has to be the icon that swells; another child put in front of it
    // would be measured instead.
    Engine::GameObject& Icon(const char* counter) {
        return Flight(counter).GetGameObject().GetTransform().Children().front()->GetGameObject();
    }
};

TEST_F(CurrencyFlightTest, EarnedCoinsAndGemsFlyToTheirCounterWhichSwellsOnceAndSettles) {
    for (const char* line : {"give coins 5000", "give gems 20"}) {
        const char* counter = std::string(line).find("coins") != std::string::npos ? "CoinsView" : "GemsView";
        Run(line);
        Run("advance 0.05");
        EXPECT_GE(Flight(counter).Flying(), 2) << line << ": more money, more icons";
        bool swelled = false;
        // Sixty steps of 0.02 cover 1.2 seconds. Hits are kept with |= because the swelling
        // passes, and a single look at the end would miss it.
        for (int i = 0; i < 60; ++i) {
            Run("advance 0.02");
            swelled |= Icon(counter).GetTransform().LocalScale().x > 1.05f;
        }
        EXPECT_TRUE(swelled) << counter << " did not swell when the icons landed";
        Run("advance 1");
        EXPECT_EQ(Flight(counter).Flying(), 0) << line;
        EXPECT_NEAR(Icon(counter).GetTransform().LocalScale().x, 1, 1e-3) << counter;
    }
    // Spending sends nothing.
    host.GameContent().Coins->AddMoneySafe(-100);
    Run("advance 0.05");
    EXPECT_EQ(Flight("CoinsView").Flying(), 0);
}

TEST_F(CurrencyFlightTest, ASaleSendsItsCoinsFromTheTruckOnTheScreen) {
    const Engine::Camera* camera = Engine::Camera::Main(host.Runtime());
    ASSERT_NE(camera, nullptr);
    // A point in the middle of the level, where a loading place could be.
    const Engine::Vector3 at(0, 1, 0);
    const Engine::Vector3 p = camera->WorldToScreenPoint(at);
    // The event gives the place and the amount before the coins are added. No time is advanced
    // afterwards, so the icon is still where it set out.
    host.Runtime().Bus().Publish(Gameplay::View::LogsSoldEvent{at, 3, host.GameContent().Coins});
    host.GameContent().Coins->AddMoneySafe(3);
    UI::CurrencyFlight& flight = Flight("CoinsView");
    ASSERT_EQ(flight.Flying(), 1);
    Engine::GameObject* flying = nullptr;
    for (auto* rect : host.Runtime().Scenes().FindObjectsOfType<Engine::UI::RectTransform>())
        if (rect->GetGameObject().Name() == "Flying" && rect->GetGameObject().IsActiveSelf()) flying = &rect->GetGameObject();
    ASSERT_NE(flying, nullptr);
    const Engine::UI::Rect r = Engine::UI::CanvasLayout::RectOf(*flying);
    // Canvas units are scaled by the screen height over 720 to compare with camera pixels: a
    // height of 1080 gives 1.5, and a height of 0 counts as 720 and gives 1.
    const float scale = float(host.Runtime().GetScreen().Height() > 0 ? host.Runtime().GetScreen().Height() : 720) / 720.0f;
    const Engine::Vector2 centre = (r.Min + r.Max) * 0.5f * scale;
    EXPECT_NEAR(centre.x, p.x, UI::CurrencyFlight::IconSize * scale);
    // The two heights are counted from opposite edges, so one is flipped: at 720 pixels, a p.y of
    // 500 is compared as 220. One icon size of difference is allowed.
    EXPECT_NEAR(centre.y, float(camera->PixelHeight()) - p.y, UI::CurrencyFlight::IconSize * scale);
}

}  // namespace
