/*
 * Checks what the desktop sees of the game: the menu entry, the icons and the documentation of the
 * options. Files are read from the source tree, while the entry validator and the icon tool run as
 * real processes through Shell, which reduces their outcome to an exit code. The icon painter and
 * the option parser are called directly. The help text serves as the list of options that the
 * README and the manual are held against.
 */
#include "app/CommandLine.h"
#include "app/desktop/IconPainter.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

using App::Desktop::IconPainter;

namespace {

const std::filesystem::path Sources = TIMBERCREW_SOURCE_DIR;

// Single quotes keep the shell from splitting a path at spaces; the text itself must not contain
// one.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

int Shell(const std::string& cmd) {
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. A command ended by a signal becomes
    // -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Key(const std::string& entry, const std::string& key) {
    std::smatch m;
    // The key must start a line, so Exec does not match inside TryExec. The first match wins and
    // group 2 holds the value; a missing key gives an empty string. The key goes into the pattern
    // unescaped.
    if (std::regex_search(entry, m, std::regex("(^|\n)" + key + "=([^\n]*)"))) return m[2];
    return {};
}

}  // namespace

TEST(DesktopEntry, IsValidAndStartsTheGameWithItsIcon) {
    auto file = Sources / "dist" / "timbercrew.desktop";
    std::string entry = Testing::ReadFile(file);
    ASSERT_FALSE(entry.empty()) << file;
    // The menu starts the binary found on PATH and shows the icon the package installs.
    EXPECT_EQ(Key(entry, "Exec"), "timbercrew");
    EXPECT_EQ(Key(entry, "Icon"), "timbercrew");
    EXPECT_EQ(Key(entry, "Terminal"), "false");
    // The checks above have already run at this point, so a machine without the validator skips
    // only the last one.
    if (Shell("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/install-deps installs desktop-file-utils)";
    EXPECT_EQ(Shell("desktop-file-validate " + Quote(file.string())), 0);
}

TEST(DesktopEntry, TheIconToolWritesEachSizeAsATransparentCorneredTile) {
    Testing::TempDir tmp;
    ASSERT_EQ(Shell(Quote(TIMBERCREW_ICONS_TOOL) + " " + Quote(tmp.Path().string()) + " 16 48 256"), 0);
    for (int size : {16, 48, 256}) {
        auto png = tmp.Path() / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "timbercrew.png";
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 0);
        ASSERT_TRUE(pixels) << png;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        EXPECT_EQ(channels, 4);
        // Pixels are stored row by row with four bytes each, alpha last. In the 16-pixel icon the
        // corner (15, 15) is at (15 * 16 + 15) * 4 + 3 = 1023, the last of 1024 bytes.
        auto alpha = [&](int x, int y) { return pixels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << size;
        EXPECT_EQ(alpha(size - 1, size - 1), 0) << size;
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << size;
        stbi_image_free(pixels);
    }
    // Sizes it cannot draw are refused, with nothing written for them.
    for (const char* bad : {"0", "-16", "4096", "16px", "x"})
        EXPECT_EQ(Shell(Quote(TIMBERCREW_ICONS_TOOL) + " " + Quote((tmp / "bad").string()) + " " + bad + " 2>/dev/null"),
                  1)
            << bad;
    EXPECT_FALSE(std::filesystem::exists(tmp / "bad"));
}

TEST(DesktopEntry, TheIconIsAPictureNotAFlatTile) {
    EXPECT_TRUE(IconPainter::Paint(0).empty());
    EXPECT_TRUE(IconPainter::Paint(IconPainter::MaxSize + 1).empty());
    auto pixels = IconPainter::Paint(IconPainter::WindowSize);
    ASSERT_EQ(pixels.size(), size_t(IconPainter::WindowSize) * IconPainter::WindowSize * 4);
    std::set<uint32_t> opaque;
    // Only fully opaque pixels count, packed as one number per colour, so the see-through corners
    // add nothing to the variety.
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i + 3] == 255) opaque.insert(uint32_t(pixels[i]) << 16 | uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]);
    // Sky, meadow, needles, bark, wood and rings, with their blended edges.
    EXPECT_GT(opaque.size(), 20u);
}

TEST(DesktopEntry, HelpGivesEachOptionsDefaultAndTheReadmeAndManualListThemAll) {
    std::vector<const char*> args = {"timbercrew", "--help"};
    App::CommandLine out;
    testing::internal::CaptureStdout();
    auto code = App::ParseCommandLine(int(args.size()), const_cast<char**>(args.data()), out);
    std::string help = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);

    // Each option's entry runs from its name at the start of a line to the next one's.
    std::vector<std::pair<std::string, size_t>> starts;
    // Matches a line indented by two spaces, with an optional short "-h,"; the group captures just
    // the long name. Options mentioned inside a description are not at that place and are passed
    // over.
    std::regex name(R"(\n  (?:-h,)?(--[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), name); it != std::sregex_iterator(); ++it)
        starts.emplace_back((*it)[1].str(), size_t(it->position()));
    ASSERT_GT(starts.size(), 10u) << help;

    std::string readme = Testing::ReadFile(Sources / "README.md");
    std::string manual = Testing::ReadFile(Sources / "dist" / "timbercrew.6.in");
    size_t manualOptions = manual.find(".SH OPTIONS");
    ASSERT_NE(manualOptions, std::string::npos);
    for (size_t i = 0; i < starts.size(); ++i) {
        const std::string& o = starts[i].first;
        // The last option has no successor, so its entry runs to the end of the help.
        size_t end = i + 1 < starts.size() ? starts[i + 1].second : help.size();
        std::string entry = help.substr(starts[i].second, end - starts[i].second);
        // Only the options that print and stop have no default.
        if (o != "--help" && o != "--version") {
            EXPECT_NE(entry.find("default"), std::string::npos) << entry;
        }
        if (o != "--help") {
            // The closing backquote is left out, so a row that shows a value after the name also
            // matches.
            EXPECT_NE(readme.find("| `" + o), std::string::npos) << o << " is not in the README's table";
        }
        // The manual writes each dash as \-.
        std::string roff;
        for (char c : o) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        // Searching from the OPTIONS heading keeps a mention earlier in the manual from counting.
        EXPECT_NE(manual.find(roff, manualOptions), std::string::npos) << o << " is not in the manual's options";
    }
}
