/*
 * Checks how the data folder is chosen and created: an explicit path first, then XDG_DATA_HOME,
 * then HOME. ScopedEnv replaces the environment variables for a test and puts them back
 * afterwards, so the results do not depend on the machine.
 */
#include "engine/storage/DataFolder.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using Engine::DataFolder;

namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the name by pointer, so it must outlive the object; a null value unsets the variable.
    // Objects for the same name may nest, as the inner one restores what the outer one set.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string, because a later setenv may invalidate what getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolder, PrefersExplicitThenXdgThenHome) {
    Testing::TempDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    ScopedEnv homeEnv("HOME", home.c_str());

    fs::path explicitDir = dir / "given" / "deep";
    EXPECT_EQ(DataFolder::Resolve(explicitDir), explicitDir);
    EXPECT_TRUE(fs::is_directory(explicitDir));

    EXPECT_EQ(DataFolder::Resolve(std::nullopt), dir / "xdg" / "timbercrew");
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "timbercrew"));

    {
        ScopedEnv relative("XDG_DATA_HOME", "not/absolute");  // ignored, as the XDG rules say
        EXPECT_EQ(DataFolder::Resolve(std::nullopt), dir / "home" / ".local" / "share" / "timbercrew");
    }
    {
        ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
        ScopedEnv noHome("HOME", nullptr);
        // With neither variable there is no further fallback, so Resolve throws.
        EXPECT_THROW(DataFolder::Resolve(std::nullopt), std::runtime_error);
    }
}

TEST(DataFolder, FailsClearlyWhenTheFolderCannotBeMade) {
    Testing::TempDir dir;
    Testing::WriteFile(dir / "file", "x");
    // A plain file in the folder's place, a path below a plain file, and an empty path.
    for (const fs::path& p : {dir / "file", dir / "file" / "below", fs::path()}) {
        SCOPED_TRACE(p.string());
        try {
            DataFolder::Resolve(p);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("data folder"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
