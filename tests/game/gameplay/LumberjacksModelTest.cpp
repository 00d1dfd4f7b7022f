/*
 * Exercises the workforce model: moving workers between crew, reserve and hire list, generating
 * candidates, saving and loading, repairing saves and flagging level-ups. The fixture supplies the
 * model and the company, coins, crew size and experience objects it reads, which tests change to
 * shift limits and ranges. Recorder listens to the model's notifications so that their order can
 * be compared. Save tests pass text through GetStringValue and SetStringValue, often into a second
 * model from MakeModel, and compare the result with the text or the lists.
 */
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/gameplay/WorkforceFixture.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using Engine::LogLevel;
using Gameplay::Model::LumberjackData;
using Gameplay::Model::LumberjackPtr;
using Gameplay::Model::LumberjackRarity;
using Gameplay::Model::LumberjacksModel;
using Gameplay::Systems::Jobs::JobType;

namespace {

// Records every notification of a model as "active", "inactive", "hireable",
// "activated:<name>", "deactivated:<name>".
struct Recorder {
    // The handlers hold a pointer to this object and append here, so a Recorder must not be copied
    // or moved while the model can still notify it.
    std::vector<std::string> Events;
    Engine::Rx::CompositeDisposable Bag;

    explicit Recorder(const LumberjacksModel& m) {
        auto add = [this](const char* what) { return [this, what](const Engine::Rx::Unit&) { Events.push_back(what); }; };
        Bag.Add(m.OnActiveLumberjacksChanged().Subscribe(add("active")));
        Bag.Add(m.OnInactiveLumberjacksChanged().Subscribe(add("inactive")));
        Bag.Add(m.OnHireableLumberjacksChanged().Subscribe(add("hireable")));
        Bag.Add(m.OnLumberjackActivated().Subscribe(
            [this](const LumberjackPtr& w) { Events.push_back("activated:" + w->Name.Value()); }));
        Bag.Add(m.OnLumberjackDeactivated().Subscribe(
            [this](const LumberjackPtr& w) { Events.push_back("deactivated:" + w->Name.Value()); }));
    }
    // Hands over the events and leaves the list empty, so each check sees only what happened since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(Events, {}); }
};

using Strings = std::vector<std::string>;

std::vector<int> Ids(const Gameplay::Model::LumberjackList& list) {
    std::vector<int> ids;
    for (auto& w : list) ids.push_back(w->Id());
    return ids;
}

struct WorkforceModel : Testing::WorkforceFixture {};

}  // namespace

TEST_F(WorkforceModel, EveryMoveChangesItsListsAndAnnouncesInOrder) {
    Recorder rec(model);
    LumberjackPtr bob = model.AddActiveLumberjack(Worker("Bob"));
    EXPECT_EQ(rec.Take(), Strings({"active"}));  // no "activated": the level scene spawns the crew itself
    LumberjackPtr ann = model.AddInactiveLumberjack(Worker("Ann"));
    EXPECT_EQ(rec.Take(), Strings({"inactive"}));
    EXPECT_EQ(bob->Id(), 1);
    EXPECT_EQ(ann->Id(), 2);

    // The handle passed in is an element of the list being changed.
    model.ActivateLumberjack(model.InactiveLumberjacks[0]);
    // The list element itself was passed in, and its slot is gone after the move. The event still
    // names Ann, so the model has to keep hold of the worker while it changes the lists. The
    // worker's own event comes before those of the lists.
    EXPECT_EQ(rec.Take(), Strings({"activated:Ann", "active", "inactive"}));
    EXPECT_EQ(Ids(model.ActiveLumberjacks), std::vector<int>({1, 2}));
    EXPECT_TRUE(model.InactiveLumberjacks.empty());

    model.DeactivateLumberjack(model.ActiveLumberjacks[0]);
    EXPECT_EQ(rec.Take(), Strings({"deactivated:Bob", "active", "inactive"}));
    EXPECT_EQ(Ids(model.InactiveLumberjacks), std::vector<int>({1}));

    // The caller doesn't say where the worker is: the model looks in both lists, and only a worker
    // taken from the crew is announced as deactivated.
    model.FireLumberjack(ann);  // from the crew: its agent must leave the scene
    EXPECT_EQ(rec.Take(), Strings({"deactivated:Ann", "active"}));
    model.FireLumberjack(bob);  // from the reserve
    EXPECT_EQ(rec.Take(), Strings({"inactive"}));
    EXPECT_TRUE(model.ActiveLumberjacks.empty());
    EXPECT_TRUE(model.InactiveLumberjacks.empty());

    model.ReloadHireableLumberjacks();
    EXPECT_EQ(rec.Take(), Strings({"hireable"}));
    ASSERT_EQ(model.HireableLumberjacks.size(), 4u);
    // Both handles are taken before the first purchase, because buying removes an entry and shifts
    // the ones behind it.
    LumberjackPtr first = model.HireableLumberjacks[0], second = model.HireableLumberjacks[1];
    // Candidates carry id 0 and get a real one only when bought.
    EXPECT_EQ(first->Id(), 0);
    model.PurchaseLumberjackToActive(model.HireableLumberjacks[0]);
    EXPECT_EQ(rec.Take(), Strings({"activated:" + first->Name.Value(), "active", "hireable"}));
    model.PurchaseLumberjackToInactive(second);
    EXPECT_EQ(rec.Take(), Strings({"inactive", "hireable"}));  // never "activated"
    // Bob and Ann had ids 1 and 2. Both have been fired, yet their ids are not handed out again.
    EXPECT_EQ(first->Id(), 3);
    EXPECT_EQ(second->Id(), 4);
    EXPECT_EQ(model.HireableLumberjacks.size(), 2u);
}

// The fixture starts with a crew limit of 2, so A and B fill the crew and C has to wait in the
// reserve.
TEST_F(WorkforceModel, ActivationPastTheCrewLimitIsRefusedAndTheLimitIsReadAfresh) {
    model.AddActiveLumberjack(Worker("A"));
    model.AddActiveLumberjack(Worker("B"));
    LumberjackPtr c = model.AddInactiveLumberjack(Worker("C"));
    Recorder rec(model);
    {
        Engine::ScopedLogCapture log;
        model.ActivateLumberjack(c);
        EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "Trying to activate more workers than max amount"));
    }
    // A refused activation must leave no trace: no event, and both lists keep their sizes.
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_EQ(model.ActiveLumberjacks.size(), 2u);
    EXPECT_EQ(model.InactiveLumberjacks.size(), 1u);

    crewSize.Level.SetValue(2);  // the upgrade raises the limit to 3
    model.ActivateLumberjack(c);
    EXPECT_EQ(model.ActiveLumberjacks.size(), 3u);
}

// Level ranges by company level and rarity, and the price, point and attribute rules.
TEST_F(WorkforceModel, CandidatesFollowTheRarityRules) {
    // Both ends are inclusive here, unlike the integer ranges in the replay test below.
    struct Range {
        int Min, Max;
    };
    // Legendary has no entry on purpose: drawing one would stop the test at the count check in the
    // loop.
    const std::map<int, std::map<LumberjackRarity, Range>> expected = {
        {1,
         {{LumberjackRarity::Common, {1, 1}},
          {LumberjackRarity::Uncommon, {1, 1}},
          {LumberjackRarity::Rare, {1, 4}},
          {LumberjackRarity::Epic, {1, 6}}}},
        {12,
         {{LumberjackRarity::Common, {2, 12}},
          {LumberjackRarity::Uncommon, {7, 12}},
          {LumberjackRarity::Rare, {9, 15}},
          {LumberjackRarity::Epic, {12, 17}}}},
    };
    const std::map<LumberjackRarity, float> priceFactor = {{LumberjackRarity::Common, 0.25f},
                                                           {LumberjackRarity::Uncommon, 0.33f},
                                                           {LumberjackRarity::Rare, 0.5f},
                                                           {LumberjackRarity::Epic, 1.0f}};
    const std::map<LumberjackRarity, std::vector<int>> looks = {{LumberjackRarity::Common, {1, 2}},
                                                                {LumberjackRarity::Uncommon, {11}},
                                                                {LumberjackRarity::Rare, {21}},
                                                                {LumberjackRarity::Epic, {31}}};
    for (const auto& [companyLevel, ranges] : expected) {
        company.Level.SetValue(companyLevel);
        std::map<LumberjackRarity, Range> seen;
        // The lowest and highest level seen must equal the table exactly, so there must be enough
        // draws for both ends to turn up. The widest range, Common at company level 12, has eleven
        // levels.
        for (int i = 0; i < 3000; ++i) {
            LumberjackPtr w = model.GenerateLumberjack();
            const LumberjackData& d = w->GetData();
            ASSERT_EQ(ranges.count(d.Rarity), 1u) << "rarity " << int(d.Rarity);
            // The first worker of a rarity sets both ends. Starting from zeros instead would leave
            // the minimum stuck at 0.
            auto [it, fresh] = seen.try_emplace(d.Rarity, Range{d.Level, d.Level});
            it->second.Min = std::min(it->second.Min, d.Level);
            it->second.Max = std::max(it->second.Max, d.Level);

            const int a = d.Level;
            // The base price grows with the square of the level. An Epic worker of level 12 has
            // 1.0 * (5 * 12 * 11 + 40) = 700, so its price lies between 560 and 840.
            const float g = priceFactor.at(d.Rarity) * float(5 * a * (a - 1) + 40);
            // One coin of slack on either side absorbs differences in rounding.
            EXPECT_GE(d.Price, std::round(0.8f * g) - 1);
            EXPECT_LE(d.Price, std::round(1.2f * g) + 1);
            // The price is stored as a float but must be a whole number.
            EXPECT_EQ(d.Price, std::round(d.Price));
            // A candidate starts with less than half the experience its level needs: at level 1
            // the bound is 5, so 0 to 4 are allowed.
            EXPECT_LT(d.Experience, std::max(1, 10 * a / 2));
            EXPECT_EQ(d.Id, 0);
            EXPECT_EQ(d.AssignedJobs, JobType::All);
            EXPECT_TRUE(d.Fireable && d.Selectable && !d.Premium);
            const auto& ids = looks.at(d.Rarity);
            EXPECT_NE(std::find(ids.begin(), ids.end(), d.VisualsId), ids.end());
            // Look 1 and 21 are male, the rest female.
            const bool male = d.VisualsId == 1 || d.VisualsId == 21;
            const Strings names = male ? Strings{"Arlo", "Finn", "Otis"} : Strings{"Ada", "Fern"};
            EXPECT_NE(std::find(names.begin(), names.end(), d.Name), names.end()) << d.Name;
            if (d.Rarity == LumberjackRarity::Common && a == 1) {
                // m = 0.375 rounds to 0; p is 0 or 1, plus (3 + 3) / 2.
                EXPECT_EQ(d.ChopPowerLevel + d.ChopSpeedLevel + d.MoveSpeedNormalLevel + d.MoveSpeedCarryLevel, 0);
                EXPECT_TRUE(d.UnassignedAttributePoints == 3 || d.UnassignedAttributePoints == 4);
                // The base price at level 1 is 0.25 * 40 = 10, and 0.8 and 1.2 times that are 8
                // and 12.
                EXPECT_TRUE(d.Price >= 8 && d.Price <= 12);
            }
            EXPECT_GE(d.UnassignedAttributePoints, 0);
        }
        // Goes through the expected rarities rather than the seen ones, so a rarity that never
        // came up fails too.
        for (const auto& [rarity, range] : ranges) {
            ASSERT_EQ(seen.count(rarity), 1u) << "level " << companyLevel << " rarity " << int(rarity);
            EXPECT_EQ(seen[rarity].Min, range.Min) << "level " << companyLevel << " rarity " << int(rarity);
            EXPECT_EQ(seen[rarity].Max, range.Max) << "level " << companyLevel << " rarity " << int(rarity);
        }
    }
}

// Replays the draws on a second generator seeded alike: the order of the draws is what lets
// a seed reproduce a hire list.
TEST_F(WorkforceModel, GenerationDrawsInItsFixedOrderSoASeedRepeatsAHireList) {
    company.Level.SetValue(5);
    rt.GetRandom().Seed(1234);
    // A separate generator with the same seed. It must make the same calls in the same order as
    // the model: one draw too many or too few puts all later workers out of step.
    Engine::Random ref(1234);
    // Halves go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2 and 2.5 becomes 2. Rounding
    // halves up would differ from the model now and then.
    auto round = [](float v) { return int(Engine::RoundHalfEven(v)); };
    for (int i = 0; i < 50; ++i) {
        const LumberjackData d = model.GenerateLumberjack()->GetData();
        const float v = ref.Value();
        // One draw decides the rarity: 40 percent Common and 20 percent for each of the other
        // three. A value of exactly 0.4 is already Uncommon.
        const int r = v < 0.4f ? 1 : v < 0.6f ? 2 : v < 0.8f ? 3 : 4;
        ASSERT_EQ(int(d.Rarity), r);
        // For a rarity with a single look the result can only be 0, but the call stays so that
        // both generators take the same steps.
        const int lookIndex = ref.Range(0, r == 1 ? 2 : 1);
        // Level ranges at company level 5, with the upper end exclusive: {1, 6} gives levels 1 to
        // 5 and {5, 11} gives 5 to 10.
        const int ranges[4][2] = {{1, 6}, {1, 6}, {2, 9}, {5, 11}};
        // Factors per rarity, indexed by rarity minus one: c scales the price, dd the free
        // attribute points and e the attribute levels.
        const float c[4] = {0.25f, 0.33f, 0.5f, 1.0f}, dd[4] = {0.5f, 0.75f, 1.0f, 1.5f}, e[4] = {0.25f, 0.5f, 0.75f, 2.0f};
        const int a = ref.Range(ranges[r - 1][0], ranges[r - 1][1]);
        const int lookId = r == 1 ? 1 + lookIndex : r == 2 ? 11 : r == 3 ? 21 : 31;
        const bool male = lookId == 1 || lookId == 21;
        // The number of names depends on whether the look is male, so the look has to be settled
        // before this draw.
        const int nameIndex = ref.Range(0, male ? 3 : 2);
        // The same base price as in the test above, with the terms multiplied out. A Common worker
        // of level 3 gives 0.25 * 0.5 * 60 + 10 = 17.5, which equals 0.25 * 70.
        const float g = c[r - 1] * 0.5f * float((10 * a - 10) * a) + c[r - 1] * 40;
        const int price = round(ref.Range(0.8f * g, 1.2f * g));
        // The points lie between half and one and a half times level times factor: a Common worker
        // of level 4 has 4 * 0.5 = 2, so 1 to 3.
        const int p = round(ref.Range(0.5f * (a * dd[r - 1]), 1.5f * (a * dd[r - 1])));
        const int xp = ref.Range(0, 10 * a / 2);
        // Upper limit for each attribute draw. An Epic worker of level 5 gives 7 * 2.0 * 0.5 = 7,
        // a Common one of level 1 only 0.375, which rounds to 0.
        const float m = (a + 2) * e[r - 1] * 0.5f;
        int attrs[4];
        // One draw per attribute, in the order chop power, chop speed, normal move speed, carrying
        // move speed.
        for (int& x : attrs) x = round(ref.Range(0.0f, m));
        const int s = attrs[0] + attrs[1] + attrs[2] + attrs[3];
        // Integer division makes this rise every five levels: levels 1 to 5 give 3 and level 6
        // gives 4.
        const int gained = (a + 4) / 5 + 2;

        EXPECT_EQ(d.VisualsId, lookId);
        EXPECT_EQ(d.Level, a);
        EXPECT_EQ(d.Name, (male ? Strings{"Arlo", "Finn", "Otis"} : Strings{"Ada", "Fern"})[size_t(nameIndex)]);
        EXPECT_EQ(d.Price, float(price));
        EXPECT_EQ(d.Experience, xp);
        EXPECT_EQ(d.ChopPowerLevel, attrs[0]);
        EXPECT_EQ(d.ChopSpeedLevel, attrs[1]);
        EXPECT_EQ(d.MoveSpeedNormalLevel, attrs[2]);
        EXPECT_EQ(d.MoveSpeedCarryLevel, attrs[3]);
        // Each attribute level already given costs three points, and the rest never goes below
        // zero. With p = 2 and gained = 3, one attribute level leaves 2 + 3 - 3 = 2, while two
        // would leave -1 and so give 0.
        EXPECT_EQ(d.UnassignedAttributePoints, std::max(0, p + (gained + 3) / 2 - 3 * s));
    }

    // Whole hire lists repeat too.
    auto hireList = [&] {
        rt.GetRandom().Seed(99);
        model.ReloadHireableLumberjacks();
        // The refresh stamps the current time, which goes into the saved text. Clearing it keeps
        // the clock from making two equal hire lists look different.
        model.LastShopUpdateTimestamp.SetValue(0);
        return model.GetStringValue();
    };
    EXPECT_EQ(hireList(), hireList());
}

TEST_F(WorkforceModel, ANewGameGetsItsFirstWorkerAndTheFirstRefreshFillsTheHireList) {
    ASSERT_TRUE(model.ActiveLumberjacks.empty() && model.InactiveLumberjacks.empty());
    LumberjackPtr bob = model.AddActiveLumberjack(model.StartingLumberjack);
    EXPECT_EQ(bob->Id(), 1);
    EXPECT_EQ(bob->Name.Value(), "Bob");
    EXPECT_EQ(bob->VisualsId.Value(), 0);
    EXPECT_EQ(bob->Rarity.Value(), LumberjackRarity::Common);

    // The half second is there to show that the stamp keeps whole seconds only.
    rt.Clock().UseSimulated(1'700'000'000.5);
    model.NewLumberjacksInShop.SetValue(false);
    model.ReloadHireableLumberjacks();  // the early refresh from the lists window
    EXPECT_EQ(model.HireableLumberjacks.size(), 4u);
    EXPECT_EQ(model.LastShopUpdateTimestamp.Value(), 1'700'000'000);
    // The refresh fills the list without raising the flag for new workers, which was cleared just
    // before.
    EXPECT_FALSE(model.NewLumberjacksInShop.Value());
}

TEST_F(WorkforceModel, SavingAndLoadingKeepEveryListInOrder) {
    // A fixed clock is needed because the refresh time appears literally in the text compared
    // below.
    rt.Clock().UseSimulated(1'700'000'000);
    model.AddActiveLumberjack(Worker("Bob"));
    model.AddActiveLumberjack(Worker("Ann", 3));
    model.AddInactiveLumberjack(Worker("Cid", 2));
    model.ReloadHireableLumberjacks();
    model.ActiveLumberjacks[1]->Level.SetValue(4);  // live changes are written back on save
    model.ActiveLumberjacks[1]->AssignedJobs.SetValue(JobType::Chop | JobType::Carry);
    model.PremiumWorkerPurchased.SetValue(true);
    model.AddPremiumLumberjack();  // reserve: the crew is full
    const std::string text = model.GetStringValue();
    // A search from the end that may only start at position 0 tests whether the text begins with
    // this. It pins down the order of the fields and the way numbers are written as well as the
    // values.
    EXPECT_EQ(text.rfind(R"({"LastShopUpdateTimestamp":1700000000,"PremiumWorkerPurchased":true,)"
                         R"("ActiveLumberjacks":[{"Id":1,"Price":0.0,"Name":"Bob","AssignedJobs":-1,"VisualsId":0,)"
                         R"("WaitFallTreeTime":3.0,"Selectable":true,"Fireable":true,"Premium":false,"Rarity":1,)"
                         R"("Level":1,"Experience":0,"UnassignedAttributePoints":0,"ChopPowerLevel":0,)"
                         R"("ChopSpeedLevel":0,"MoveSpeedNormalLevel":0,"MoveSpeedCarryLevel":0},)",
                         0),
              0u)
        << text;
    EXPECT_EQ(model.GetStringValue(), text);  // a second save reuses the records and says the same

    LumberjacksModel& other = MakeModel("Loaded");
    Recorder rec(other);
    other.SetStringValue(text);
    EXPECT_TRUE(rec.Take().empty());  // restored lists are not announced
    EXPECT_EQ(other.GetStringValue(), text);
    EXPECT_EQ(Ids(other.ActiveLumberjacks), std::vector<int>({1, 2}));
    // The exclusive worker took id 4, the next one after Cid's 3, so it counts like any other
    // worker.
    EXPECT_EQ(Ids(other.InactiveLumberjacks), std::vector<int>({3, 4}));
    EXPECT_EQ(other.InactiveLumberjacks[1]->Name.Value(), "Samurai");
    EXPECT_EQ(other.ActiveLumberjacks[1]->Level.Value(), 4);
    EXPECT_EQ(other.ActiveLumberjacks[1]->AssignedJobs.Value(), JobType::Chop | JobType::Carry);
    EXPECT_EQ(other.HireableLumberjacks.size(), 4u);
    EXPECT_TRUE(other.PremiumWorkerPurchased.Value());
    EXPECT_EQ(other.LastShopUpdateTimestamp.Value(), 1'700'000'000);
    EXPECT_FALSE(other.NewLumberjacksInShop.Value());

    // Reset empties everything but keeps handing out fresh ids.
    other.ResetToDefaultValue();
    EXPECT_TRUE(other.ActiveLumberjacks.empty() && other.InactiveLumberjacks.empty() &&
                other.HireableLumberjacks.empty());
    EXPECT_EQ(other.LastShopUpdateTimestamp.Value(), 0);
    EXPECT_FALSE(other.PremiumWorkerPurchased.Value());
    // The loaded save went up to id 4. The reset empties the lists but does not start again at 1.
    EXPECT_EQ(other.AddActiveLumberjack(Worker("New"))->Id(), 5);
}

// Each worker's text is kept between saves: every kind of change must still reach the next one.
TEST_F(WorkforceModel, EveryChangeToAWorkerReachesTheNextSave) {
    model.AddActiveLumberjack(Worker("Bob"));
    model.AddInactiveLumberjack(Worker("Cid"));
    auto& bob = *model.ActiveLumberjacks[0];
    // Price and Fireable are plain fields while others are set through SetValue, so a save cannot
    // count on being notified of a change. The changes add up from one step to the next: Bob is
    // called Robert from the third on.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"\"Level\":5", [&] { bob.Level.SetValue(5); }},
        {"\"Experience\":7", [&] { bob.Experience.SetValue(7); }},
        {"\"Name\":\"Robert\"", [&] { bob.Name.SetValue("Robert"); }},
        {"\"Price\":12.5", [&] { bob.Price = 12.5f; }},
        {"\"Fireable\":false", [&] { bob.Fireable = false; }},
        {"\"MoveSpeedCarryLevel\":2", [&] { bob.MoveSpeedCarryLevel.SetValue(2); }},
        {"\"Id\":9", [&] { bob.SetId(9); }},
    };
    int loads = 0;
    for (const auto& [expected, change] : changes) {
        const std::string before = model.GetStringValue();
        // The text must be missing before the change, or finding it afterwards would prove
        // nothing.
        EXPECT_EQ(before.find(expected), std::string::npos) << expected;
        change();
        const std::string after = model.GetStringValue();
        EXPECT_NE(after.find(expected), std::string::npos) << expected << " in " << after;
        LumberjacksModel& loaded = MakeModel("Loaded" + std::to_string(loads++));
        loaded.SetStringValue(after);
        EXPECT_EQ(loaded.GetStringValue(), after);
    }
    // A worker moved between the lists is written in its new list.
    model.DeactivateLumberjack(model.ActiveLumberjacks[0]);
    const std::string moved = model.GetStringValue();
    // The crew is written before the reserve, so a name that comes after the reserve's heading has
    // left the crew.
    EXPECT_LT(moved.find("\"InactiveLumberjacks\""), moved.find("\"Robert\""));
}

TEST_F(WorkforceModel, LoadingRaisesTheNextIdPastEveryOwnedWorkerOnly) {
    // Ids 3 and 7 belong to owned workers, so the next one is 8. The candidates' zeros play no
    // part in this. Fields left out of a record are accepted as long as the rarity and level are
    // there.
    const std::string save =
        R"({"ActiveLumberjacks":[{"Id":3,"Name":"A","Rarity":1,"Level":1},{"Id":7,"Name":"B","Rarity":2,"Level":1}],)"
        R"("InactiveLumberjacks":[],"HireableLumberjacks":[{"Id":0,"Name":"C","Rarity":1,"Level":1},)"
        R"({"Id":0,"Name":"D","Rarity":3,"Level":2}]})";
    model.SetStringValue(save);
    model.PurchaseLumberjackToInactive(model.HireableLumberjacks[0]);
    EXPECT_EQ(model.InactiveLumberjacks[0]->Id(), 8);

    // Already past: loading never lowers the next id.
    for (int i = 0; i < 5; ++i) model.AddInactiveLumberjack(Worker("X"));
    // The purchase took id 8 and the five workers took 9 to 13, so the next id is already 14. The
    // save alone would only ask for 8.
    model.SetStringValue(save);
    EXPECT_EQ(model.AddActiveLumberjack(Worker("Y"))->Id(), 14);
}

TEST_F(WorkforceModel, ASaveThatOwnsTheExclusiveWorkerGetsItBackOnce) {
    struct Case {
        const char* Name;
        std::string Active;
        Strings Events;
        // Expected sizes of the two lists after loading.
        size_t Crew, Reserve;
    };
    const std::string a = R"({"Id":1,"Name":"A","Rarity":1,"Level":1})";
    const std::string b = R"({"Id":2,"Name":"B","Rarity":1,"Level":1})";
    const std::string samurai = R"({"Id":5,"Name":"Samurai","VisualsId":-11,"Fireable":false,"Premium":true,"Rarity":5,"Level":50})";
    // With a crew limit of 2, one ordinary worker leaves room and two do not. When the worker is
    // given back to the crew, the list event comes before "activated", the reverse of the order in
    // ActivateLumberjack.
    const std::vector<Case> cases = {
        {"room in the crew", a, {"active", "activated:Samurai"}, 2, 0},
        {"crew full", a + "," + b, {"inactive"}, 2, 1},
        {"already owned", a + "," + samurai, {}, 2, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        LumberjacksModel& m = MakeModel("Case" + std::to_string(n++));
        Recorder rec(m);
        // The other lists are left out of the text and load as empty.
        m.SetStringValue(R"({"PremiumWorkerPurchased":true,"ActiveLumberjacks":[)" + c.Active + "]}");
        // Only the worker given back is announced; those restored from the text are not, so the
        // case that already owns it expects no events.
        EXPECT_EQ(rec.Take(), c.Events) << c.Name;
        EXPECT_EQ(m.ActiveLumberjacks.size(), c.Crew) << c.Name;
        EXPECT_EQ(m.InactiveLumberjacks.size(), c.Reserve) << c.Name;
        int premium = 0;
        for (auto* list : {&m.ActiveLumberjacks, &m.InactiveLumberjacks})
            for (auto& w : *list)
                if (w->Premium) {
                    ++premium;
                    // These values must hold whether the worker came from the text or was made by
                    // the model.
                    EXPECT_EQ(w->Level.Value(), 50);
                    EXPECT_FALSE(w->Fireable);
                    EXPECT_EQ(w->VisualsId.Value(), -11);
                    EXPECT_EQ(w->Rarity.Value(), LumberjackRarity::Legendary);
                }
        EXPECT_EQ(premium, 1) << c.Name;
    }
}

TEST_F(WorkforceModel, ATextThatIsNotTheRecordIsRefusedAndLeavesTheModelAsItWas) {
    model.AddActiveLumberjack(Worker("Bob"));
    model.ReloadHireableLumberjacks();
    const std::string before = model.GetStringValue();
    // Covers text that does not parse as well as valid JSON that is no object. Both raise the same
    // error type.
    for (const std::string text : {"not json", "[1,2]", "[]", "7"}) {
        EXPECT_THROW(model.SetStringValue(text), Engine::JsonError) << text;
        // The comparison covers the whole saved text, so the check of the text must come before
        // the first change to the model.
        EXPECT_EQ(model.GetStringValue(), before) << text;
    }
}

// One bad record costs only itself: the good worker beside it always loads.
TEST_F(WorkforceModel, ABadRecordIsDroppedWithAWarningAndEveryOtherWorkerIsKept) {
    const std::string good = R"({"Id":7,"Name":"Good","Rarity":2,"Level":3})";
    struct Case {
        const char* Bad;
        const char* List;
    };
    // Each record breaks one rule, and the list matters: an owned worker needs an id above 0,
    // while the candidates here have none. 2147483647 is the largest int, so no next id could
    // follow it.
    const Case cases[] = {
        {R"({"Id":1,"Name":"Bad","Rarity":9,"Level":1})", "ActiveLumberjacks"},
        {R"({"Id":1,"Name":"Bad","Rarity":1,"Level":0})", "ActiveLumberjacks"},
        {R"({"Id":1,"Name":"Bad","Rarity":1})", "ActiveLumberjacks"},  // no level
        {R"({"Id":0,"Name":"Bad","Rarity":1,"Level":1})", "ActiveLumberjacks"},
        {R"({"Id":7,"Name":"Bad","Rarity":1,"Level":1})", "InactiveLumberjacks"},  // the good one's id again
        {R"({"Id":2147483647,"Name":"Bad","Rarity":1,"Level":1})", "InactiveLumberjacks"},
        {R"({"Id":2,"Name":"Bad","Rarity":1,"Level":"high"})", "InactiveLumberjacks"},
        {R"({"Id":2,"Name":"Bad","Rarity":1,"Level":3e9})", "InactiveLumberjacks"},  // outside an int
        {R"({"Name":"Bad","Rarity":1,"Level":1,"Experience":-5})", "HireableLumberjacks"},
        {R"({"Name":"Bad","Rarity":1,"Level":1,"Price":-1})", "HireableLumberjacks"},
        {R"("Bad")", "HireableLumberjacks"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
        Engine::ScopedLogCapture log;
        const std::string list = c.List;
        std::string text = R"({"LastShopUpdateTimestamp":5,"ActiveLumberjacks":[)" + good + "]";
        // Within the crew the bad record goes in front of the good one, which shows that reading
        // carries on after a drop.
        if (list == "ActiveLumberjacks")
            text = R"({"LastShopUpdateTimestamp":5,"ActiveLumberjacks":[)" + std::string(c.Bad) + "," + good + "]";
        else
            text += ",\"" + list + "\":[" + c.Bad + "]";
        text += "}";
        ASSERT_NO_THROW(model.SetStringValue(text)) << text;
        ASSERT_EQ(model.ActiveLumberjacks.size(), 1u) << text;
        EXPECT_EQ(model.ActiveLumberjacks[0]->Name.Value(), "Good") << text;
        // The dropped worker must not turn up in another list.
        EXPECT_TRUE(model.InactiveLumberjacks.empty() && model.HireableLumberjacks.empty()) << text;
        // Values outside the lists survive a bad record too.
        EXPECT_EQ(model.LastShopUpdateTimestamp.Value(), 5) << text;
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "dropped " + list)) << text;
        EXPECT_TRUE(model.TakeRepaired()) << text;
    }
    // Two exclusive workers: the second goes.
    model.SetStringValue(R"({"ActiveLumberjacks":[{"Id":1,"Rarity":5,"Level":1,"Premium":true},)"
                         R"({"Id":2,"Rarity":5,"Level":1,"Premium":true}]})");
    ASSERT_EQ(model.ActiveLumberjacks.size(), 1u);
    EXPECT_EQ(model.ActiveLumberjacks[0]->Id(), 1);
}

TEST_F(WorkforceModel, ObviousFaultsAreRepairedAndAnIntactSaveNeedsNoRepair) {
    // Sets the level that the too-high worker below is cut down to.
    experience.MaxLevelCommon = 40;
    Engine::ScopedLogCapture log;
    model.SetStringValue(R"({"HireableLumberjacks":[{"Name":"NoRarity","Level":2},)"
                         R"({"Name":"TooHigh","Rarity":1,"Level":999999}]})");
    // Both workers are kept: a missing rarity has an obvious default and a level that is too high
    // can be lowered. A missing level, by contrast, drops the record, as the test above shows.
    ASSERT_EQ(model.HireableLumberjacks.size(), 2u);
    EXPECT_EQ(model.HireableLumberjacks[0]->Rarity.Value(), LumberjackRarity::Common);
    EXPECT_EQ(model.HireableLumberjacks[1]->Level.Value(), 40);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "\"NoRarity\": no rarity, made Common"));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "\"TooHigh\": level 999999 above the rarity's maximum"));
    EXPECT_TRUE(model.TakeRepaired());

    // The saved text already holds the repaired values, so loading it again finds nothing to mend
    // and gives the same text back.
    const std::string saved = model.GetStringValue();
    model.SetStringValue(saved);
    EXPECT_FALSE(model.TakeRepaired());
    EXPECT_EQ(model.GetStringValue(), saved);
}

TEST_F(WorkforceModel, LevelUpFlagsNeedExperienceAndCoinsButNotARoomBelowTheMaxLevel) {
    experience.MaxLevelCommon = 3;
    LumberjackData top = Worker("Top", 3);  // at its rarity's maximum level
    top.Experience = 30;                    // the need at level 3
    model.AddActiveLumberjack(Worker("Low"));
    LumberjackPtr w = model.AddActiveLumberjack(top);
    LumberjackPtr reserve = model.AddInactiveLumberjack(Worker("Res", 2));

    // Just short of the price, while the experience is already enough: coins alone hold the flag
    // back.
    coins.Amount.SetValue(14.9);  // level 3 costs 15
    model.UpdateLevelUpReadyFlags();
    EXPECT_FALSE(model.AnyLevelUpActiveAvailable.Value());
    coins.Amount.SetValue(15);
    model.UpdateLevelUpReadyFlags();
    // Top raises the flag although it is at its maximum level, as Low has no experience to
    // contribute.
    EXPECT_TRUE(model.AnyLevelUpActiveAvailable.Value());
    EXPECT_FALSE(model.AnyLevelUpInactiveAvailable.Value());

    // The need is ten per level, so 20 is just enough at level 2, while 29 is one short at level
    // 3. The two flags swap, which shows that each follows its own list.
    reserve->Experience.SetValue(20);
    w->Experience.SetValue(29);
    model.UpdateLevelUpReadyFlags();
    EXPECT_FALSE(model.AnyLevelUpActiveAvailable.Value());
    EXPECT_TRUE(model.AnyLevelUpInactiveAvailable.Value());
}
