/*
 * Runs the game once on a virtual X screen with a command script, then judges the screenshot by
 * its colours. The script ends with `ui`, whose answer on standard output gives the rectangle of
 * the face image in the worker list. That rectangle is used directly as pixel coordinates in the
 * shot, so window, screen and picture have to share one size.
 */
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Keeps the shell from splitting or expanding a path; the text must not contain a single quote
// itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

bool HasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

constexpr const char* CellFace = "Canvas/TabContent/LumberjackListWindow/Panel/ActiveList/List/LumberjacksListCell/FaceImage";

// The rectangle of the widget at `path` in the console's last `ui` answer of `out`.
bool FindRect(const std::string& out, const std::string& path, int& x, int& y, int& w, int& h) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (line.find("\"widgets\"") != std::string::npos) last = line;
    // On failure the output parameters stay untouched, so callers must check the result first.
    if (last.empty()) return false;
    // With exceptions off a malformed line yields a discarded value, which the object check turns
    // away.
    Engine::Json ui = Engine::Json::parse(last, nullptr, false);
    if (!ui.is_object()) return false;
    for (const auto& widget : ui["widgets"]) {
        if (widget.value("path", "") != path) continue;
        const auto& r = widget["rect"];
        x = int(r["x"].get<double>()), y = int(r["y"].get<double>());
        w = int(r["w"].get<double>()), h = int(r["h"].get<double>());
        return true;
    }
    return false;
}

}  // namespace

TEST(PortraitE2E, AListCellShowsTheWorkerFilmedFromItsModel) {
    if (!HasXvfb()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    Testing::TempDir tmp;
    auto script = tmp / "script.txt";
    auto shot = tmp / "shot.png";
    auto out = tmp / "out.txt";
    {
        // The enclosing block closes the stream, so the whole script is on disk before the game
        // reads it.
        std::ofstream s(script);
        s << "advance 1\nclick Canvas/TermsOfUseWindow/Frame/AcceptButton\nadvance 1\n"
             "give xp 100000\nlevelup-company\n"
             "click Canvas/TabBar/LumberjacksTab\nadvance 1\n"
             "click Canvas/TabContent/LumberjackListWindow/Panel/ActiveTabButton\nadvance 1\nui\n";
    }
    // Leak detection is off because a leak report would change the exit code checked below;
    // software rendering removes the need for a graphics card.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x720x24' " +
                      Quote(TIMBERCREW_BINARY) + " --dev --data-dir " + Quote((tmp / "data").string()) +
                      " --window 1280x720 --script " + Quote(script.string()) + " --screenshot " +
                      Quote(shot.string()) + " >" + Quote(out.string()) + " 2>/dev/null";
    int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string answers((std::istreambuf_iterator<char>(in)), {});
    // std::system returns a wait status, so the exit code must be unpacked, and only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << answers;

    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(FindRect(answers, CellFace, x, y, w, h)) << answers;
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 20);
    int width = 0, height = 0, channels = 0;
    // The final 3 forces RGB whatever the file holds, which the three-byte stride below relies on.
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // Coarse colour buckets of the face's inner part (the rim may blend with the cell).
    std::map<uint32_t, size_t> buckets;
    size_t total = 0;
    for (int py = y + 4; py < y + h - 4 && py < height; ++py)
        for (int px = x + 4; px < x + w - 4 && px < width; ++px) {
            const unsigned char* c = pixels + (size_t(py) * size_t(width) + size_t(px)) * 3;
            // Keeps the top four bits of each channel: (200, 120, 40) becomes 12, 7, 2, or bucket
            // 0xC72, so slight shading does not count as a new colour.
            ++buckets[uint32_t(c[0] >> 4) << 8 | uint32_t(c[1] >> 4) << 4 | uint32_t(c[2] >> 4)];
            ++total;
        }
    stbi_image_free(pixels);
    // Guards the division below when the rectangle lies outside the picture.
    ASSERT_GT(total, 0u);
    size_t largest = 0;
    for (const auto& [colour, count] : buckets) largest = std::max(largest, count);
    // A flat square is one colour; the filmed worker is hat, face, shirt and shading on sky.
    EXPECT_GE(buckets.size(), 12u);
    // Both limits are needed: a few stray pixels could supply twelve buckets while one colour
    // still fills nearly everything.
    EXPECT_LT(double(largest) / double(total), 0.8);
}
