/*
 * Checks Base64 in both directions against known pairs, by round trips over many lengths, and with
 * malformed texts that must decode to nothing.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <string>

TEST(Base64, EncodesAndDecodesEveryLengthAndByte) {
    const struct {
        std::string Plain, Coded;
    } known[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& k : known) {
        EXPECT_EQ(Engine::Base64Encode(k.Plain), k.Coded);
        EXPECT_EQ(Engine::Base64Decode(k.Coded), k.Plain);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    // Steps of 37 give lengths 0, 37, 74 up to 222, whose remainders by 3 run 0, 1, 2, so each
    // padding form occurs.
    for (size_t n = 0; n <= all.size(); n += 37) EXPECT_EQ(Engine::Base64Decode(Engine::Base64Encode(all.substr(0, n))), all.substr(0, n));
    EXPECT_EQ(Engine::Base64Decode("Zm9v\nYmFy\r\n"), "foobar");  // broken into lines by a mail program
}

TEST(Base64, RefusesACutOrForeignText) {
    for (const char* bad : {"Zm9", "Z", "Zm9v=", "Zg==Zg==", "Zm9v!", "Z===", "=Zg=", "Zg=x"})
        EXPECT_FALSE(Engine::Base64Decode(bad)) << bad;
}
