#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

struct Run {
    int ExitCode = -1;
    std::string Stderr;
};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

Run Play(const std::filesystem::path& dataDir, const std::string& args, const std::string& prefix) {
    auto err = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
    // The driver libraries keep allocations for the whole process: leak checks belong to the
    // headless tests, not to this child.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + prefix + " " + Quote(TIMBERCREW_BINARY) + " --data-dir " +
                      Quote(dataDir.string()) + " --seed 7 " + args + " >/dev/null 2>" + Quote(err.string());
    Run run;
    int status = std::system(cmd.c_str());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    run.Stderr.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

bool HasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

// A private X server with a true-colour screen and Mesa's software renderer.
const std::string OnXvfb = "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x1024x24'";

struct Picture {
    int Width = 0, Height = 0;
    double LumaDeviation = 0;
    size_t Colours = 0;
};

Picture Read(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.Width, &p.Height, &channels, 3);
    if (!pixels) return p;
    double sum = 0, sumSq = 0;
    std::set<uint32_t> colours;
    size_t n = size_t(p.Width) * size_t(p.Height);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* c = pixels + i * 3;
        double luma = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
        sum += luma;
        sumSq += luma * luma;
        // Coarse buckets, so dithering and fog gradients do not count as detail.
        colours.insert(uint32_t(c[0] >> 4) << 8 | uint32_t(c[1] >> 4) << 4 | uint32_t(c[2] >> 4));
    }
    stbi_image_free(pixels);
    double mean = sum / double(n);
    p.LumaDeviation = std::sqrt(std::max(0.0, sumSq / double(n) - mean * mean));
    p.Colours = colours.size();
    return p;
}

}  // namespace

TEST(ScreenshotE2E, TheWindowShowsTheLevelAndRemembersItsSize) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    Testing::TempDir tmp;
    auto data = tmp / "data";
    auto shot = tmp / "shot.png";
    auto run = Play(data, "--seconds 5 --window 640x400 --screenshot " + Quote(shot.string()), OnXvfb);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(run.Stderr.find("playing headless"), std::string::npos) << run.Stderr;
    ASSERT_TRUE(std::filesystem::exists(shot)) << run.Stderr;
    Picture p = Read(shot);
    EXPECT_EQ(p.Width, 640);
    EXPECT_EQ(p.Height, 400);
    // Trees, ground and sky in light and shadow: far from one flat colour.
    EXPECT_GT(p.LumaDeviation, 12.0);
    EXPECT_GT(p.Colours, 40u);
    EXPECT_TRUE(std::filesystem::exists(data / "timbercrew.save"));

    // The next start opens the window at the size it had.
    auto again = tmp / "again.png";
    auto second = Play(data, "--seconds 0.5 --screenshot " + Quote(again.string()), OnXvfb);
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    Picture q = Read(again);
    EXPECT_EQ(q.Width, 640);
    EXPECT_EQ(q.Height, 400);
}

TEST(ScreenshotE2E, WithoutADisplayTheGameSaysSoOnceAndPlaysHeadless) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    auto shot = tmp / "shot.png";
    auto run = Play(data, "--seconds 1 --screenshot " + Quote(shot.string()),
                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    // It played and saved, but the picture it was asked for could not be taken.
    EXPECT_EQ(run.ExitCode, 1) << run.Stderr;
    EXPECT_NE(run.Stderr.find("playing headless"), std::string::npos) << run.Stderr;
    EXPECT_NE(run.Stderr.find("no screenshot"), std::string::npos) << run.Stderr;
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::exists(data / "timbercrew.save"));
}
