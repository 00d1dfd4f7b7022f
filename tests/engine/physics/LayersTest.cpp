/*
 * Checks the layer name table and the bit masks built from it, in one test for lookups and one for
 * refused definitions. The table is static state shared by the tests, so the fixture's destructor
 * resets it and names defined by one test don't reach the next.
 */
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct LayersTest : ::testing::Test {
    ~LayersTest() override { Layers::Reset(); }
};
}  // namespace

TEST_F(LayersTest, NamesMapToIndicesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    ASSERT_TRUE(Layers::Define(8, "Ground"));
    ASSERT_TRUE(Layers::Define(31, "Truck"));
    EXPECT_TRUE(Layers::Define(8, "Ground")) << "same name again is fine";
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    EXPECT_EQ(Layers::LayerToName(31), "Truck");
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");

    LayerMask mask = LayerMask::GetMask("Ground", std::string("Truck"));
    // Bit n stands for layer n, so layers 8 and 31 give 0x80000100.
    EXPECT_EQ(mask.Value, (1u << 8) | (1u << 31));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
}

TEST_F(LayersTest, RefusesBadDefinitionsAndWarnsOnUnknownNames) {
    ScopedLogCapture capture;
    ASSERT_TRUE(Layers::Define(9, "Tree"));
    EXPECT_FALSE(Layers::Define(10, "Tree")) << "name taken";
    EXPECT_FALSE(Layers::Define(9, "Log")) << "index taken";
    EXPECT_FALSE(Layers::Define(32, "Far"));
    EXPECT_FALSE(Layers::Define(-1, "Neg"));
    EXPECT_FALSE(Layers::Define(11, ""));
    EXPECT_EQ(Layers::NameToLayer("Log"), -1);
    // An unknown name adds no bit and leaves the rest of the mask intact.
    EXPECT_EQ(LayerMask::GetMask("Tree", "Missing").Value, 1u << 9);
    EXPECT_TRUE(capture.Sink.Contains(LogLevel::Warning, "Missing"));
}
