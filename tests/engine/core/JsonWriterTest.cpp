/*
 * Holds the direct JSON writer to the bytes that a full Json document gives for the same value,
 * over number limits, nested records, odd strings and random broken UTF-8. ThroughDocument
 * supplies the expected text in these comparisons, so a change to the document writer moves both
 * sides of the bargain. The remaining tests cover reading: records that hold none of their
 * members, and texts nested past the depth limit.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The underlying type is a character type, so a writer that streams it as such would print a
// character instead of the number.
enum class Small : int8_t { Low = -3, High = 7 };
// Many is above the largest int, 2147483647, so a writer that casts enums to int would give a
// negative number.
enum Flags : unsigned { None = 0, Many = 4000000000u };

struct Inner {
    float x = 0;
    std::string Name;
    ENGINE_JSON_RECORD(Inner, x, Name)
};

struct Everything {
    bool B = false;
    int I = 0;
    int64_t Big = 0;
    uint64_t Unsigned = 0;
    Small S = Small::Low;
    Flags F = None;
    float Single = 0;
    double Double = 0;
    std::string Text;
    std::vector<float> Floats;
    std::vector<std::string> Texts;
    std::vector<Inner> Inners;
    Inner One;
    std::map<std::string, int> Table;  // no record form: goes through a document
    ENGINE_JSON_RECORD(Everything, B, I, Big, Unsigned, S, F, Single, Double, Text, Floats, Texts, Inners, One, Table)
};

// What the document writer gives: the bytes every save had so far.
template <typename T>
std::string ThroughDocument(const T& value) {
    Engine::Json j = value;
    return Engine::DumpJson(j);
}

const std::vector<std::string>& OddStrings() {
    // The string with a NUL needs its explicit length of 10, since a plain literal would end at
    // the NUL. Built once, so the returned reference stays valid between calls.
    static const std::vector<std::string> strings = {
        "", "plain", "quote \" and \\ backslash", "\b\f\n\r\t", std::string("nul \0 byte", 10), "\x01\x1f\x7f",
        "caf\xc3\xa9", "\xe2\x82\xac euro", "\xf0\x9f\x8c\xb2 tree", "\xed\x9f\xbf", "\xf4\x8f\xbf\xbf",
        // Broken sequences: replaced the same way.
        "\x80", "a\xbf", "\xc0\x80", "\xc1\xbf", "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf5\x80",
        "\xff", "end \xe2\x82", "\xc3", "\xf0\x9f\x8c", "\xe2\x28\xa1", "\xc3\xa9\xc3", "mixed \xc3\xa9 \x80 \"q\""};
    return strings;
}

TEST(JsonWriter, RecordsWriteTheSameBytesAsTheirDocument) {
    std::vector<Everything> cases(3);
    cases[1].B = true;
    cases[1].I = std::numeric_limits<int>::min();
    cases[1].Big = std::numeric_limits<int64_t>::min();
    cases[1].Unsigned = std::numeric_limits<uint64_t>::max();
    cases[1].S = Small::High;
    cases[1].F = Many;
    cases[1].Single = 0.1f;
    cases[1].Double = 0.1;
    cases[1].Text = "Bob \"the axe\"";
    // The nine finite values come first and the NaN and infinity last; the round trip below cuts
    // the list by that order.
    cases[1].Floats = {0.0f, -0.0f, 1.0f, 100.0f, 1e-7f, 3.4e38f, -123.456f, 16777217.0f,
                       std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()};
    cases[1].Texts = OddStrings();
    cases[1].Inners = {{1.5f, "a"}, {-2.25f, "\xc3\xa9"}};
    cases[1].One = {7.0f, "x"};
    cases[1].Table = {{"b", 2}, {"a", 1}};
    cases[2].I = std::numeric_limits<int>::max();
    cases[2].Big = std::numeric_limits<int64_t>::max();
    for (float f : {1e21f, 1e-5f, 123456789.0f, 1.0f / 3.0f, std::numeric_limits<float>::max(),
                    -std::numeric_limits<float>::infinity()})
        cases[2].Inners.push_back({f, std::to_string(f)});
    cases[2].Single = 2.5e-3f;
    cases[2].Double = 1e300;
    for (const Everything& e : cases) {
        EXPECT_EQ(Engine::RecordToJson(e), ThroughDocument(e));
        // Appending keeps what the buffer held and adds exactly the record.
        std::string out = "prefix";
        Engine::AppendJson(out, e);
        EXPECT_EQ(out, "prefix" + ThroughDocument(e));
    }
    // What is written reads back as the same record.
    Everything finite = cases[1];
    // Drops the NaN and the infinity, which JSON cannot hold as numbers.
    finite.Floats.resize(9);
    const std::string text = Engine::RecordToJson(finite);
    // Compares text with text, not record with record: the broken strings in Texts were replaced
    // in the first writing, so the record read back differs from the one written.
    EXPECT_EQ(Engine::RecordToJson(Engine::RecordFromJson<Everything>(text)), text);
    for (double d : {1e21, 1e-5, 0.1, -0.0, 5e-324, 1.7976931348623157e308}) {
        std::string out;
        Engine::AppendJson(out, d);
        EXPECT_EQ(out, ThroughDocument(d)) << d;
    }
}

TEST(JsonWriter, StringsEscapeAndReplaceBrokenUtf8AsTheDocumentDoes) {
    for (const std::string& s : OddStrings()) {
        std::string out;
        Engine::JsonWriter::AppendString(out, s);
        EXPECT_EQ(out, ThroughDocument(s));
    }
    // Random bytes, weighted to the ones that need care.
    std::mt19937 random(12345);
    // Evenly spread bytes would seldom come close to a valid sequence; drawing from a small pool
    // makes near misses common. The fixed seed repeats the same 5000 strings, each 0 to 8 bytes
    // long.
    const unsigned char pool[] = {'a', '"', '\\', 0x00, 0x1f, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0,
                                  0xc2, 0xdf, 0xe0, 0xe1, 0xed, 0xef, 0xf0, 0xf1, 0xf4, 0xf5, 0xff};
    for (int n = 0; n < 5000; ++n) {
        std::string s(random() % 9, ' ');
        for (char& c : s) c = char(pool[random() % sizeof pool]);
        std::string out;
        Engine::JsonWriter::AppendString(out, s);
        ASSERT_EQ(out, ThroughDocument(s)) << testing::PrintToString(s);
    }
}

}  // namespace

// A saved record always writes its fields: an object holding none of them is a lost record,
// not one at its defaults. Some of them are enough (an older save).
TEST(JsonRecord, AnObjectWithNoneOfTheRecordsMembersIsRefused) {
    // A member that is null counts as absent, and names are matched by case, so "X" does not stand
    // for "x".
    for (const char* text : {"{}", R"({"asd":"sdf"})", "\xEF\xBB\xBF{}", R"({"x":null,"Name":null})", R"({"X":1})"})
        EXPECT_THROW(Engine::RecordFromJson<Inner>(text), Engine::JsonError) << text;
    EXPECT_EQ(Engine::RecordFromJson<Inner>(R"({"Name":"a"})").Name, "a");
    EXPECT_EQ(Engine::RecordFromJson<Inner>(R"({"x":2,"other":1})").x, 2.0f);
}

// Nesting has a limit: a text of brackets costs neither gigabytes nor the stack.
TEST(JsonParse, NestingDeeperThanTheLimitIsRefusedAtOnce) {
    // The limit is inclusive: exactly MaxJsonDepth levels still parse, for arrays here and for
    // objects below.
    std::string ok = std::string(Engine::MaxJsonDepth, '[') + std::string(Engine::MaxJsonDepth, ']');
    EXPECT_NO_THROW(Engine::ParseJson(ok));
    std::string objects;
    for (int i = 0; i < Engine::MaxJsonDepth; ++i) objects += R"({"a":)";
    objects += "1" + std::string(Engine::MaxJsonDepth, '}');
    EXPECT_NO_THROW(Engine::ParseJson(objects));
    // Brackets inside strings are text.
    EXPECT_NO_THROW(Engine::ParseJson("[\"" + std::string(1000, '[') + "\\\"[\"]"));
    // The third text is one object around MaxJsonDepth arrays, one level too many: both kinds
    // count towards the same limit.
    for (const std::string& deep : {std::string(Engine::MaxJsonDepth + 1, '['), std::string(10'000'000, '['),
                                    "{\"a\":" + std::string(Engine::MaxJsonDepth, '[')}) {
        try {
            Engine::ParseJson(deep);
            ADD_FAILURE() << "parsed " << deep.size() << " bytes";
        } catch (const Engine::JsonError& e) {
            // None of these texts closes its brackets, so a plain syntax error would throw as
            // well; the message shows that the depth was the reason.
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
    }
}
