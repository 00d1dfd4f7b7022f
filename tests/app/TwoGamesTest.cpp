/*
 * Steps two game hosts in turn on one thread, each on its own temporary folder, and checks that
 * window manager, camera, screen, link opener and coins stay apart. One host is then given a sum
 * the other could not have earned, and both quit. A second pair of hosts opens the same folders,
 * so the coins they show must come from what the first pair saved.
 */
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Camera.h"
#include "engine/ui/InterfaceTree.h"
#include "game/content/GameContent.h"
#include "game/services/Currency.h"
#include "game/ui/windows/WindowManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double Frame = 1.0 / 60;

// ASSERT_TRUE returns from the function it stands in, which is why this helper returns void and
// hands the host back through the reference.
void Start(App::GameHost& host, const std::filesystem::path& dir) {
    App::GameHost::Options options;
    options.DataDir = dir;
    options.ContentDir = Content::GameContent::DefaultDirectory();
    std::string error;
    ASSERT_TRUE(host.Start(options, error)) << error;
}

double Coins(const App::GameHost& host) { return host.GameContent().Coins->Amount.Value(); }

// Each game is its own runtime: nothing one does reaches the other, though their frames
// interleave in one thread, and each saves to its own folder.
TEST(TwoGames, RunSideBySideInOneProcessWithoutSharingState) {
    // The folders outlive the inner block because the second pair of hosts loads from them.
    Testing::TempDir dirA, dirB;
    double given = 0, coinsB = 0;
    {
        App::GameHost a, b;
        Start(a, dirA.Path());
        Start(b, dirB.Path());
        for (int i = 0; i < 120; ++i) {
            a.Advance(Frame);
            b.Advance(Frame);
        }
        ASSERT_EQ(Engine::UI::ClickPath(a.Runtime(), App::HeadlessRunner::AcceptTermsPath), "");
        ASSERT_EQ(Engine::UI::ClickPath(b.Runtime(), App::HeadlessRunner::AcceptTermsPath), "");

        // Each has its own window manager, camera and screen.
        auto* managerA = UI::Windows::WindowManager::Instance(a.Runtime());
        auto* managerB = UI::Windows::WindowManager::Instance(b.Runtime());
        ASSERT_NE(managerA, nullptr);
        ASSERT_NE(managerB, nullptr);
        EXPECT_NE(managerA, managerB);
        EXPECT_EQ(&managerA->GetRuntime(), &a.Runtime());
        ASSERT_NE(Engine::Camera::Main(a.Runtime()), nullptr);
        EXPECT_NE(Engine::Camera::Main(a.Runtime()), Engine::Camera::Main(b.Runtime()));
        // Resizing one screen and then reading the other would expose a screen shared by both.
        a.Runtime().GetScreen().SetSize(800, 600);
        EXPECT_EQ(b.Runtime().GetScreen().Width(), Engine::Screen::DefaultWidth);
        // And its own way out to the desktop.
        std::vector<std::string> openedA, openedB;
        // Recorders replace both openers, so no browser starts and a link sent to the wrong
        // runtime would land in the other list.
        a.Runtime().Service<Engine::UrlOpener>().Open = [&](const std::string& url) {
            openedA.push_back(url);
            return true;
        };
        b.Runtime().Service<Engine::UrlOpener>().Open = [&](const std::string& url) {
            openedB.push_back(url);
            return true;
        };
        EXPECT_TRUE(Engine::OpenUrl(a.Runtime(), "https://example.com/a"));
        EXPECT_EQ(openedA, std::vector<std::string>{"https://example.com/a"});
        EXPECT_TRUE(openedB.empty());

        const double coinsA = Coins(a);
        coinsB = Coins(b);
        given = coinsA + coinsB + 100000;  // more than either could earn meanwhile
        // With 10 and 20 coins, given is 100030: the first host must reach 100040, while the
        // second would hold at least 100050 if the gift leaked into it, which the strict
        // comparison rejects.
        a.GameContent().Coins->AddMoneySafe(given);
        for (int i = 0; i < 120; ++i) {
            a.Advance(Frame);
            b.Advance(Frame);
        }
        EXPECT_GE(Coins(a), coinsA + given);
        EXPECT_LT(Coins(b), coinsB + given);
        a.Quit();
        b.Quit();
    }
    // Each folder holds its own game.
    App::GameHost a, b;
    Start(a, dirA.Path());
    Start(b, dirB.Path());
    EXPECT_GE(Coins(a), given);
    EXPECT_LT(Coins(b), given);
    a.Quit();
    b.Quit();
}

}  // namespace
