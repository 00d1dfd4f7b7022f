/*
 * Checks commands, which hand a value to whoever is subscribed when Execute runs, and the binding
 * that executes a command from a button click. Each test records what reaches a subscriber, then
 * disposes the subscription or the binding and checks that nothing more arrives.
 */
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/variables/commands/Command.h"
#include "game/variables/commands/CommandExtensions.h"
#include "game/variables/commands/IntCommand.h"
#include "game/variables/commands/Vector2Command.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Variables::Source::Commands;

TEST(Command, ExecutePushesToCurrentSubscribersOnly) {
    Engine::AssetRegistry assets;
    auto& cmd = assets.Create<IntCommand>("cmd");
    EXPECT_TRUE(cmd.Execute(1));  // nobody listens, nothing is kept
    std::vector<int> seen;
    auto sub = cmd.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_TRUE(cmd.Execute(2));
    // The same value again still reaches the subscriber: a command does not filter out repeats.
    EXPECT_TRUE(cmd.Execute(2));
    sub.Dispose();
    cmd.Execute(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));

    auto& move = assets.Create<Vector2Command>("move");
    Engine::Vector2 got{};
    // Declared after the variable the callback writes to, so the subscription ends before that
    // variable does.
    Engine::Rx::CompositeDisposable bag;
    move.Subscribe([&](const Engine::Vector2& v) { got = v; }).AddTo(bag);
    move.Execute({1.5f, -2.0f});
    EXPECT_EQ(got, Engine::Vector2(1.5f, -2.0f));
}

TEST(Command, BoundButtonExecutesOnUsableClicksUntilDisposed) {
    Engine::Runtime rt;
    auto& cmd = rt.Assets().Create<Command<>>("go");
    int executed = 0;
    Engine::Rx::CompositeDisposable bag;
    cmd.Subscribe([&](const Engine::Rx::Unit&) { ++executed; }).AddTo(bag);
    EXPECT_TRUE(cmd.Execute());
    EXPECT_EQ(executed, 1);

    // No scene is loaded in this test, so the button goes into the scene that is kept across
    // loads.
    auto& go = rt.CreateObject("button", &rt.Scenes().KeepAcrossLoadsScene());
    auto& button = go.AddComponent<Engine::UI::Button>();
    auto binding = CommandExtensions::BindToCommand(button, cmd);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(executed, 2);

    button.Interactable = false;
    EXPECT_FALSE(button.Click());
    button.Interactable = true;
    go.SetActive(false);
    EXPECT_FALSE(button.Click());
    go.SetActive(true);
    EXPECT_EQ(executed, 2);

    binding.Dispose();
    // Click reports whether the button was usable, not whether anything was bound to it.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(executed, 2);
}
