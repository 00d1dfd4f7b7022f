/*
 * Checks that preferences set in memory survive a Save and a Load by a second PreferenceStore, and
 * that a damaged file is put aside rather than lost. Each case builds a FileStore on its own
 * temporary folder and hands it to the preference store, so both look at the same files. The tests
 * then read the folder through the FileStore to see what Save and Load left there.
 */
#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PreferenceStore.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using Engine::FileStore;
using Engine::PreferenceStore;

namespace {

constexpr const char* Name = "preferences.prefs";

TEST(PreferenceStore, RoundTripsThroughSaveAndLoad) {
    Testing::TempDir dir;
    FileStore files(dir.Path());
    {
        PreferenceStore prefs(files, Name);
        ASSERT_TRUE(prefs.Load());  // no file yet
        prefs.SetString("name", "Ada \"the\" axe");
        prefs.SetInt("level", -42);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("level", 7);
        ASSERT_TRUE(prefs.Save());
        // The first Save had no file to rotate, so this backup can only come from the second one.
        EXPECT_TRUE(files.Exists(std::string(Name) + ".bak1"));
    }
    PreferenceStore prefs(files, Name);
    ASSERT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.GetString("name", ""), "Ada \"the\" axe");
    EXPECT_EQ(prefs.GetInt("level", 0), 7);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume", 1.0f), 0.25f);
    EXPECT_FALSE(prefs.HasKey("gone"));

    // Another type than asked reads as the default; whole numbers still read as floats.
    EXPECT_EQ(prefs.GetInt("name", 5), 5);
    EXPECT_EQ(prefs.GetInt("volume", 5), 5);
    EXPECT_EQ(prefs.GetString("level", "d"), "d");
    EXPECT_FLOAT_EQ(prefs.GetFloat("level", 0.0f), 7.0f);
    EXPECT_EQ(prefs.GetInt("missing", 3), 3);

    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    // Loading again would bring "name" back if Save had not written the emptied state to disk.
    ASSERT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey("name"));
}

TEST(PreferenceStore, RefusesFileNamesTheLevelCleanupWouldDelete) {
    Testing::TempDir dir;
    FileStore files(dir.Path());
    // FileStore itself takes a plain .json name, so this refusal is the preference store's own;
    // the next name has the accepted ending but leaves the folder.
    EXPECT_THROW(PreferenceStore(files, "preferences.json"), std::invalid_argument);
    EXPECT_THROW(PreferenceStore(files, "../preferences.prefs"), std::invalid_argument);
}

TEST(PreferenceStore, KeepsADamagedFileAsideAndStartsEmpty) {
    // Also a file past the size limit (refused unread) and one nested past the depth limit.
    const std::vector<std::string> damaged = {"{\"volume\": 0.5", "[1, 2]", "", "\"text\"", "{\"a\":1}{",
                                              std::string(PreferenceStore::MaxFileBytes + 1, ' '),
                                              "{\"a\":" + std::string(1000, '[')};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        Testing::TempDir dir;
        FileStore files(dir.Path());
        Testing::WriteFile(dir / Name, text);

        Engine::ScopedLogCapture log;
        PreferenceStore prefs(files, Name);
        EXPECT_FALSE(prefs.Load());
        EXPECT_FALSE(prefs.HasKey("volume"));
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, (dir / Name).string()));

        auto names = files.List();
        // A single entry means the damaged text no longer sits under Name, where the next Save
        // would replace it.
        ASSERT_EQ(names.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the changing suffix open.
        EXPECT_EQ(names[0].rfind(std::string(Name) + ".damaged-", 0), 0u) << names[0];
        EXPECT_EQ(files.ReadText(names[0]), text);

        prefs.SetInt("fresh", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_TRUE(files.Exists(names[0]));
    }
}

}  // namespace
