/*
 * Checks the two steps that find the content folder: a path rule that turns a binary's path into
 * the share folder of its prefix, and a search through candidate folders for one holding a
 * map.json file. The search runs on real folders that the test fills step by step, so its
 * expectations depend on the order of the writes.
 */
#include "game/content/GameContent.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using Content::GameContent;

TEST(ContentDirectory, AnInstalledBinaryReadsTheShareFolderOfItsPrefix) {
    EXPECT_EQ(GameContent::InstalledDirectory("/usr/bin/timbercrew"), "/usr/share/timbercrew");
    // What stands before bin is the prefix and is kept whole, here /tmp/unpacked/usr/local.
    EXPECT_EQ(GameContent::InstalledDirectory("/tmp/unpacked/usr/local/bin/timbercrew"),
              "/tmp/unpacked/usr/local/share/timbercrew");
}

TEST(ContentDirectory, TheFirstFolderHoldingContentWins) {
    Testing::TempDir tmp;
    auto installed = tmp / "share" / "timbercrew";
    auto empty = tmp / "empty";
    auto sources = tmp / "content";
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(sources);
    Testing::WriteFile(sources / "map.json", "{}");
    // A folder named map.json is no content.
    std::filesystem::create_directories(empty / "map.json");

    // Nothing installed: the build tree's folder.
    EXPECT_EQ(GameContent::FirstWithContent({installed, empty, sources}), sources);
    Testing::WriteFile(installed / "map.json", "{}");
    EXPECT_EQ(GameContent::FirstWithContent({installed, sources}), installed);
    // None holds content: the last, for the loader to name in its error.
    EXPECT_EQ(GameContent::FirstWithContent({tmp / "missing", empty}), empty);
    // With no candidates there is no last folder to fall back on, so the answer is an empty path.
    EXPECT_EQ(GameContent::FirstWithContent({}), std::filesystem::path());
}
