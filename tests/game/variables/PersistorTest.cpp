#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/FileStore.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/JsonHelper.h"
#include "game/variables/PersistableDataAsset.h"
#include "game/variables/PersistentDataSerializer.h"
#include "game/variables/PreferencesSerializer.h"
#include "game/variables/SaveDataWatcher.h"
#include "game/variables/VariablePersistor.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>

using namespace Korvel::Variables::Persistance;
using Variables::Source::Persistance::PersistableDataAsset;

namespace {

// An asset whose value is plain text, with switches that make writing or reading it throw.
struct FakeAsset : PersistableDataAsset {
    // Default copies the member Value, not the parameter, which has been moved from by then. This
    // relies on Value being declared before Default.
    FakeAsset(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)), Default(Value) {}
    std::string Key, Value, Default;
    bool FailGet = false, FailSet = false;
    int Loads = 0;
    std::string GetKey() override { return Key; }
    std::string GetStringValue() override {
        if (FailGet) throw std::runtime_error("cannot write");
        return Value;
    }
    void SetStringValue(const std::string& v) override {
        ++Loads;
        if (FailSet) throw std::runtime_error("cannot read");
        Value = v;
    }
    void ResetToDefaultValue() override { Value = Default; }
};

struct PersistorFixture : ::testing::Test {
    // Declared before the runtime, so the folder is still there while the runtime shuts down.
    Testing::TempDir dir;
    Engine::Runtime rt;
    Engine::ScopedLogCapture log;
    PersistentDataSerializer* files = nullptr;

    void SetUp() override {
        // Comes before any save or load, so that the files land in the temporary folder.
        rt.SetDataFolder(dir.Path());
        files = &rt.Assets().Create<PersistentDataSerializer>("FileSerializer");
    }
    FakeAsset& Asset(const std::string& key, const std::string& value) {
        // The registry's count goes into the name, so two assets with the same key still get
        // different names, as the duplicate-key test needs.
        return rt.Assets().Create<FakeAsset>("asset-" + key + std::to_string(rt.Assets().Count()), key, value);
    }
    // A null serializer means the file serializer here, so a test of a truly missing one has to
    // construct its persistor directly.
    VariablePersistor& Persistor(std::vector<VariablePersistor::Item*> items, ValueSerializer* serializer = nullptr) {
        return rt.Assets().Create<VariablePersistor>("persistor" + std::to_string(rt.Assets().Count()), "game.save",
                                                     std::move(items), serializer ? serializer : files);
    }
    std::string SaveText() { return Testing::ReadFile(dir / "game.save"); }
};

}  // namespace

TEST_F(PersistorFixture, ContainerHoldsOneEntryPerAssetAsEscapedStrings) {
    auto& company = Asset("Company", R"({"Level":3,"Xp":120})");
    auto& storage = rt.Assets().Create<UI::Utils::GenericStorage>("GenericStorage");
    Persistor({&company, &storage}).Save();
    // An asset's JSON is stored as a string inside the container, hence the escaped quotes: the
    // container stays the same whatever format an asset uses.
    EXPECT_EQ(SaveText(),
              R"({"Items":[{"Key":"Company","Value":"{\"Level\":3,\"Xp\":120}"},{"Key":"GenericStorage","Value":"{\"Flags\":[]}"}]})");
}

TEST_F(PersistorFixture, FirstRunKeepsDefaultsAndFirstSaveCreatesTheFile) {
    auto& a = Asset("a", "default");
    auto& p = Persistor({&a});
    p.Load();
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Info, "Persistor</color> - Loading data from \""));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning,
                                  "Load was unsuccesfull, this might be because no save file was created previously"));
    EXPECT_EQ(a.Value, "default");
    // The flag is set only on assets that received text from a load, so it stays false on a first
    // run.
    EXPECT_FALSE(a.SkipDefaultValueReset);
    // A load on its own creates no file.
    EXPECT_FALSE(std::filesystem::exists(dir / "game.save"));
    p.Save();
    EXPECT_TRUE(std::filesystem::exists(dir / "game.save"));
}

TEST_F(PersistorFixture, LoadDistributesEntriesAndIgnoresUnknownOnes) {
    Testing::WriteFile(dir / "game.save",
                       R"({"Items":[{"Key":"gone","Value":"x"},{"Key":"a","Value":"loaded"},{"Key":"a","Value":"later"}]})");
    auto& a = Asset("a", "default");
    auto& missing = Asset("missing", "kept");
    auto& p = Persistor({&a, &missing});
    p.Load();
    EXPECT_EQ(a.Value, "later");  // a later entry with the same key wins
    EXPECT_TRUE(a.SkipDefaultValueReset);
    EXPECT_EQ(missing.Value, "kept");
    EXPECT_FALSE(missing.SkipDefaultValueReset);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "Item \"missing\" not found in persistent storage"));
    p.Save();
    // A save writes the entries of its own assets only, so an entry no asset claims is gone after
    // the next save.
    EXPECT_EQ(SaveText().find("gone"), std::string::npos);
}

// A save that exists but holds no entries is a lost save, not a first run.
TEST_F(PersistorFixture, AnEmptyBlankOrItemLessSaveIsDamagedAndTheBackupLoads) {
    for (const std::string text : {"", "  \n", "{}", R"({"Items":[]})", R"({"Items":null})",
                                   R"({"Items":[{"Key":"zzz","Value":"1"}]})"}) {
        for (auto& e : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(e.path());
        auto& a = Asset("a", "good");
        auto& p = Persistor({&a});
        p.Save();
        p.Save();  // bak1 holds "good"
        Testing::WriteFile(dir / "game.save", text);
        a.Value = "memory";
        p.Load();
        EXPECT_EQ(a.Value, "good") << '"' << text << '"';
        int damaged = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("game.save.damaged-", 0) == 0) {
                ++damaged;
                EXPECT_EQ(Testing::ReadFile(e.path()), text);
            }
        EXPECT_EQ(damaged, 1) << '"' << text << '"';
    }
}

// Throws the JSON error an asset raises on text it can't parse, before the value is touched. That
// sends the load to the backups, whereas the error thrown through FailSet is reported as a problem
// with the asset.
struct PickyAsset : FakeAsset {
    using FakeAsset::FakeAsset;
    void SetStringValue(const std::string& v) override {
        if (v == "garbage") throw Engine::JsonError("garbage");
        FakeAsset::SetStringValue(v);
    }
};

TEST_F(PersistorFixture, AnUnreadableEntryComesFromTheNewestBackupWhereItReads) {
    auto& coins = rt.Assets().Create<PickyAsset>("coins", "coins", "10");
    auto& other = Asset("other", "o1");
    auto& p = Persistor({&coins, &other});
    p.Save();  // becomes bak2: coins 10
    coins.Value = "garbage";
    p.Save();  // becomes bak1: an unreadable coins entry
    coins.Value = "30";
    other.Value = "o3";
    // Now game.save has coins 30, bak1 has garbage and bak2 has 10.
    p.Save();
    // The coins entry of the newest file is replaced by garbage.
    std::string text = SaveText();
    // The four characters replaced are 30 with its quotes, so the file stays valid JSON and only
    // this entry is unreadable.
    text.replace(text.find("\"30\""), 4, "\"garbage\"");
    Testing::WriteFile(dir / "game.save", text);

    coins.Value = other.Value = "memory";
    p.Load();
    EXPECT_EQ(coins.Value, "10");  // bak1 has garbage too; bak2 reads
    EXPECT_EQ(other.Value, "o3");  // the rest comes from the newest file
    EXPECT_TRUE(coins.SkipDefaultValueReset);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "Entry \"coins\" was taken from the backup"));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "game.save.bak2"));
    // The original is kept before the next save writes over it.
    int damaged = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        damaged += e.path().filename().string().rfind("game.save.damaged-", 0) == 0;
    EXPECT_EQ(damaged, 1);

    // No backup has it: the asset keeps what it had, with an error naming the key.
    for (const std::string& b : rt.Files().BackupNames("game.save")) rt.Files().Delete(b);
    coins.Value = "memory";
    p.Load();
    EXPECT_EQ(coins.Value, "memory");
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "has a readable entry \"coins\""));
}

// A listed asset without its entry is a loss like an unreadable entry, not a fresh start.
TEST_F(PersistorFixture, AMissingEntryComesFromTheNewestBackupThatHasIt) {
    auto& coins = Asset("coins", "2086");
    auto& other = Asset("other", "o1");
    auto& p = Persistor({&coins, &other});
    p.Save();
    other.Value = "o2";
    p.Save();  // bak1 holds coins 2086
    Testing::WriteFile(dir / "game.save", R"({"Items":[{"Key":"other","Value":"o3"}]})");
    coins.Value = other.Value = "memory";
    p.Load();
    EXPECT_EQ(coins.Value, "2086");
    EXPECT_EQ(other.Value, "o3");
    EXPECT_TRUE(coins.SkipDefaultValueReset);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "Item \"coins\" not found in persistent storage"));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "Entry \"coins\" was taken from the backup"));
    int damaged = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("game.save.damaged-", 0) == 0) {
            ++damaged;
            EXPECT_EQ(Testing::ReadFile(e.path()), R"({"Items":[{"Key":"other","Value":"o3"}]})");
        }
    EXPECT_EQ(damaged, 1);

    // An asset new in this build: no file has its entry, so it keeps its state and no copy is made.
    p.Save();
    auto& added = Asset("added", "fresh");
    auto& next = Persistor({&coins, &other, &added});
    next.Load();
    EXPECT_EQ(added.Value, "fresh");
    EXPECT_FALSE(added.SkipDefaultValueReset);
    damaged = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        damaged += e.path().filename().string().rfind("game.save.damaged-", 0) == 0;
    EXPECT_EQ(damaged, 1);
}

// A save past the size or nesting limit is refused with one line and kept aside; it costs
// neither the memory nor the time a parse of it would.
TEST_F(PersistorFixture, ASaveOverTheSizeOrDepthLimitIsKeptAsideAndTheBackupLoads) {
    for (const std::string& text : {std::string(PersistentDataSerializer::MaxSaveBytes + 1, '['),
                                    std::string(100000, '[')}) {
        for (auto& e : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(e.path());
        auto& a = Asset("a", "good");
        auto& p = Persistor({&a});
        p.Save();
        p.Save();
        Testing::WriteFile(dir / "game.save", text);
        a.Value = "memory";
        log.Sink.Clear();
        p.Load();
        EXPECT_EQ(a.Value, "good") << text.size();
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, text.size() > 100000 ? "larger than" : "nested deeper than"))
            << text.size();
        std::vector<size_t> kept;
        for (auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("game.save.damaged-", 0) == 0) kept.push_back(std::filesystem::file_size(e.path()));
        EXPECT_EQ(kept, std::vector<size_t>{text.size()});
        p.Save();
        EXPECT_NE(SaveText().find("good"), std::string::npos);
    }
}

TEST_F(PersistorFixture, AnIntactSaveKeepsNoDamagedCopy) {
    auto& a = Asset("a", "1");
    auto& p = Persistor({&a});
    p.Save();
    // The second save makes a backup, so the load has one at hand and still must leave no damaged
    // copy.
    p.Save();
    p.Load();
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

TEST_F(PersistorFixture, DuplicateKeysKeepFirstPositionWithLastText) {
    auto& first = Asset("dup", "first");
    auto& other = Asset("other", "o");
    auto& last = Asset("dup", "last");
    auto& p = Persistor({&first, &other, &last});
    p.Save();
    // The entry stands where the first "dup" asset put it but carries the text of the last one.
    EXPECT_EQ(SaveText(), R"({"Items":[{"Key":"dup","Value":"last"},{"Key":"other","Value":"o"}]})");
    first.Value = last.Value = "changed";
    p.Load();
    // Both assets share the one stored entry, so the first asset's own text does not survive a
    // save and load.
    EXPECT_EQ(first.Value, "last");
    EXPECT_EQ(last.Value, "last");
}

// Assets that write straight into the save's buffers, as variables do.
struct DirectAsset : FakeAsset {
    using FakeAsset::FakeAsset;
    // Assigning reuses the memory the buffer already has, so a text no longer than an earlier one
    // needs no new allocation.
    void WriteKey(std::string& out) override { out.assign(Key); }
    void WriteStringValue(std::string& out) override {
        // Throws before the buffer is touched, so it may still hold text from the previous save
        // when the asset fails.
        if (FailGet) throw std::runtime_error("cannot write");
        out.assign(Value);
    }
};

// Each save's entries live in buffers kept from the last one: nothing of an earlier save may
// show through, and a save like the last one costs no heap.
TEST_F(PersistorFixture, ReusedSaveBuffersHoldExactlyThisSave) {
    // The long keys and values do not fit inside a string object itself, so a buffer that is not
    // reused would show up as an allocation.
    auto& a = rt.Assets().Create<DirectAsset>("a", "a_rather_long_key_name", std::string(200, 'x'));
    // Mixes a quote, a backslash, a two-byte UTF-8 letter and a control character to exercise the
    // escaping.
    auto& b = rt.Assets().Create<DirectAsset>("b", "second_long_key_name", "quote \" back \\ caf\xc3\xa9 \x01");
    auto& c = rt.Assets().Create<DirectAsset>("c", "a_rather_long_key_name", "dup");
    auto& d = Asset("plain", "p");
    auto& p = Persistor({&a, &b, &c, &d});
    // Builds the expected text with the general JSON writer, so the persistor's output must match
    // it byte for byte.
    auto expected = [](std::vector<std::pair<std::string, std::string>> entries) {
        Korvel::Variables::Utils::JsonHelper::Wrapper<Korvel::Variables::Utils::JsonHelper::DictionaryWrapper> w;
        for (auto& [k, v] : entries) w.Items.push_back({k, v});
        Engine::Json j = w;
        return Engine::DumpJson(j);
    };
    std::string text;
    p.WriteStringValue(text);
    EXPECT_EQ(text, expected({{"a_rather_long_key_name", "dup"}, {"second_long_key_name", b.Value}, {"plain", "p"}}));

    // With c failing, its key goes back to the value of a, and b drops out entirely. Leftovers of
    // "dup", of the 200 characters or of b's entry would show in the comparison.
    a.Value = "short";
    c.FailGet = true;
    b.FailGet = true;
    p.WriteStringValue(text);
    EXPECT_EQ(text, expected({{"a_rather_long_key_name", "short"}, {"plain", "p"}}));
    EXPECT_EQ(p.GetStringValue(), text);

    b.FailGet = c.FailGet = false;
    c.Value = std::string(150, 'y');
    // Lets the buffers grow to the new sizes before the guard starts counting; the save inside the
    // guard then repeats this one.
    p.WriteStringValue(text);
    {
        Engine::Testing::AllocationGuard guard;
        p.WriteStringValue(text);
        // The plain asset's short text fits in its string; the others write into the buffers.
        EXPECT_EQ(guard.Count(), 0u);
    }
    EXPECT_EQ(text, expected({{"a_rather_long_key_name", c.Value}, {"second_long_key_name", b.Value}, {"plain", "p"}}));
}

// With the log off (release, batch runs) a save formats nothing: once warm, writing the file
// with its backups costs no heap at all.
TEST_F(PersistorFixture, AWarmSaveWithTheLogOffAllocatesNothing) {
    auto& a = rt.Assets().Create<DirectAsset>("a", "a_rather_long_key_name", std::string(300, 'x'));
    auto& p = Persistor({&a});
    // Written by the caller, and queued for the writer thread (the window's saves).
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "direct");
        rt.Files().SetBackgroundWrites(background);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(p.Save());  // the backups all exist: rotation is warm too
        ASSERT_TRUE(rt.Files().FlushWrites());
        const std::string before = SaveText();
        Engine::Log::SetEnabled(false);
        size_t count = 0;
        {
            Engine::Testing::AllocationGuard guard;
            a.Value[0] = a.Value[0] == 'y' ? 'z' : 'y';
            const bool saved = p.Save();
            count = guard.Count();
            EXPECT_TRUE(saved);
        }
        Engine::Log::SetEnabled(true);
        EXPECT_EQ(count, 0u);
        ASSERT_TRUE(rt.Files().FlushWrites());
        EXPECT_EQ(Testing::ReadFile(dir / "game.save.bak1"), before);
        EXPECT_NE(SaveText(), before);
    }
}

TEST_F(PersistorFixture, OneFailingAssetDoesNotStopTheOthers) {
    auto& bad = Asset("bad", "b");
    auto& good = Asset("good", "g");
    bad.FailGet = true;
    auto& p = Persistor({&bad, &good});
    p.Save();
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error,
                                  "Problem getting data to be saved for key, exception: cannot write"));
    // The failing asset has no entry at all, rather than an empty one.
    EXPECT_EQ(SaveText(), R"({"Items":[{"Key":"good","Value":"g"}]})");

    Testing::WriteFile(dir / "game.save", R"({"Items":[{"Key":"bad","Value":"x"},{"Key":"good","Value":"y"}]})");
    bad.FailSet = true;
    p.Load();
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Problem loading variable \"bad\", exception: cannot read"));
    // The entry was found but could not be set, so the asset does not count as loaded.
    EXPECT_FALSE(bad.SkipDefaultValueReset);
    EXPECT_EQ(good.Value, "y");
}

TEST_F(PersistorFixture, MissingSerializerIsReported) {
    auto& a = Asset("a", "1");
    // Constructed directly, because the Persistor helper would replace the null with the file
    // serializer.
    VariablePersistor p("game.save", {&a}, nullptr);
    p.Load();
    p.Save();
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Serializer is missing, please assing one"));
    EXPECT_FALSE(std::filesystem::exists(dir / "game.save"));
}

TEST_F(PersistorFixture, DeleteAllAndResetAllTouchOnlyTheirSide) {
    auto& a = Asset("a", "default");
    auto& p = Persistor({&a});
    a.Value = "played";
    p.Save();
    // Saves a second time so that there is a backup for DeleteAll to remove.
    p.Save();
    p.DeleteAll();
    // The backups go too, or the next start would load one of them.
    EXPECT_FALSE(std::filesystem::exists(dir / "game.save"));
    EXPECT_TRUE(rt.Files().BackupNames("game.save").empty());
    a.Value = "memory";
    p.Load();
    EXPECT_EQ(a.Value, "memory");
    a.Value = "played";
    p.Save();
    p.ResetAll();
    EXPECT_EQ(a.Value, "default");
    // ResetAll changes the assets in memory only; the file keeps the played value until the next
    // save.
    EXPECT_NE(SaveText().find("played"), std::string::npos);
}

TEST_F(PersistorFixture, DamagedFileIsKeptAndTheNewestReadableBackupLoads) {
    auto& a = Asset("a", "v1");
    auto& p = Persistor({&a});
    p.Save();
    a.Value = "v2";
    // This save moves v1 to bak1 and puts v2 in game.save. The torn text then replaces v2, which
    // leaves v1 as the newest readable value.
    p.Save();
    Testing::WriteFile(dir / "game.save", "{\"Items\":[{\"Key\":");  // torn write
    a.Value = "memory";
    p.Load();
    EXPECT_EQ(a.Value, "v1");  // bak1 holds the save before the damaged one
    bool kept = false;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("game.save.damaged-", 0) == 0) {
            kept = true;
            EXPECT_EQ(Testing::ReadFile(e.path()), "{\"Items\":[{\"Key\":");
            EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, e.path().filename().string()));
        }
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "Loaded the backup"));
    p.Save();  // the damaged copy stays untouched
    EXPECT_NE(SaveText().find("v1"), std::string::npos);
}

TEST_F(PersistorFixture, DamagedFileWithoutBackupsStartsFromDefaultsAndLoadsTheNextPersistor) {
    Testing::WriteFile(dir / "game.save", "not json at all");
    Testing::WriteFile(dir / "other.save", R"({"Items":[{"Key":"b","Value":"loaded"}]})");
    auto& a = Asset("a", "default");
    auto& b = Asset("b", "default");
    auto& first = Persistor({&a});
    auto& second = rt.Assets().Create<VariablePersistor>("second", "other.save", std::vector<VariablePersistor::Item*>{&b}, files);
    // The damage must stay with this persistor: the load neither throws nor keeps the second one
    // from reading its own file.
    first.Load();
    second.Load();
    EXPECT_EQ(a.Value, "default");
    EXPECT_EQ(b.Value, "loaded");
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "No readable backup"));
}

TEST_F(PersistorFixture, PreferencesSerializerStoresTheSameText) {
    auto& prefs = rt.Assets().Create<PreferencesSerializer>("Prefs");
    auto& a = Asset("a", "pref-value");
    auto& p = Persistor({&a}, &prefs);
    // Nothing is stored yet, so this reports the same warning as a first run with files.
    p.Load();
    EXPECT_TRUE(log.Sink.Contains("Load was unsuccesfull"));
    p.Save();
    a.Value = "other";
    p.Load();
    EXPECT_EQ(a.Value, "pref-value");
    p.DeleteAll();
    a.Value = "x";
    p.Load();
    EXPECT_EQ(a.Value, "x");
}

TEST_F(PersistorFixture, WatcherLoadsOnCreationSavesOnTimerFocusLossAndQuit) {
    auto& a = Asset("a", "default");
    auto& p = Persistor({&a});
    Testing::WriteFile(dir / "game.save", R"({"Items":[{"Key":"a","Value":"saved"}]})");
    // The builder runs during LoadScene, so the watcher has already loaded the save when that call
    // returns. The 30 is its save interval in seconds.
    rt.Scenes().Register("Boot", [&](Engine::Scene& s) { s.CreateObject("w").AddComponent<SaveDataWatcher>(std::vector{&p}, 30); });
    rt.Scenes().LoadScene("Boot");
    EXPECT_EQ(a.Value, "saved");  // before any frame ran

    // Counts saves from the start of the test through the log message, whatever triggered them.
    auto saves = [&] {
        int n = 0;
        for (auto& e : log.Sink.Entries()) n += e.Message.find("Saving data to persistent storage") != std::string::npos;
        return n;
    };
    // A second watcher (the boot scene built again) removes itself: no load, no timer.
    rt.Scenes().Register("Boot2", [&](Engine::Scene& s) { s.CreateObject("w").AddComponent<SaveDataWatcher>(std::vector{&p}, 30); });
    // Differs from the saved text, so a load by the second watcher would show.
    a.Value = "memory";
    rt.Scenes().LoadScene("Boot2");
    EXPECT_EQ(a.Value, "memory");

    // Runs to 29 seconds without a save, then to 31 with exactly one. The margin on both sides of
    // 30 keeps the rounding of 1/60 from mattering, and a second live timer would make it two
    // saves.
    for (int i = 0; i < 60 * 29; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(saves(), 0);
    for (int i = 0; i < 60 * 2; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(saves(), 1);
    EXPECT_NE(SaveText().find("memory"), std::string::npos);

    rt.App().SetFocus(false);
    EXPECT_EQ(saves(), 2);
    // Only losing focus saves; getting it back must not.
    rt.App().SetFocus(true);
    EXPECT_EQ(saves(), 2);
    rt.App().Quit();
    EXPECT_EQ(saves(), 3);
}

// A batch run: the timer falls due many times a wall second; the file is written at most once
// a wall second, the put-off state goes out with the next due save, the sub-level change and quit.
TEST_F(PersistorFixture, BatchAutosavesWriteOnceAWallSecondAndNothingIsLost) {
    auto& a = Asset("a", "v0");
    auto& p = Persistor({&a});
    double wall = 100;
    rt.Files().SetMonotonicClock([&wall] { return wall; });
    rt.Files().SetMinSaveInterval(1.0);
    rt.Scenes().Register("Boot", [&](Engine::Scene& s) { s.CreateObject("w").AddComponent<SaveDataWatcher>(std::vector{&p}, 30); });
    rt.Scenes().LoadScene("Boot");
    auto saves = [&] {
        int n = 0;
        for (auto& e : log.Sink.Entries()) n += e.Message.find("Saving data to persistent storage") != std::string::npos;
        return n;
    };
    auto playMinutes = [&](int minutes, const std::string& value) {
        for (int i = 0; i < minutes * 60; ++i) {
            a.Value = value + "-" + std::to_string(i);
            rt.Step(1.0);
        }
    };
    auto* watcher = SaveDataWatcher::Instance(rt);
    ASSERT_NE(watcher, nullptr);

    playMinutes(5, "burst1");  // ten due autosaves within one wall instant
    EXPECT_EQ(saves(), 1);
    EXPECT_NE(SaveText().find("\"burst1-30\""), std::string::npos);  // the first one
    EXPECT_TRUE(watcher->HasDeferredSave());

    wall += 0.99;
    playMinutes(1, "burst2");
    EXPECT_EQ(saves(), 1);
    wall += 0.01;  // a wall second since the write: the next due point writes the state of then
    playMinutes(1, "burst3");
    EXPECT_EQ(saves(), 2);
    EXPECT_NE(SaveText().find("\"burst3-"), std::string::npos);

    playMinutes(1, "burst4");  // put off again, then written when the sub-level changes
    EXPECT_TRUE(watcher->HasDeferredSave());
    SaveDataWatcher::SaveIfDeferred(rt);
    EXPECT_EQ(saves(), 3);
    EXPECT_NE(SaveText().find("\"burst4-59\""), std::string::npos);
    SaveDataWatcher::SaveIfDeferred(rt);  // nothing put off: nothing written
    EXPECT_EQ(saves(), 3);

    playMinutes(1, "burst5");
    rt.App().SetFocus(false);  // focus loss never waits
    EXPECT_EQ(saves(), 4);
    EXPECT_NE(SaveText().find("\"burst5-59\""), std::string::npos);

    playMinutes(2, "last");
    EXPECT_EQ(saves(), 4);
    a.Value = "final";
    rt.App().Quit();  // nor does the quit
    EXPECT_EQ(saves(), 5);
    EXPECT_NE(SaveText().find("final"), std::string::npos);
}

TEST(GenericStorage, FlagsAreASetAndRoundTrip) {
    UI::Utils::GenericStorage s;
    EXPECT_TRUE(s.AddFlag("hint"));
    EXPECT_FALSE(s.AddFlag("hint"));
    EXPECT_FALSE(s.RemoveFlag("missing"));
    EXPECT_TRUE(s.RemoveFlag("hint"));
    // The repeated "a" collapses on loading, which leaves two flags.
    s.SetStringValue(R"({"Flags":["a","a","b"]})");
    EXPECT_EQ(s.Count(), 2u);
    EXPECT_TRUE(s.HasFlag("a") && s.HasFlag("b"));
    UI::Utils::GenericStorage copy;
    copy.SetStringValue(s.GetStringValue());
    EXPECT_TRUE(copy.HasFlag("a") && copy.HasFlag("b"));
    copy.ResetToDefaultValue();
    EXPECT_EQ(copy.Count(), 0u);
    // An array where an object is expected must throw: an exception is how the persistor learns
    // that an asset could not take its text.
    EXPECT_THROW(copy.SetStringValue("[1,2]"), std::exception);
}

// Named, not anonymous: the record's generated writer is unused here.
namespace persistor_test {
// A record with defaults that differ from zero and empty, so a member missing from the JSON can be
// seen to keep its default.
struct Rec {
    int A = 7;
    std::string B = "b";
    ENGINE_JSON_RECORD(Rec, A, B)
};
}  // namespace persistor_test
using persistor_test::Rec;

TEST(JsonHelper, ArraysAndMissingMembers) {
    using Korvel::Variables::Utils::JsonHelper;
    EXPECT_EQ(JsonHelper::ArrayToJson(std::vector<int>{1, 2}), R"({"Items":[1,2]})");
    EXPECT_EQ(JsonHelper::ArrayFromJson<int>(R"({"Items":[3]})"), std::vector<int>{3});
    Rec r = JsonHelper::ObjectFromJson<Rec>(R"({"B":"x","Unknown":1})");
    EXPECT_EQ(r.A, 7);
    EXPECT_EQ(r.B, "x");
    // Blank text counts as no entries, while JSON of the wrong shape throws.
    EXPECT_TRUE(JsonHelper::DictionaryFromJson("  ").empty());
    EXPECT_THROW(JsonHelper::DictionaryFromJson("[]"), Engine::JsonError);
}

// A full disk, as the kernel reports it to a process over its file size limit.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        // By default this signal ends the process when a write passes the limit. With it ignored,
        // the write fails with an error the code can handle; it stays ignored after the
        // destructor.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        // Only the soft limit is lowered. An unprivileged process may raise it again up to the
        // hard limit, but could not restore a lowered hard limit.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

TEST_F(PersistorFixture, AFailedSaveIsReportedAndThePreviousFileAndBackupsStay) {
    auto& a = Asset("a", "small");
    auto& p = Persistor({&a});
    ASSERT_TRUE(p.Save());
    // The second save gives the file and its first backup the same text, so one string serves for
    // both comparisons below.
    ASSERT_TRUE(p.Save());
    const std::string before = SaveText();
    a.Value = std::string(4096, 'x');
    {
        // The 4096 characters can't fit in 1024 bytes. The block ends the limit before the checks
        // read files or report anything.
        FileSizeLimit full(1024);
        EXPECT_FALSE(p.Save());
    }
    EXPECT_NE(p.LastSaveError().find("game.save"), std::string::npos) << p.LastSaveError();
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Save was unsuccesfull!"));
    EXPECT_EQ(SaveText(), before);
    EXPECT_EQ(Testing::ReadFile(dir / "game.save.bak1"), before);
    // A failed save must also clean up the temporary file it was writing.
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

    // The console's save hears of it through the application.
    rt.Scenes().Register("Boot", [&](Engine::Scene& s) { s.CreateObject("w").AddComponent<SaveDataWatcher>(std::vector{&p}, 30); });
    rt.Scenes().LoadScene("Boot");
    // Set after the scene is loaded, because the new watcher loads the save and would overwrite
    // it.
    a.Value = std::string(4096, 'y');
    std::string error;
    {
        FileSizeLimit full(1024);
        error = rt.App().RequestSave();
    }
    EXPECT_NE(error.find("game.save"), std::string::npos) << error;
    // With the limit lifted and a short value, the same request goes through and reports no error.
    a.Value = "fits";
    EXPECT_EQ(rt.App().RequestSave(), "");
}

// The window's saves go to a writer thread: the frame only queues them, but the console's save
// and the save at quit answer what the disk said, and nothing queued is lost at quit.
TEST_F(PersistorFixture, WithBackgroundWritesTheConsoleAndTheQuitStillAnswerForTheDisk) {
    auto& a = Asset("a", "small");
    auto& p = Persistor({&a});
    rt.Files().SetBackgroundWrites(true);
    rt.Scenes().Register("Boot", [&](Engine::Scene& s) { s.CreateObject("w").AddComponent<SaveDataWatcher>(std::vector{&p}, 30); });
    rt.Scenes().LoadScene("Boot");
    ASSERT_EQ(rt.App().RequestSave(), "");
    EXPECT_NE(SaveText().find("small"), std::string::npos);

    a.Value = std::string(4096, 'y');
    std::string error;
    {
        FileSizeLimit full(1024);
        error = rt.App().RequestSave();
    }
    EXPECT_NE(error.find("game.save"), std::string::npos) << error;

    // A focus-loss save that fails is told by the store, and not blamed on the next save.
    {
        FileSizeLimit full(1024);
        rt.App().SetFocus(false);
        EXPECT_FALSE(rt.Files().FlushWrites());
    }
    rt.App().SetFocus(true);
    a.Value = "fits";
    rt.App().SetFocus(false);
    EXPECT_EQ(rt.App().RequestSave(), "");
    EXPECT_NE(SaveText().find("fits"), std::string::npos);

    a.Value = "at quit";
    rt.App().Quit();
    EXPECT_EQ(rt.App().QuitSaveError(), "");
    EXPECT_NE(SaveText().find("at quit"), std::string::npos);
}
