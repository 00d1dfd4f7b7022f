/*
 * Gives window tests a runtime with the currencies, variables and sounds they need as assets, one
 * loaded scene and a bare canvas. A test may adjust the assets first, then calls MakeManager,
 * which enables them and puts a window manager over the canvas; `manager` is null until then.
 * Frames moves time on, and the remaining helpers read back what happened: sounds through the
 * captured log, buttons and texts through a window's direct children.
 */
#pragma once
#include "engine/Runtime.h"
#include "game/content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/Currency.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/ui/windows/WindowRegistry.h"
#include "game/ui/windows/WindowsList.h"
#include "game/variables/BoolVariable.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

// An interface scene with a canvas, the window manager and the game's window templates.
// The sounds have no audio manager, so each play logs an error naming the sound: the test
// counts plays through the log.
struct WindowsFixture : ::testing::Test {
    // Seconds per step. A quarter is exact in binary, so Frames(4) passes exactly one second with
    // no rounding error.
    static constexpr double Frame = 0.25;

    // Stays the first member: the references below are bound from it, and members are initialised
    // in the order they are declared.
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();
    Services::Currency& coins = assets.Create<Services::Currency>("Coins");
    Services::Currency& gems = assets.Create<Services::Currency>("Gems");
    Korvel::Variables::BoolVariable& bonusOffers = assets.Create<Korvel::Variables::BoolVariable>("BonusOffersEnabled");
    Korvel::Variables::BoolVariable& rated = assets.Create<Korvel::Variables::BoolVariable>("PlayerRatedTheApp");
    Gameplay::Model::LevelModel& levelModel = assets.Create<Gameplay::Model::LevelModel>("LevelModel");
    Audio::Sound& openSound = assets.Create<Audio::Sound>("SoundWindowOpen");
    Audio::Sound& closeSound = assets.Create<Audio::Sound>("SoundButtonClick");
    Engine::ScopedLogCapture log;
    Engine::GameObject* canvas = nullptr;
    UI::Windows::WindowManager* manager = nullptr;

    WindowsFixture() {
        coins.Configure("coins", 0);
        coins.InTextActiveToken = "<c>";
        coins.TextColor = *Engine::Color::FromHex("#FFD34D");
        gems.Configure("gems", 0);
        gems.InTextActiveToken = "<g>";
        gems.TextColor = *Engine::Color::FromHex("#5ED1F2");
        bonusOffers.DefaultValue = true;
        // The builder is empty, so loading the scene adds no objects of its own; the canvas is
        // made by hand after the load.
        rt.Scenes().Register("SharedUI", [](Engine::Scene&) {});
        rt.Scenes().LoadScene("SharedUI");
        canvas = &rt.CreateObject("Canvas");
    }

    // The manager over `list`, or over the game's templates.
    UI::Windows::WindowManager& MakeManager(const UI::Windows::WindowsList* list = nullptr) {
        // The constructor leaves the assets disabled, so defaults set by a test before this call
        // are in place when they are enabled. This happens for a caller's own list too.
        assets.EnableAll();
        if (!list) list = &UI::Windows::CreateWindowsList(assets, Content::GameContent::FromAssets(assets));
        manager =
            &rt.CreateObject("WindowManager").AddComponent<UI::Windows::WindowManager>(&canvas->GetTransform(), list);
        return *manager;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(Frame);
    }
    // Counts over the whole captured log, so a test interested in one action compares the totals
    // before and after it.
    int Plays(const Audio::Sound& sound) const {
        int n = 0;
        // The opening quote is part of the mark, so a sound whose name merely ends with this one's
        // is not counted.
        std::string mark = "\"" + sound.Name() + "\" has no audio manager";
        for (const auto& e : log.Sink.Entries()) n += e.Message.find(mark) != std::string::npos ? 1 : 0;
        return n;
    }
    // A child of `window` by name (direct children only).
    static Engine::GameObject* ChildNamed(Engine::Component& window, const std::string& name) {
        // With two children of one name, the first in child order is returned.
        for (Engine::Transform* t : window.GetTransform().Children())
            if (t->GetGameObject().Name() == name) return &t->GetGameObject();
        return nullptr;
    }
    static Engine::UI::Button* ButtonNamed(Engine::Component& window, const std::string& name) {
        Engine::GameObject* obj = ChildNamed(window, name);
        // Null means either no such child or a child without a Button.
        return obj ? obj->GetComponent<Engine::UI::Button>() : nullptr;
    }
    static std::string TextOf(Engine::Component& window, const std::string& name) {
        Engine::GameObject* obj = ChildNamed(window, name);
        auto* text = obj ? obj->GetComponent<Engine::UI::Text>() : nullptr;
        // The marker keeps an absent text apart from one that is present but empty.
        return text ? text->Value : "<missing>";
    }
};

}  // namespace Testing
