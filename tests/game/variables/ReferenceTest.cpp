/*
 * Checks two things: references that deliver either a built-in constant or the value of a
 * variable, and a logic operation that combines two bool references into a result variable.
 * Variables live in a registry owned by the test, and their values travel through subscriptions
 * into local vectors. The operation tests set inputs, result and operator before enabling
 * anything, so the first computation works on a complete setup.
 */
#include "engine/scene/DataAsset.h"
#include "game/variables/BoolLogicOperation.h"
#include "game/variables/BoolReference.h"
#include "game/variables/IntReference.h"
#include "game/variables/StringReference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvel::Variables;
using Korvel::Variables::Operations::BoolLogicOperation;

TEST(Reference, ConstantIsDeliveredOnceAndCompletes) {
    Engine::AssetRegistry assets;
    auto& v = assets.Create<IntVariable>("v");
    v.Enable();
    IntReference ref(5);
    EXPECT_TRUE(ref.UseConstant);
    EXPECT_EQ(ref.Value(), 5);

    std::vector<int32_t> seen;
    int completed = 0;
    // A constant has no later values, so the stream delivers 5 and completes during Subscribe
    // itself; the second callback counts that completion.
    ref.Subscribe(Engine::Rx::Observer<int32_t>{[&](const int32_t& x) { seen.push_back(x); }, [&] { ++completed; }});
    EXPECT_EQ(seen, (std::vector<int32_t>{5}));
    EXPECT_EQ(completed, 1);

    // Pointing the field at a variable while the constant is in use changes nothing.
    ref.VariableReference = &v;
    v.SetCurrentValue(9);
    EXPECT_EQ(ref.Value(), 5);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Reference, VariableModeFollowsTheVariable) {
    Engine::AssetRegistry assets;
    auto& v = assets.Create<StringVariable>("v");
    v.DefaultValue = "a";
    v.Enable();
    StringReference ref(v);
    EXPECT_FALSE(ref.UseConstant);
    EXPECT_EQ(ref.GetVariable(), &v);
    std::vector<std::string> seen;
    // Declared after the vector, so it is destroyed first and the callback never outlives what it
    // writes to.
    Engine::Rx::CompositeDisposable bag;
    ref.Subscribe([&](const std::string& s) { seen.push_back(s); }).AddTo(bag);
    v.SetCurrentValue("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(static_cast<std::string>(ref), "b");

    StringReference empty;
    EXPECT_TRUE(empty.UseConstant);
    EXPECT_EQ(empty.Value(), "");
    EXPECT_FALSE(empty.IsMissing());
    // An empty value alone can't tell an unset constant from a lost variable; IsMissing turns true
    // once the constant is switched off.
    empty.UseConstant = false;  // no variable behind it
    EXPECT_TRUE(empty.IsMissing());
    EXPECT_EQ(empty.Value(), "");
}

namespace {
struct LogicFixture : ::testing::Test {
    Engine::AssetRegistry assets;
    // The references below are bound through the registry, so it has to stay the first member:
    // members initialise in declaration order.
    BoolVariable& left = assets.Create<BoolVariable>("left");
    BoolVariable& right = assets.Create<BoolVariable>("right");
    BoolVariable& result = assets.Create<BoolVariable>("result");
    BoolLogicOperation& op = assets.Create<BoolLogicOperation>("op");

    void Wire(BoolLogicOperation::Operation operation) {
        op.SetLeft(BoolReference(left));
        op.SetRight(BoolReference(right));
        op.SetResult(&result);
        op.SetOperation(operation);
    }
};
}  // namespace

TEST_F(LogicFixture, OperationsFollowTheirTruthTables) {
    using Op = BoolLogicOperation::Operation;
    struct Case {
        Op Operation;
        bool Results[4];  // ff, ft, tf, tt
    };
    for (Case c : {Case{Op::And, {false, false, false, true}}, Case{Op::Or, {false, true, true, true}},
                   Case{Op::Xor, {false, true, true, false}}})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(BoolLogicOperation::Apply(c.Operation, i & 2, i & 1), c.Results[i]) << int(c.Operation) << i;
}

TEST_F(LogicFixture, XorOfTwoTrueInputsSetsTheResultFalseAndFollowsChanges) {
    Wire(BoolLogicOperation::Operation::Xor);
    left.DefaultValue = right.DefaultValue = true;
    // Starting at true makes the expected false prove that the operation wrote the result: true
    // xor true is false.
    result.DefaultValue = true;
    assets.EnableAll();
    EXPECT_FALSE(result.CurrentValue());
    left.SetCurrentValue(false);
    EXPECT_TRUE(result.CurrentValue());

    // Disabled, it lets the result be.
    op.Disable();
    // Both inputs are now false, so xor would give false. The old true stays until Enable
    // recomputes from the current inputs.
    right.SetCurrentValue(false);
    EXPECT_TRUE(result.CurrentValue());
    op.Enable();
    EXPECT_FALSE(result.CurrentValue());
}

TEST_F(LogicFixture, ConstantInputsComputeOnce) {
    // Only the left input is constant. With And and a constant true, the result mirrors the right
    // variable: false, then true.
    op.SetLeft(BoolReference(true));
    op.SetRight(BoolReference(right));
    op.SetResult(&result);
    op.SetOperation(BoolLogicOperation::Operation::And);
    assets.EnableAll();
    EXPECT_FALSE(result.CurrentValue());
    right.SetCurrentValue(true);
    EXPECT_TRUE(result.CurrentValue());
}

TEST_F(LogicFixture, AMissingInputNeverTouchesTheResult) {
    Wire(BoolLogicOperation::Operation::Or);
    BoolReference missing;
    // A default reference uses its constant, so the switch must be cleared for the input to count
    // as missing.
    missing.UseConstant = false;
    op.SetRight(missing);
    left.DefaultValue = true;
    assets.EnableAll();
    std::vector<bool> seen;
    Engine::Rx::CompositeDisposable bag;
    result.Subscribe([&](const bool& b) { seen.push_back(b); }).AddTo(bag);
    // With left true, Or would give true whatever the right input held, yet the subscriber sees
    // only the initial false.
    left.SetCurrentValue(false);
    left.SetCurrentValue(true);
    EXPECT_FALSE(result.CurrentValue());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}
