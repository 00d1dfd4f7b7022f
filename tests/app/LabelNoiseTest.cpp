#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/gameplay/model/Lumberjack.h"
#include "game/gameplay/view/VehicleHud.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/dropspaces/LogStorageHud.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/ChoppedTreeViewHud.h"
#include "game/gameplay/view/trees/TreeViewHud.h"
#include "support/DevGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

// A long game played headless while every text the player can see is read each step, in the
// interface and in the level: no number may carry more decimals than its label's format gives
// (float noise such as "7.599987/40").
namespace {

using Engine::Json;

// Tree and trunk health shows tenths; no label format of the game gives more than two decimals.
constexpr int HealthDecimals = 1;
constexpr int MostDecimals = 2;

// The longest run of digits after a decimal point in `text`, 3 for an exponent form (1.2E+07).
int Decimals(const std::string& text) {
    static const std::regex number(R"(\d\.(\d+)|\d[eE][+-]?\d)");
    int most = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched)
            most = std::max(most, int((*it)[1].length()));
        else
            most = std::max(most, MostDecimals + 1);
    }
    return most;
}

TEST(LabelDecimals, CountsTheLongestFractionAndExponents) {
    EXPECT_EQ(Decimals("7.599987/40"), 6);
    EXPECT_EQ(Decimals("Lv.12 40"), 0);  // the level's dot is no decimal point
    EXPECT_EQ(Decimals("+1.25 and 0.5s"), 2);
    EXPECT_EQ(Decimals("1.234568E+07"), 6);
    EXPECT_EQ(Decimals("1E+07"), 3);
}

struct LabelNoiseTest : ::testing::Test {
    Testing::TempDir tmp;
    App::GameHost host;
    std::unique_ptr<App::AutomationConsole> console;
    // Each offending text once, with where it was seen.
    std::map<std::string, std::string> noise;
    size_t read = 0;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.Start(Testing::DevGameOptions(tmp.Path(), 11), error)) << error;
        console = std::make_unique<App::AutomationConsole>(host);
        Do("advance 2");
        Do(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
        Do("advance 1");
    }
    void TearDown() override {
        if (console) host.Quit();
    }

    Json Do(const std::string& line) {
        Json answer = Json::parse(console->Execute(line));
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }

    void Check(const std::string& text, int allowed, const char* where) {
        ++read;
        if (!text.empty() && Decimals(text) > allowed) noise.emplace(text, where);
    }

    // Every text of the open scenes: interface labels, floating labels and the level's displays.
    void Scan() {
        using namespace Gameplay::View;
        auto visit = [this](const Engine::Scene& scene) {
            for (const auto& o : scene.Objects()) {
                const Engine::GameObject& obj = *o;
                if (obj.IsDestroyed() || !obj.IsActiveInHierarchy()) continue;
                if (auto* t = obj.GetComponent<Engine::UI::Text>()) Check(t->Value, MostDecimals, obj.Name().c_str());
                if (auto* h = obj.GetComponent<Trees::TreeViewHud>(); h && h->Shown)
                    Check(h->HealthText, HealthDecimals, "tree");
                if (auto* h = obj.GetComponent<Trees::ChoppedTreeViewHud>(); h && h->Shown)
                    Check(h->HealthText, HealthDecimals, "trunk");
                if (auto* h = obj.GetComponent<DropSpaces::LogStorageHud>()) Check(h->AmountText(), MostDecimals, "storage");
                if (auto* s = obj.GetComponent<DropSpaces::LogStorage>()) Check(s->ProgressText(), MostDecimals, "storage");
                if (auto* h = obj.GetComponent<VehicleHud>()) {
                    Check(h->AmountText(), MostDecimals, "truck");
                    Check(h->LoadingTimeText(), MostDecimals, "truck");
                }
                if (auto* h = obj.GetComponent<Lumberjacks::LumberjackHudUi>()) {
                    Check(h->LevelText, MostDecimals, "worker");
                    Check(h->CarryProgressTimer, MostDecimals, "worker");
                }
            }
        };
        Engine::SceneManager& scenes = host.Runtime().Scenes();
        for (Engine::Scene* scene : scenes.LoadedScenes()) visit(*scene);
        visit(scenes.KeepAcrossLoadsScene());
    }

    // A chop power as a player's spent points give it: a tenth more per level, so chops leave
    // fractions of health behind.
    void StrengthenCrew() {
        auto visit = [](const Engine::Scene& scene) {
            for (const auto& o : scene.Objects())
                if (auto* v = o->GetComponent<Gameplay::View::Lumberjacks::LumberjackView>(); v && v->Model())
                    if (v->Model()->ChopPowerLevel.Value() < 3) v->Model()->ChopPowerLevel.SetValue(3);
        };
        for (Engine::Scene* scene : host.Runtime().Scenes().LoadedScenes()) visit(*scene);
        visit(host.Runtime().Scenes().KeepAcrossLoadsScene());
    }

    // Presses what a watching player presses: the next sub-level, the company's level-up, the
    // review's close and the jobs waiting for a tap.
    void Step() {
        Json s = Do("state")["state"];
        auto has = [&s](const char* kind) {
            for (auto& w : s["windows"])
                if (w.value("kind", "") == kind) return true;
            return false;
        };
        Json ui = Do("ui")["widgets"];
        auto usable = [&ui](const std::string& path) {
            for (auto& w : ui)
                if (w["path"] == path) return w["shown"].get<bool>() && w["interactable"].get<bool>();
            return false;
        };
        const std::string levelUp = "Canvas/CompanyLevelUpWindow/Frame/";
        if (has("LevelCompletedWindow")) {
            Do("click Canvas/LevelCompletedWindow/NextButton");
        } else if (has("ReviewWindow")) {
            Do("click Canvas/ReviewWindow/CloseButton");
        } else if (has("CompanyLevelUpWindow")) {
            for (const char* b : {"ContinueButtonCenter", "ContinueButton"})
                if (usable(levelUp + b)) {
                    Do("click " + levelUp + b);
                    break;
                }
        } else if (s["windows"].empty() && s["companyPanel"].value("canLevelUp", false)) {
            Do("click Canvas/TopBar/CompanyPanel/LevelUpButton");
        } else {
            for (auto& w : ui) {
                const std::string path = w["path"];
                if (path.find("JobMarker") != std::string::npos && w["kind"] == "button" && w["shown"] &&
                    w["interactable"])
                    Do("click " + path);
            }
        }
    }
};

TEST_F(LabelNoiseTest, NoLabelOfALongGameShowsFloatNoise) {
    // Half an hour of play in small steps, so the displays are read in the middle of chops,
    // carries, sales and countdowns.
    for (int i = 0; i < 900; ++i) {
        StrengthenCrew();
        if (i % 4 == 0) Step();
        Do("advance 2");
        Scan();
    }
    EXPECT_GT(read, 10000u);
    std::string seen;
    for (const auto& [text, where] : noise) seen += "\n  " + std::string(where) + ": \"" + text + "\"";
    EXPECT_TRUE(noise.empty()) << noise.size() << " texts with float noise:" << seen;
}

}  // namespace
