/*
 * Checks the command-line parser by feeding it argument lists and reading two results: the
 * returned optional and the filled App::CommandLine. An empty return means the arguments were
 * accepted and the program may go on; a value is the exit code to stop with. Window sizes are also
 * tested directly through ParseWindowSize.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CommandLine, WindowSizeIsWidthByHeightInSensibleBounds) {
    using Size = std::optional<std::pair<int, int>>;
    // Each bound is tried on both sides: 1 and 16384 pass, 0 and 16385 do not. The eleven-digit
    // width is too large for an int, so it must be refused rather than wrapped into range.
    struct Case {
        const char* text;
        Size size;
    } cases[] = {
        {"1280x720", std::make_pair(1280, 720)},
        {"800X600", std::make_pair(800, 600)},
        {"1x16384", std::make_pair(1, 16384)},
        {"0x600", std::nullopt},
        {"-640x480", std::nullopt},
        {"640x", std::nullopt},
        {"x480", std::nullopt},
        {"640*480", std::nullopt},
        {" 640x480", std::nullopt},
        {"640x480x2", std::nullopt},
        {"16385x100", std::nullopt},
        {"99999999999x1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(App::ParseWindowSize(c.text), c.size) << c.text;
}

TEST(CommandLine, RefusesABadWindowSizeAndAScreenshotWithoutTheWindow) {
    // The list is taken by value, so putting the program name in front as argv[0] leaves the
    // caller's list alone.
    auto parse = [](std::vector<const char*> args, App::CommandLine& out) {
        args.insert(args.begin(), "timbercrew");
        return App::ParseCommandLine(int(args.size()), const_cast<char**>(args.data()), out);
    };
    App::CommandLine ok;
    EXPECT_FALSE(parse({"--window", "640x360", "--seconds", "5", "--screenshot", "shot.png"}, ok));
    EXPECT_EQ(ok.Window, "640x360");
    EXPECT_EQ(ok.Screenshot, "shot.png");

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    App::CommandLine bad;
    auto code = parse({"--window", "big"}, bad);
    App::CommandLine both;
    auto code2 = parse({"--headless", "--screenshot", "shot.png"}, both);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // The optional must hold a value before it is dereferenced, hence ASSERT here and EXPECT for
    // the code itself.
    ASSERT_TRUE(code);
    EXPECT_NE(*code, 0);
    ASSERT_TRUE(code2);
    EXPECT_NE(*code2, 0);
}

TEST(CommandLine, TheFrameCapIsAWholeNumberFromNoneToAThousand) {
    struct Case {
        const char* text;
        std::optional<int> fps;  // nothing: refused
    } cases[] = {{"30", 30}, {"0", 0}, {"1000", 1000}, {"-1", std::nullopt}, {"1001", std::nullopt},
                 {"2.5", std::nullopt}, {"fast", std::nullopt}};
    for (const Case& c : cases) {
        std::vector<const char*> args = {"timbercrew", "--fps", c.text};
        App::CommandLine out;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        auto code = App::ParseCommandLine(int(args.size()), const_cast<char**>(args.data()), out);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        // Acceptance is an empty code, so it must coincide with the row having a number.
        EXPECT_EQ(!code, c.fps.has_value()) << c.text;
        if (c.fps) {
            EXPECT_EQ(out.Fps, c.fps) << c.text;
        }
    }
    App::CommandLine none;
    std::vector<const char*> args = {"timbercrew"};
    EXPECT_FALSE(App::ParseCommandLine(1, const_cast<char**>(args.data()), none));
    // Without the option Fps stays empty, which keeps "not given" apart from an explicit 0.
    EXPECT_FALSE(none.Fps);
}
