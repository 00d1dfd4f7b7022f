/*
 * Checks how a currency's balance moves through addition, reset and its saved text. Tests write
 * the balance straight into Amount, then act through the currency's methods and read Amount back,
 * so each expectation concerns the stored value. The save tests pass text from GetStringValue to
 * SetStringValue and demand that refused text leaves the balance as it was.
 */
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/services/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using Services::Currency;

// The cap is compared with the balance before the addition. So 2e307 plus 1e307 may land on 3e307,
// while 1e308 is already past the cap and becomes 2e307 even though the change is negative.
TEST(Currency, AddMoneySafeAddsUntilTheBalancePassesTheCap) {
    struct Case {
        double Balance, Add, Expected;
    };
    const Case cases[] = {
        {100, 10, 110},
        {0, 0.5, 0.5},
        {3e307, 10, 2e307},    // past the cap: clamped, the addition dropped
        {2e307, 1e307, 3e307}, // at the cap, not past it: still added
        {1e308, -1e308, 2e307},
        // NaN (say 0 × infinity from a broken table) must not poison the balance and every save.
        {100, std::numeric_limits<double>::quiet_NaN(), 100},
        {0, -std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Balance << " + " << c.Add);
        Engine::Runtime rt;
        Currency coins;
        coins.Amount.SetValue(c.Balance);
        coins.AddMoneySafe(c.Add);
        EXPECT_EQ(coins.Amount.Value(), c.Expected);
    }
}

TEST(Currency, StartsAtItsStartAmountWhenEnabledAndOnReset) {
    Engine::Runtime rt;
    auto& gems = rt.Assets().Create<Currency>("Gems");
    gems.Configure("gems", 5);
    rt.Assets().EnableAll();
    EXPECT_EQ(gems.Amount.Value(), 5);
    gems.AddMoneySafe(7);
    // The balance is 12 here, so a reset that did nothing or went to 0 would fail the check for 5.
    gems.ResetToDefaultValue();
    EXPECT_EQ(gems.Amount.Value(), 5);
    EXPECT_TRUE(gems.CanAfford(5));
    EXPECT_FALSE(gems.CanAfford(5.01));
}

TEST(Currency, SavesItsBalanceUnderItsIdAndReadsItBack) {
    Engine::Runtime rt;
    Currency saved;
    saved.Configure("coins", 0);
    saved.Amount.SetValue(1234.5);
    EXPECT_EQ(saved.GetKey(), "coins");
    std::string text = saved.GetStringValue();
    EXPECT_EQ(text, R"({"Amount":1234.5})");

    Currency loaded;
    loaded.Configure("coins", 0);
    std::vector<double> seen;
    // Subscribing reports the current value at once, which is why seen starts with 0 before the
    // loaded 1234.5.
    auto sub = loaded.Amount.Subscribe([&](const double& v) { seen.push_back(v); });
    loaded.SetStringValue(text);
    EXPECT_EQ(loaded.Amount.Value(), 1234.5);
    EXPECT_EQ(seen, (std::vector<double>{0, 1234.5}));

    // The capped balance survives the text form exactly.
    saved.Amount.SetValue(2e307);
    loaded.SetStringValue(saved.GetStringValue());
    EXPECT_EQ(loaded.Amount.Value(), 2e307);
}

TEST(Currency, BadSaveTextThrowsAndKeepsTheBalance) {
    Engine::Runtime rt;
    Currency coins;
    coins.Amount.SetValue(42);
    EXPECT_ANY_THROW(coins.SetStringValue("not json"));
    EXPECT_ANY_THROW(coins.SetStringValue(R"({"Amount":"lots"})"));
    EXPECT_ANY_THROW(coins.SetStringValue("[1]"));
    // Every save writes the balance: a record without it is lost, not a balance of 0.
    EXPECT_ANY_THROW(coins.SetStringValue("{}"));
    EXPECT_EQ(coins.Amount.Value(), 42);
}

TEST(Currency, ANegativeOrOutOfRangeSavedBalanceIsClampedOrRefused) {
    Engine::Runtime rt;
    Engine::ScopedLogCapture log;
    Currency coins;
    coins.Configure("coins", 0);
    coins.SetStringValue(R"({"Amount":-500})");
    EXPECT_EQ(coins.Amount.Value(), 0);
    EXPECT_TRUE(coins.TakeRepaired());
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "-500"));
    // A value other than the clamped 0 shows that the refused text below changes nothing.
    coins.Amount.SetValue(7);
    EXPECT_THROW(coins.SetStringValue(R"({"Amount":1e400})"), Engine::JsonError);  // not a double
    EXPECT_EQ(coins.Amount.Value(), 7);
    coins.SetStringValue(R"({"Amount":12})");
    EXPECT_FALSE(coins.TakeRepaired());
}
