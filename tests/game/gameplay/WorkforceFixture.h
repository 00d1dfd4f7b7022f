/*
 * Builds a small, predictable workforce that tests can hire into and level up. The members create
 * their assets in one runtime's registry, and the model is wired to them by address through
 * MakeModel. Only then does the constructor body fill the tables and enable the whole registry, so
 * the model is configured and enabled while the tables are still empty. Tests share the company,
 * tables and coins through the references kept here.
 */
#pragma once
#include "engine/Runtime.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

// A workforce wired to small tables: looks 1 (male) and 2 (female) for Common, one look for
// each other rarity, experience 10 x level and level-up prices 5 x level up to level 30, a crew
// limit of 2 and hire lists of 4.
struct WorkforceFixture : ::testing::Test {
    // Stays first: the members below are initialised from its registry, and it is destroyed after
    // them.
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();
    Gameplay::Model::CompanyModel& company = assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");
    Services::Currency& coins = assets.Create<Services::Currency>("Coins");
    Data::ExperienceData& experience = assets.Create<Data::ExperienceData>("ExperienceData");
    Data::LumberjackVisualsList& visuals = assets.Create<Data::LumberjackVisualsList>("LumberjackVisualsList");
    Services::CompanyAttributes::IntCompanyAttribute& crewSize =
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("CrewSize");
    Services::CompanyAttributes::IntCompanyAttribute& hireListSize =
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("HireListSize");
    // Stays below the other references, because MakeModel takes their addresses and members are
    // initialised in declaration order.
    Gameplay::Model::LumberjacksModel& model = MakeModel("Workforce");

    WorkforceFixture() {
        auto look = [&](const char* name, int id, bool male) {
            auto& l = assets.Create<Data::LumberjackVisualData>(name);
            l.Id = id;
            l.Male = male;
            return &l;
        };
        visuals.SetNames({"Arlo", "Finn", "Otis"}, {"Ada", "Fern"});
        visuals.SetVisuals({look("C1", 1, true), look("C2", 2, false)}, {look("U1", 11, false)}, {look("R1", 21, true)},
                           {look("E1", 31, false)}, {look("Starter", 0, true), look("Samurai", -11, true)});
        std::vector<int> xp;
        std::vector<double> prices;
        for (int level = 1; level <= 30; ++level) {
            // Entry 0 belongs to level 1, so the lists run from 10 and 5.0 up to 300 and 150.0 at
            // index 29.
            xp.push_back(10 * level);
            prices.push_back(5.0 * level);
        }
        experience.SetExperiencePerLevel(xp);
        experience.SetPricesOfLevelUp(prices);
        crewSize.SetEffects({2, 3});
        hireListSize.SetEffects({4});
        assets.EnableAll();
    }

    // A further call with another name gives a second model on the same company, tables and coins.
    // It enables the model itself, since the constructor's EnableAll has run by the time a test
    // body calls this.
    Gameplay::Model::LumberjacksModel& MakeModel(const std::string& name) {
        auto& m = assets.Create<Gameplay::Model::LumberjacksModel>(name);
        m.Configure(&company, &visuals, &experience, &hireListSize, &crewSize, &coins);
        m.Enable();
        return m;
    }

    // Fields not set here keep the defaults of LumberjackData; the result is not added to a model.
    static Gameplay::Model::LumberjackData Worker(const std::string& name, int level = 1) {
        Gameplay::Model::LumberjackData d;
        d.Name = name;
        d.Level = level;
        d.Rarity = Gameplay::Model::LumberjackRarity::Common;
        d.AssignedJobs = Gameplay::Systems::Jobs::JobType::All;
        return d;
    }
};

}  // namespace Testing
