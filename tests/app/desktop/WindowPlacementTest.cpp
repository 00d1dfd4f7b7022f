#include "app/desktop/WindowPlacement.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using App::Desktop::WindowPlacement;
using App::Desktop::WindowRect;

namespace {
// The displays lie side by side, so together they cover x from 0 up to 3200.
const std::vector<WindowRect> TwoDisplays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
}

TEST(WindowPlacement, SizeComesFromTheRequestThenTheMemoryThenTheDefaultWithinLimits) {
    struct Case {
        std::optional<WindowRect> remembered;
        std::optional<std::pair<int, int>> requested;
        int width, height;
    } cases[] = {
        {std::nullopt, std::nullopt, WindowPlacement::DefaultWidth, WindowPlacement::DefaultHeight},
        {WindowRect{10, 10, 1000, 700}, std::nullopt, 1000, 700},
        {WindowRect{10, 10, 1000, 700}, std::make_pair(640, 360), 640, 360},
        {std::nullopt, std::make_pair(10, 10), WindowPlacement::MinWidth, WindowPlacement::MinHeight},
        {std::nullopt, std::make_pair(8000, 5000), 1920, 1080},       // no larger than the display
        {WindowRect{2000, 50, 4000, 4000}, std::nullopt, 1280, 1024},  // the display it is on
    };
    for (const Case& c : cases) {
        auto p = WindowPlacement::Choose(c.remembered, c.requested, TwoDisplays);
        EXPECT_EQ(p.Width, c.width);
        EXPECT_EQ(p.Height, c.height);
    }
    // Without any display the size is only held to the minimum.
    EXPECT_EQ(WindowPlacement::Choose(std::nullopt, std::make_pair(8000, 100), {}).Width, 8000);
}

TEST(WindowPlacement, ARememberedWindowIsMovedWhollyOntoTheDisplayItWasOnOrCentred) {
    auto at = [](int x, int y, const std::vector<WindowRect>& displays = TwoDisplays) {
        return WindowPlacement::Choose(WindowRect{x, y, 800, 600}, std::nullopt, displays).Position;
    };
    using P = std::pair<int, int>;
    EXPECT_EQ(at(100, 80), P(100, 80));
    EXPECT_EQ(at(2100, 40), P(2100, 40));      // on the second display
    EXPECT_EQ(at(-300, 10), P(0, 10));         // half off the left: pulled on
    EXPECT_EQ(at(100, -400), P(100, 0));       // above the top
    EXPECT_EQ(at(1500, 700), P(1120, 480));    // mostly on the first display, off its corner
    EXPECT_EQ(at(2900, 900), P(2400, 424));    // off the second display's corner
    EXPECT_FALSE(at(3400, 40));                // that monitor is gone
    EXPECT_FALSE(at(-2000, 100));
    // The screen shrank since: the same place on a smaller display, inside its usable area.
    EXPECT_EQ(at(1000, 500, {{0, 30, 1280, 690}}), P(480, 120));
    EXPECT_FALSE(WindowPlacement::Choose(std::nullopt, std::nullopt, TwoDisplays).Position);
}

TEST(WindowPlacement, IsRememberedInThePreferencesAndNonsenseIsForgotten) {
    Testing::TempDir dir;
    Engine::FileStore files(dir.Path());
    Engine::PreferenceStore prefs(files, "test.prefs");
    EXPECT_FALSE(WindowPlacement::Load(prefs));
    WindowPlacement::Store(prefs, {-20, 30, 1024, 768});
    // Store changes the preferences in memory, and Save writes them out for the second store to
    // read.
    ASSERT_TRUE(prefs.Save());

    Engine::PreferenceStore again(files, "test.prefs");
    again.Load();
    EXPECT_EQ(WindowPlacement::Load(again), (WindowRect{-20, 30, 1024, 768}));
    // One bad field, whether a zero width or text in place of a number, discards the whole
    // rectangle.
    again.SetInt("Window.Width", 0);
    EXPECT_FALSE(WindowPlacement::Load(again));
    again.SetString("Window.Width", "wide");
    EXPECT_FALSE(WindowPlacement::Load(again));
}
