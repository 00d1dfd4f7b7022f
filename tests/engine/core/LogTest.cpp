/*
 * Writes numbered lines to a capture with a capacity and to one without, then checks which lines
 * remain and that kept plus dropped equals written.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

TEST(CaptureLogSink, ABoundedCaptureKeepsTheNewestLinesAndCountsTheDropped) {
    Engine::CaptureLogSink sink(8);
    for (int i = 0; i < 100; ++i) sink.Write(Engine::LogLevel::Info, std::to_string(i));
    EXPECT_LE(sink.Entries().size(), 8u);
    EXPECT_EQ(sink.Entries().back().Message, "99");
    EXPECT_EQ(sink.Dropped() + sink.Entries().size(), 100u);
    // Taking the lines also starts the dropped count again from zero.
    auto lines = sink.Take();
    EXPECT_EQ(sink.Dropped(), 0u);
    // Without a capacity nothing is dropped (tests read every line).
    Engine::CaptureLogSink all;
    for (int i = 0; i < 100; ++i) all.Write(Engine::LogLevel::Info, "x");
    EXPECT_EQ(all.Entries().size(), 100u);
    EXPECT_EQ(all.Dropped(), 0u);
}
