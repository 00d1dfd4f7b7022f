#include "engine/storage/FileStore.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Engine::FileStore;

namespace {

// Every entry of a folder, hidden ones included.
std::vector<std::string> RawEntries(const fs::path& folder) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    // The order of directory iteration is unspecified, so the names are sorted before being
    // compared.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FileStore, AtomicWriteRotatesBackupsNewestFirst) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    // Five writes with three backups: the last four texts survive as v5 in the file and v4, v3 and
    // v2 behind it, and v1 drops off the end.
    for (int i = 1; i <= 5; ++i) {
        std::string error;
        ASSERT_TRUE(store.WriteTextAtomic("save.json", "v" + std::to_string(i), 3, &error)) << error;
    }
    EXPECT_EQ(store.ReadText("save.json"), "v5");
    EXPECT_EQ(store.ReadText("save.json.bak1"), "v4");
    EXPECT_EQ(store.ReadText("save.json.bak2"), "v3");
    EXPECT_EQ(store.ReadText("save.json.bak3"), "v2");
    EXPECT_FALSE(store.Exists("save.json.bak4"));
    EXPECT_EQ(store.BackupNames("save.json"), (std::vector<std::string>{"save.json.bak1", "save.json.bak2", "save.json.bak3"}));

    // Without backups nothing but the file itself is left behind, and no temporaries either way.
    ASSERT_TRUE(store.WriteTextAtomic("plain.txt", "a"));
    ASSERT_TRUE(store.WriteTextAtomic("plain.txt", "b"));
    EXPECT_EQ(store.ReadText("plain.txt"), "b");
    EXPECT_TRUE(store.BackupNames("plain.txt").empty());
    EXPECT_EQ(RawEntries(dir.Path()), (std::vector<std::string>{"plain.txt", "save.json", "save.json.bak1",
                                                                "save.json.bak2", "save.json.bak3"}));
}

// A batch run skips writes that change nothing, but never misses a change made behind its back.
TEST(FileStore, SkippedUnchangedWritesStillReplaceAFileChangedByAnyoneElse) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v1", 3));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v1", 3));
    EXPECT_TRUE(store.Exists("save.json.bak1"));  // off by default: every write rotates
    EXPECT_TRUE(store.HoldsWritten("save.json", "v1"));
    // True needs both the same text and a file unchanged since this store wrote it; the checks
    // below break the second condition while keeping the text.
    EXPECT_FALSE(store.HoldsWritten("save.json", "v2"));

    store.SetSkipUnchangedWrites(true);
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v1", 3));
    EXPECT_FALSE(store.Exists("save.json.bak2"));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v2", 3));
    // The skipped write did not rotate, but this one does: the v1 in bak1 moves to bak2, and the
    // v1 in the file becomes bak1.
    EXPECT_EQ(store.ReadText("save.json.bak2"), "v1");

    // Rewritten in place, replaced by another store, deleted: each is written again.
    Testing::WriteFile(dir / "save.json", "v2");
    // The text is the same, yet the answer is no, because somebody else wrote the file. Comparing
    // contents alone would not notice that.
    EXPECT_FALSE(store.HoldsWritten("save.json", "v2"));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v2", 0));
    EXPECT_TRUE(store.HoldsWritten("save.json", "v2"));
    FileStore other(dir.Path());
    ASSERT_TRUE(other.WriteTextAtomic("save.json", "v2", 0));
    // Another store on the same folder counts as an outsider too; what was written is remembered
    // per store object.
    EXPECT_FALSE(store.HoldsWritten("save.json", "v2"));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v2", 0));
    ASSERT_TRUE(store.Delete("save.json"));
    EXPECT_FALSE(store.HoldsWritten("save.json", "v2"));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v2", 0));
    EXPECT_EQ(store.ReadText("save.json"), "v2");
}

// A batch run rotates the backups once per interval of wall time; each write is still whole.
TEST(FileStore, BackupsRotateAtMostOncePerIntervalWhenOneIsSet) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    double now = 100;
    // The clock is a variable of the test, so the interval passes without any real waiting.
    store.SetMonotonicClock([&now] { return now; });
    store.SetMinBackupInterval(1.0);
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v1", 3));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v2", 3));  // the first write over a file rotates
    now += 0.5;
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v3", 3));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v4", 3));
    EXPECT_EQ(store.ReadText("save.json"), "v4");
    EXPECT_EQ(store.BackupNames("save.json"), std::vector<std::string>{"save.json.bak1"});
    // At 100.5 only half the interval has passed, so v3 and v4 replace the file without rotating,
    // and the backup stays at v1.
    EXPECT_EQ(store.ReadText("save.json.bak1"), "v1");
    now += 0.5;
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v5", 3));
    // At 101 the full 1.0 s has passed and the rotation saves v4, the text just being replaced. v2
    // and v3 were overwritten in between and have no backup.
    EXPECT_EQ(store.ReadText("save.json.bak1"), "v4");
    EXPECT_EQ(store.ReadText("save.json.bak2"), "v1");
    // Each file keeps its own interval; no temporaries are left behind.
    ASSERT_TRUE(store.WriteTextAtomic("other.json", "a", 3));
    ASSERT_TRUE(store.WriteTextAtomic("other.json", "b", 3));
    // save.json rotated at this same clock reading, which must not hold back the first rotation of
    // another file.
    EXPECT_EQ(store.ReadText("other.json.bak1"), "a");
    EXPECT_EQ(RawEntries(dir.Path()), (std::vector<std::string>{"other.json", "other.json.bak1", "save.json",
                                                                "save.json.bak1", "save.json.bak2"}));
    // Off again (the desktop, a batch run's save at quit): every write rotates.
    store.SetMinBackupInterval(0);
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "v6", 3));
    EXPECT_EQ(store.ReadText("save.json.bak1"), "v5");
    // The clock has not moved since v5, yet v6 rotates: v5 goes to bak1, v4 to bak2 and v1 to
    // bak3.
    EXPECT_EQ(store.ReadText("save.json.bak3"), "v1");
}

TEST(FileStore, RefusesNamesThatLeaveTheFolder) {
    Testing::TempDir dir;
    const fs::path folder = dir / "data";
    fs::create_directories(folder);
    Testing::WriteFile(dir / "outside", "keep");
    Testing::WriteFile(folder / "inside", "in");
    FileStore store(folder);

    // Covers empty and dot names, paths upwards, an absolute path, both kinds of slash and an
    // embedded NUL. The last needs its length of 7 given, as the literal would otherwise end at
    // the NUL.
    const std::vector<std::string> bad = {"", ".", "..", "../outside", "../escaped", (dir / "outside").string(),
                                          "a/b", "a\\b", std::string("in\0side", 7)};
    for (const std::string& name : bad) {
        SCOPED_TRACE(testing::PrintToString(name));
        std::string error;
        EXPECT_FALSE(store.WriteTextAtomic(name, "x", 1, &error));
        EXPECT_NE(error.find("invalid file name"), std::string::npos) << error;
        EXPECT_FALSE(store.ReadText(name).has_value());
        EXPECT_FALSE(store.Exists(name));
        EXPECT_FALSE(store.Delete(name));
        // A bad name is refused as the target of a rename and, on the next line, as its source;
        // "inside" must still be there afterwards.
        EXPECT_FALSE(store.Rename("inside", name));
        EXPECT_FALSE(store.Rename(name, "moved"));
        EXPECT_TRUE(store.BackupNames(name).empty());
        // PathOf has no failure result to return, so it throws where the other calls report false
        // or an empty value.
        EXPECT_THROW(store.PathOf(name), std::invalid_argument);
    }
    EXPECT_EQ(Testing::ReadFile(dir / "outside"), "keep");
    EXPECT_FALSE(fs::exists(dir / "escaped"));
    EXPECT_EQ(RawEntries(folder), std::vector<std::string>{"inside"});
    // A leading dot alone is allowed; the name stays within the folder.
    EXPECT_EQ(store.PathOf(".hidden"), folder / ".hidden");
}

TEST(FileStore, FailedWriteKeepsThePreviousFile) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "old", 2));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "older-is-bak1", 2));
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "current", 2));
    // A non-empty folder where the oldest backup must go makes the rotation fail.
    fs::remove(dir / "save.json.bak2");
    fs::create_directories(dir / "save.json.bak2" / "blocker");

    std::string error;
    EXPECT_FALSE(store.WriteTextAtomic("save.json", "new", 2, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.ReadText("save.json"), "current");
    for (const auto& name : RawEntries(dir.Path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST(FileStore, ListsOnlyPlainFilesSorted) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    Testing::WriteFile(dir / "b.json", "{}");
    Testing::WriteFile(dir / "a.txt", "a");
    Testing::WriteFile(dir / ".a.txt.tmp-1234-0", "left by a crash");
    fs::create_directories(dir / "sub");
    Testing::WriteFile(dir / "sub" / "nested.json", "{}");

    // The temporary is left out although it is a plain file, and the subfolder is neither listed
    // nor searched.
    EXPECT_EQ(store.List(), (std::vector<std::string>{"a.txt", "b.json"}));
    EXPECT_FALSE(store.Exists("sub"));
    EXPECT_TRUE(store.Exists("a.txt"));
}

TEST(FileStore, ReadDeleteAndRename) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    std::string error;
    EXPECT_FALSE(store.ReadText("missing", &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(store.ReadText("folder", &error));
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;

    // Deleting what is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(store.Delete("missing"));
    EXPECT_FALSE(store.Delete("folder"));  // folders are not ours to delete

    // The explicit length of 8 keeps the part after the NUL, so this shows that text is stored by
    // length and not cut at the first zero byte.
    ASSERT_TRUE(store.WriteTextAtomic("a", std::string("with\0nul", 8)));
    EXPECT_EQ(store.ReadText("a"), std::string("with\0nul", 8));
    ASSERT_TRUE(store.WriteTextAtomic("b", "old b"));
    // Renaming onto an existing file replaces it: b takes over the contents of a.
    EXPECT_TRUE(store.Rename("a", "b"));
    EXPECT_FALSE(store.Exists("a"));
    EXPECT_EQ(store.ReadText("b"), std::string("with\0nul", 8));
    // The source went away with the first rename, so the same source fails now.
    EXPECT_FALSE(store.Rename("a", "c", &error));
    EXPECT_TRUE(store.Delete("b"));
    EXPECT_FALSE(store.Exists("b"));
}

}  // namespace

TEST(FileStore, DamagedCopiesInOneSecondNeverReplaceEachOther) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    EXPECT_EQ(store.KeepDamagedCopy("save.json", "first", 1700000000), "save.json.damaged-1700000000");
    // The second copy within the same second gets the suffix -2 and the third -3; the first has
    // none. The return value is the name actually used, which a caller cannot derive from the time
    // alone.
    EXPECT_EQ(store.KeepDamagedCopy("save.json", "second", 1700000000), "save.json.damaged-1700000000-2");
    EXPECT_EQ(store.KeepDamagedCopy("save.json", "third", 1700000000), "save.json.damaged-1700000000-3");
    EXPECT_EQ(store.ReadText("save.json.damaged-1700000000"), "first");
    EXPECT_EQ(store.ReadText("save.json.damaged-1700000000-2"), "second");
    // Past 2038 the name still holds the whole seconds.
    EXPECT_EQ(store.KeepDamagedCopy("save.json", "late", 4102444800LL), "save.json.damaged-4102444800");
    for (const auto& name : RawEntries(dir.Path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST(FileStore, LeftoverTemporariesOfDeadWritersAreRemoved) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    ASSERT_TRUE(store.WriteTextAtomic("save.json", "kept", 1));
    // A process id far above any the kernel hands out is not running.
    Testing::WriteFile(dir / ".save.json.tmp-99999999-0", "half");
    Testing::WriteFile(dir / ".save.json.tmp-99999999-1", "");
    // A live writer's temporary (this test's parent process, here) stays.
    const std::string live = ".save.json.tmp-" + std::to_string(::getppid()) + "-0";
    Testing::WriteFile(dir / live, "busy");
    // The result is the number of files removed. The finished save.json and the live writer's
    // temporary are not touched.
    EXPECT_EQ(store.RemoveLeftoverTemporaries(), 2);
    EXPECT_EQ(RawEntries(dir.Path()), (std::vector<std::string>{live, "save.json"}));
}

TEST(FileStore, DeleteWithBackupsLeavesNoCopyToComeBackFrom) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    // Four writes leave 3 in the file and 2, 1 and 0 in the backups, so there is a full set to
    // delete.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(store.WriteTextAtomic("save.json", std::to_string(i), 3));
    ASSERT_TRUE(store.WriteTextAtomic("other.json", "x", 1));
    ASSERT_EQ(store.BackupNames("save.json").size(), 3u);
    EXPECT_TRUE(store.DeleteWithBackups("save.json"));
    // The file and its three backups are gone, while another file in the same folder stays.
    EXPECT_EQ(RawEntries(dir.Path()), (std::vector<std::string>{"other.json"}));
    EXPECT_TRUE(store.DeleteWithBackups("save.json"));  // nothing left: still no error
}

// Someone removed the data folder while the game ran: the next save makes it again.
TEST(FileStore, AFolderRemovedWhileRunningIsMadeAgainByTheNextWrite) {
    Testing::TempDir dir;
    const fs::path folder = dir / "data";
    fs::create_directories(folder);
    FileStore store(folder);
    ASSERT_TRUE(store.WriteTextAtomic("game.save", "one", 3));
    fs::remove_all(folder);
    std::string error;
    EXPECT_TRUE(store.WriteTextAtomic("game.save", "two", 3, &error)) << error;
    EXPECT_EQ(store.ReadText("game.save"), "two");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A file over the reader's limit is not read at all, and can be moved aside whole.
TEST(FileStore, AFileLargerThanTheLimitIsRefusedUnreadAndMovedAside) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    ASSERT_TRUE(store.WriteTextAtomic("big", std::string(1001, '[')));
    std::string error;
    bool tooLarge = false;
    EXPECT_FALSE(store.ReadText("big", &error, 1000, &tooLarge));
    EXPECT_TRUE(tooLarge);
    EXPECT_NE(error.find("larger than 1000 bytes"), std::string::npos) << error;
    EXPECT_EQ(store.ReadText("big", nullptr, 1001, &tooLarge)->size(), 1001u);
    EXPECT_FALSE(tooLarge);

    auto first = store.MoveDamagedAside("big", 42);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "big.damaged-42");
    EXPECT_FALSE(store.Exists("big"));
    ASSERT_TRUE(store.WriteTextAtomic("big", "again"));
    EXPECT_EQ(store.MoveDamagedAside("big", 42).value_or(""), "big.damaged-42-2");
    EXPECT_EQ(store.ReadText("big.damaged-42")->size(), 1001u);
    EXPECT_FALSE(store.MoveDamagedAside("missing", 42, &error));
}

namespace {

// Background writes: the writer thread lands the texts in the order they were queued, each with
// the same backups and atomic replace as a direct write, and every read comes after them.
TEST(FileStore, QueuedWritesLandInOrderWithBackupsAndEveryReadWaitsForThem) {
    Testing::TempDir dir;
    std::string text;
    {
        FileStore store(dir.Path());
        store.SetBackgroundWrites(true);
        for (int i = 1; i <= 4; ++i) {
            text = "v" + std::to_string(i);
            std::string error;
            ASSERT_TRUE(store.WriteTextAtomicQueued("save.json", text, 3, &error)) << error;
            text = "level " + std::to_string(i);
            ASSERT_TRUE(store.WriteTextAtomicQueued("level.json", text, 0, &error)) << error;
            // Without waiting a reader sees the newest of each file.
            ASSERT_EQ(store.ReadText("save.json"), "v" + std::to_string(i));
            ASSERT_EQ(store.ReadText("level.json"), "level " + std::to_string(i));
        }
        EXPECT_EQ(store.ReadText("save.json.bak1"), "v3");
        EXPECT_EQ(store.ReadText("save.json.bak3"), "v1");

        // Queued back to back and never waited for: the store's end still writes the last one.
        for (int i = 5; i <= 40; ++i) {
            text = "v" + std::to_string(i);
            ASSERT_TRUE(store.WriteTextAtomicQueued("save.json", text, 3));
        }
        // A delete comes after the write queued before it, so nothing comes back.
        text = "gone";
        ASSERT_TRUE(store.WriteTextAtomicQueued("other.json", text, 2));
        ASSERT_TRUE(store.DeleteWithBackups("other.json"));
        EXPECT_FALSE(store.Exists("other.json"));
    }
    FileStore after(dir.Path());
    EXPECT_EQ(after.ReadText("save.json"), "v40");
    EXPECT_FALSE(after.Exists("other.json"));
    EXPECT_TRUE(after.BackupNames("other.json").empty());
    for (const auto& name : RawEntries(dir.Path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST(FileStore, AFailedQueuedWriteIsReportedOnceAndKeepsThePreviousFile) {
    Testing::TempDir dir;
    FileStore store(dir.Path());
    store.SetBackgroundWrites(true);
    std::string text = "old";
    ASSERT_TRUE(store.WriteTextAtomicQueued("save.json", text, 2));
    ASSERT_TRUE(store.FlushWrites());
    text = "current";
    ASSERT_TRUE(store.WriteTextAtomicQueued("save.json", text, 2));
    ASSERT_TRUE(store.FlushWrites());
    fs::remove(dir / "save.json.bak2");
    fs::create_directories(dir / "save.json.bak2" / "blocker");

    text = "new";
    ASSERT_TRUE(store.WriteTextAtomicQueued("save.json", text, 2));
    std::string error;
    EXPECT_FALSE(store.FlushWrites(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(store.FlushWrites());  // reported once
    EXPECT_EQ(store.ReadText("save.json"), "current");

    // Not flushed: the next queued write tells of the failure before it, and is queued anyway.
    text = "newer";
    ASSERT_TRUE(store.WriteTextAtomicQueued("save.json", text, 2));
    EXPECT_EQ(store.ReadText("save.json"), "current");  // waits for "newer" to fail
    fs::remove_all(dir / "save.json.bak2");
    text = "last";
    error.clear();
    EXPECT_FALSE(store.WriteTextAtomicQueued("save.json", text, 2, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(store.FlushWrites(&error)) << error;
    EXPECT_EQ(store.ReadText("save.json"), "last");
}

}  // namespace
