/*
 * A property's values run through a filter, a doubling and a take-one: 3 becomes 6, and the later
 * 4 is cut off.
 */
#include "engine/reactive/MessageBus.h"
#include "engine/reactive/ReactiveProperty.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) {
    Engine::Rx::ReactiveProperty<int> p(1);
    int got = 0;
    auto d = p.AsObservable().Where([](const int& v) { return v > 1; }).Select([](const int& v) { return v * 2; }).Take(1).Subscribe([&](const int& v) { got = v; });
    p.SetValue(3);
    p.SetValue(4);
    EXPECT_EQ(got, 6);
}
