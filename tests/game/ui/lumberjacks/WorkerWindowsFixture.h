/*
 * Sets up a small, fixed workforce for the worker window tests and gives them short helpers to add
 * workers, open the detail window, click and read text. Assets are created first, as members, and
 * the constructor then fills them, connects the model to them and makes the window manager.
 * Helpers address widgets by a path of names below the window's panel. Tests change the public
 * assets directly and let frames pass for the windows to follow.
 */
#pragma once
#include "engine/reactive/MessageBus.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/data/AttributeData.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailWindow.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/tabbar/OpenShopWindowEvent.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/ui/windows/WindowsFixture.h"

#include "support/ObjectPath.h"

#include <string>

namespace Testing {

// The window fixture plus a workforce under the content's asset names, so the game's window
// templates find it: experience 100 per level with level-ups at 10 coins, crew limit 2, four
// attributes costing 1, 2, 3 points (effects 1 + 0.25 per level), stat reset for 5 gems.
struct WorkerWindowsFixture : WindowsFixture {
    using DetailWindow = UI::Windows::Lumberjacks::Detail::LumberjackDetailWindow;

    // The string is the key by which the game code finds an asset, so it must match the name used
    // there. The references are set in order of declaration, and the base class has built the
    // asset store by then.
    Gameplay::Model::CompanyModel& company = assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");
    Data::ExperienceData& experience = assets.Create<Data::ExperienceData>("ExperienceData");
    Data::LumberjackVisualsList& looks = assets.Create<Data::LumberjackVisualsList>("LumberjackVisualsList");
    Data::LumberjackVisualData& look = assets.Create<Data::LumberjackVisualData>("Look");
    Services::CompanyAttributes::IntCompanyAttribute& crewSize =
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("CrewSize");
    Services::CompanyAttributes::IntCompanyAttribute& hireListSize =
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("HireListSize");
    // Attribute() runs while members are still being set up. It may do so because it touches only
    // the asset store of the base class.
    Data::AttributeData& chopPower = Attribute("ChopPowerAttribute");
    Data::AttributeData& chopSpeed = Attribute("ChopSpeedAttribute");
    Data::AttributeData& walkSpeed = Attribute("WalkSpeedAttribute");
    Data::AttributeData& carrySpeed = Attribute("CarrySpeedAttribute");
    Korvel::Variables::BoolVariable& anyHired = assets.Create<Korvel::Variables::BoolVariable>("AnyLumberjackHired");
    Korvel::Variables::IntVariable& sorting = assets.Create<Korvel::Variables::IntVariable>("SelectedSorting");
    UI::Styles::JobIconsList& jobIcons = assets.Create<UI::Styles::JobIconsList>("JobIconsList");
    UI::Styles::RarityStyles& rarity = assets.Create<UI::Styles::RarityStyles>("RarityStyles");
    Game::Scripts::Services::Analytics::AnalyticsEvent& hiredEvent =
        assets.Create<Game::Scripts::Services::Analytics::AnalyticsEvent>("LumberjackHiredAnalyticsEvent");
    Gameplay::Model::LumberjacksModel& model = assets.Create<Gameplay::Model::LumberjacksModel>("LumberjacksModel");
    // Count the two bus events that tests look for. Each test gets a new fixture, so both start at
    // 0.
    int closeAllTabs = 0, openShop = 0;

    WorkerWindowsFixture() {
        // Has to equal the VisualsId that Worker() sets, so that a worker's look can be found in
        // the list.
        look.Id = 1;
        looks.SetNames({"Arlo"}, {"Ada"});
        looks.SetVisuals({&look}, {&look}, {&look}, {&look}, {});
        // Round brackets matter: they make 30 entries of 100, while braces would make a list of
        // the two numbers 30 and 100.
        std::vector<int> xp(30, 100);
        std::vector<double> prices(30, 10.0);
        experience.SetExperiencePerLevel(xp);
        experience.SetPricesOfLevelUp(prices);
        crewSize.SetEffects({2});
        hireListSize.SetEffects({3});
        jobIcons.SetIcon(Gameplay::Systems::Jobs::JobType::Chop, "icon_chop");
        jobIcons.SetIcon(Gameplay::Systems::Jobs::JobType::Carry, "icon_carry");
        company.Configure({}, {}, {}, {}, 5, nullptr);
        // The model keeps working with these assets, so a test can change a limit later, for
        // example with crewSize.SetEffects({5}).
        model.Configure(&company, &looks, &experience, &hireListSize, &crewSize, &coins);
        hiredEvent.Configure("LumberjackHired", nullptr);
        MakeManager();
        // Cleared after the setup steps above, so a test begins with an empty crew and reserve and
        // can rely on exact sizes.
        model.ActiveLumberjacks.clear();
        model.InactiveLumberjacks.clear();
        rt.Bus().Receive<UI::TabBar::CloseAllTabsEvent>().Subscribe([this](const auto&) { ++closeAllTabs; });
        rt.Bus().Receive<UI::TabBar::OpenShopWindowEvent>().Subscribe([this](const auto&) { ++openShop; });
    }

    Data::AttributeData& Attribute(const char* name) {
        auto& a = assets.Create<Data::AttributeData>(name);
        a.EffectBase = 1;
        a.EffectPerLevel = 0.25f;
        // Three prices mean three levels. At the top the effect is 1 + 3 * 0.25 = 1.75, and
        // getting there costs 6 points.
        a.SetAttributePointPrices({1, 2, 3});
        return a;
    }

    // A plain level 1 worker by default, common and with all jobs. The price of 20 is what the
    // hiring tests subtract from the coins.
    static Gameplay::Model::LumberjackData Worker(const std::string& name, int level = 1) {
        Gameplay::Model::LumberjackData d;
        d.Name = name;
        d.Level = level;
        d.Rarity = Gameplay::Model::LumberjackRarity::Common;
        d.AssignedJobs = Gameplay::Systems::Jobs::JobType::All;
        d.VisualsId = 1;
        d.Price = 20;
        return d;
    }
    // Adds to the crew even when it is full, which lets tests build crews larger than the limit.
    Gameplay::Model::LumberjackPtr Crew(const std::string& name, int level = 1) { return model.AddActiveLumberjack(Worker(name, level)); }
    Gameplay::Model::LumberjackPtr Reserve(const std::string& name) { return model.AddInactiveLumberjack(Worker(name)); }
    // Puts the worker straight into the hire list. The caller shares the object with the list, so
    // a price changed afterwards counts for the hire.
    Gameplay::Model::LumberjackPtr Candidate(const std::string& name) {
        auto w = std::make_shared<Gameplay::Model::Lumberjack>(Worker(name));
        model.HireableLumberjacks.push_back(w);
        return w;
    }

    // If the window is already open, the same instance comes back and Init switches it to the new
    // worker and type. The frame lets the widgets take on that state before the test reads them.
    DetailWindow& Open(const Gameplay::Model::LumberjackPtr& w, DetailWindow::Type type) {
        DetailWindow* window = manager->OpenWindow<DetailWindow>();
        EXPECT_NE(window, nullptr);
        window->Init(w, type);
        Frames(1);
        return *window;
    }

    // A descendant by a "/" path of names below the window's panel.
    static Engine::GameObject* Find(Engine::Component& window, const std::string& path) {
        // Paths start below the "Panel" child, so callers leave that name out.
        return Testing::FindByPath(ChildNamed(window, "Panel"), path);
    }
    static Engine::UI::Button& Button(Engine::Component& window, const std::string& path) {
        Engine::GameObject* obj = Find(window, path);
        EXPECT_NE(obj, nullptr) << path;
        return *obj->GetComponent<Engine::UI::Button>();
    }
    static bool Shown(Engine::Component& window, const std::string& path) {
        Engine::GameObject* obj = Find(window, path);
        // A path that finds nothing counts as not shown. A widget that is itself active but sits
        // under a hidden parent, such as a closed tab, also counts as not shown.
        return obj && obj->IsActiveInHierarchy();
    }
    static std::string Text(Engine::Component& window, const std::string& path) {
        Engine::GameObject* obj = Find(window, path);
        auto* t = obj ? obj->GetComponent<Engine::UI::Text>() : nullptr;
        // A missing object or text gives a marker instead of an empty string, so it cannot pass
        // for a label that is really empty.
        return t ? t->Value : "<missing>";
    }
    void Click(Engine::Component& window, const std::string& path) {
        Engine::UI::Button& b = Button(window, path);
        // Press must be accepted, so clicking a disabled button fails the test. There is no
        // Release, and the closing frame adds a quarter second that timing tests have to count.
        EXPECT_TRUE(b.Press()) << path;
        b.Click();
        Frames(1);
    }
};

}  // namespace Testing
