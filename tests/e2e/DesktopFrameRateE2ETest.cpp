#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace {

bool HasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

struct FrameCount {
    int ExitCode = -1;
    std::string Stderr;
    long Frames = -1;
    double Seconds = 0;
};

// Plays in a window on a private X server (Mesa's software renderer, which takes no vsync)
// and reads the frames the game says it drew from its log line at quit.
FrameCount PlayInWindow(const Testing::TempDir& tmp, const std::string& args) {
    auto err = tmp / "stderr";
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                      std::string(TIMBERCREW_BINARY) + "' --data-dir '" + (tmp / "data").string() +
                      "' --seed 7 --log --window 480x300 " + args + " >/dev/null 2>'" + err.string() + "'";
    FrameCount run;
    int status = std::system(cmd.c_str());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    run.Stderr.assign(std::istreambuf_iterator<char>(in), {});
    std::smatch m;
    if (std::regex_search(run.Stderr, m, std::regex(R"(Drew (\d+) frames in ([0-9.]+) s)"))) {
        run.Frames = std::stol(m[1]);
        run.Seconds = std::stod(m[2]);
    }
    return run;
}

}  // namespace

TEST(DesktopFrameRateE2E, WithoutVsyncTheWindowDrawsAtMostTheRefreshRate) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    Testing::TempDir tmp;
    auto run = PlayInWindow(tmp, "--seconds 10");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    ASSERT_EQ(run.Stderr.find("playing headless"), std::string::npos) << run.Stderr;
    ASSERT_GT(run.Frames, 0) << run.Stderr;
    EXPECT_GE(run.Seconds, 9.9);
    // Xvfb reports no refresh rate, so the cap is the 60 a second of an unknown display.
    EXPECT_LE(double(run.Frames) / run.Seconds, 62.0) << run.Frames << " frames in " << run.Seconds << " s";
}

TEST(DesktopFrameRateE2E, TheFpsOptionSetsAnotherCap) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    Testing::TempDir tmp;
    auto run = PlayInWindow(tmp, "--seconds 4 --fps 12");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    ASSERT_GT(run.Frames, 0) << run.Stderr;
    EXPECT_NE(run.Stderr.find("Frame cap: 12 a second"), std::string::npos) << run.Stderr;
    EXPECT_LE(double(run.Frames) / run.Seconds, 12.5) << run.Frames << " frames in " << run.Seconds << " s";
}
