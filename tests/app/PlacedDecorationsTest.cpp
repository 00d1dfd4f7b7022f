/*
 * Starts a real game in a temporary folder and checks that small components placed in its scenes
 * are at work: a rotor's angle changes as time passes, the storage counter has the camera's
 * rotation, and the open settings hold buttons with a sound. It is one continuous run, so each
 * step works on the game as the previous steps left it, and objects are looked up by type in the
 * loaded scenes.
 */
#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/ui/Billboard.h"
#include "game/ui/styles/ButtonWithSound.h"
#include "game/ui/styles/WindTurbineAnimation.h"
#include "support/DevGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The small self-running pieces are where a player meets them in a real game: the sawmill's
// turbine turns, the level's counters face the camera, switches and tabs that open nothing click.
namespace {

TEST(PlacedDecorations, TheTurbineTurnsTheStorageCounterFacesTheCameraAndSwitchesClick) {
    Testing::TempDir tmp;
    App::GameHost host;
    std::string error;
    ASSERT_TRUE(host.Start(Testing::DevGameOptions(tmp.Path(), 3), error)) << error;
    App::AutomationConsole console(host);
    auto run = [&console](const std::string& line) {
        const std::string answer = console.Execute(line);
        EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << line << ": " << answer;
    };
    run("advance 0.5");
    run(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);

    auto* turbine = host.Runtime().Scenes().FindObjectOfType<UI::Styles::WindTurbineAnimation>();
    ASSERT_NE(turbine, nullptr) << "no wind turbine in the first sub-level";
    // The rotor is expected exactly two levels below the turbine, as a child of one of its
    // children.
    Engine::GameObject* rotor = nullptr;
    for (Engine::Transform* head : turbine->GetTransform().Children())
        for (Engine::Transform* part : head->Children())
            if (part->GetGameObject().Name() == "Rotor") rotor = &part->GetGameObject();
    ASSERT_NE(rotor, nullptr);
    // The angle is read before time advances; the absolute difference accepts a turn in either
    // direction.
    const float before = rotor->GetTransform().LocalEulerAngles().z;
    run("advance 2");
    EXPECT_GT(std::abs(rotor->GetTransform().LocalEulerAngles().z - before), 10) << "the rotor stands still";

    const Engine::Camera* camera = Engine::Camera::Main(host.Runtime());
    ASSERT_NE(camera, nullptr);
    bool storageHud = false;
    for (auto* billboard : host.Runtime().Scenes().FindObjectsOfType<Gameplay::UI::Billboard>()) {
        if (billboard->GetGameObject().Name() != "StorageHud") continue;
        storageHud = true;
        const Engine::Quaternion q = billboard->GetTransform().Rotation(), c = camera->GetTransform().Rotation();
        // A quaternion and its negative describe the same rotation, so equal facings give a dot
        // product of 1 or -1, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, c)), 1, 1e-4) << "the storage's counter does not face the camera";
    }
    // Without this flag, a level with no storage counter would pass with nothing compared.
    EXPECT_TRUE(storageHud);

    run("click Canvas/TopBar/SettingsButton");
    run("advance 0.5");
    int clicking = 0;
    for (auto* b : host.Runtime().Scenes().FindObjectsOfType<UI::Styles::ButtonWithSound>())
        clicking += b->GetGameObject().Name().find("Button") != std::string::npos ? 1 : 0;
    EXPECT_GE(clicking, 4) << "the settings' switches make no sound of their own";
    host.Quit();
}

}  // namespace
