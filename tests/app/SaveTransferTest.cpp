/*
 * Exports saved games, imports them elsewhere and checks that the same game comes back, that bad
 * saves are refused without touching the folder, and that the settings' buttons do the same
 * through the clipboard and a restart. Tests work on copies of the golden saves in their own
 * temporary folders. ExportOf turns a folder into an archive document, Progress reduces a running
 * game to comparable JSON, and FolderContents compares folders file by file. An export reads what
 * is on disk, so a played game has to quit and save before ExportOf sees its progress.
 */
#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/SaveTransfer.h"
#include "app/StateSnapshot.h"
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileStore.h"
#include "game/content/GameContent.h"
#include "game/services/Currency.h"
#include "game/services/saveexport/SaveArchive.h"
#include "support/DevGame.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <functional>
#include <map>
#include <string>

namespace {

using Services::SaveExport::SaveArchive;
namespace fs = std::filesystem;

// The golden files are read from the source tree and copied before use, so playing or importing
// leaves the originals as they are.
const fs::path GoldenDir = fs::path(TIMBERCREW_SOURCE_DIR) / "tests" / "golden" / "save";
const fs::path ContentDir = Content::GameContent::DefaultDirectory();

// Copies the saves and level files and leaves anything else behind. `fs::copy` throws when the
// target already has a file of that name, so this belongs in a folder that does not hold them yet.
void CopyGolden(const fs::path& to) {
    for (const auto& file : fs::directory_iterator(GoldenDir))
        if (file.path().extension() == ".save" || file.path().extension() == ".json") fs::copy(file.path(), to / file.path().filename());
}

// Maps file name to full content, so comparing two results with == shows an added, a removed and a
// changed file alike.
std::map<std::string, std::string> FolderContents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& file : fs::directory_iterator(dir)) files[file.path().filename().string()] = Testing::ReadFile(file.path());
    return files;
}

// What a player would call the game: money, crew, company, map and the open sub-level.
Engine::Json Progress(App::GameHost& host) {
    // Values that change by the moment, such as where a worker stands, are left out, because a
    // loaded game does not resume them.
    Engine::Json state = App::StateSnapshot(host);
    Engine::Json workers = Engine::Json::object();
    for (const char* list : {"active", "inactive", "hireable"}) {
        workers[list] = Engine::Json::array();
        for (const auto& w : state["workers"][list]) {
            Engine::Json record = Engine::Json::object();
            // Key case tells the two kinds apart: a key like "Id" would be kept and one like "id"
            // dropped. The cast is needed because `isupper` is undefined for negative char values.
            for (const auto& [key, value] : w.items())
                if (std::isupper(static_cast<unsigned char>(key[0]))) record[key] = value;  // the saved record, not the walk
            workers[list].push_back(record);
        }
    }
    Engine::Json trees = Engine::Json::array();
    for (const auto& t : state["subLevel"]["trees"]["list"]) trees.push_back({t["id"], t["health"]});
    Engine::Json stored = Engine::Json::array();
    for (const auto& s : state["subLevel"]["storages"]) stored.push_back(s["stored"]);
    // Logs are compared by their number alone, trees by id and health, and storages by what they
    // hold.
    return {{"coins", state["coins"]},     {"gems", state["gems"]},       {"company", state["company"]},
            {"upgrades", state["upgrades"]}, {"workers", workers},          {"map", state["map"]},
            {"subLevel", state["subLevel"]["id"]}, {"trees", trees}, {"stored", stored}, {"logs", state["subLevel"]["logs"].size()}, {"season", state["season"]},
            {"settings", state["settings"]}};
}

// Needs no running game: the content is loaded into a bare Runtime just to learn which files
// belong to a save, and the folder is then read as it lies on disk.
std::string ExportOf(const fs::path& dir) {
    Engine::Runtime world;
    auto layout = SaveArchive::Layout::Of(Content::GameContent::Load(ContentDir, world.Assets()));
    return SaveArchive::Collect(Engine::FileStore(dir), layout, 1799086900).ToDocument();
}

}  // namespace

// A game played a little, exported, and imported into an empty folder plays on exactly where
// it was: coins, gems, crew, upgrades, map progress and the trees of the open sub-level.
TEST(SaveTransfer, AnExportedGameImportedIntoAFreshFolderIsTheSameGame) {
    Testing::TempDir from, to, out;
    CopyGolden(from.Path());
    Engine::Json before;
    {
        App::GameHost host;
        std::string error;
        ASSERT_TRUE(host.Start(Testing::DevGameOptions(from.Path(), 3), error)) << error;
        host.Advance(8);
        // Taken before Quit, at the very moment the save then records, with no time passing in
        // between. An empty QuitSaveError confirms that the files were written before they are
        // exported.
        before = Progress(host);
        host.Quit();
        ASSERT_EQ(host.QuitSaveError(), "");
    }
    // Makes sure there is a real game to compare; two empty states would match as well.
    ASSERT_GT(before["coins"].get<double>(), 1000.0);
    ASSERT_EQ(before["workers"]["active"].size(), 3u);

    Testing::WriteFile(out / "game.tcsave", ExportOf(from.Path()));
    ASSERT_EQ(App::SaveTransfer::ImportFromFile(to.Path(), ContentDir, out / "game.tcsave"), 0);
    for (const auto& [name, text] : FolderContents(from.Path()))
        if (name.find(".bak") == std::string::npos) {
            // Apart from the names with ".bak" in them, each file of the source folder must arrive
            // byte for byte.
            EXPECT_EQ(Testing::ReadFile(to / name), text) << name;
        }

    App::GameHost host;
    std::string error;
    ASSERT_TRUE(host.Start(Testing::DevGameOptions(to.Path(), 3), error)) << error;
    // The sub-level's scene opens over a few frames; the finished sub-level earns nothing meanwhile.
    for (int i = 0; i < 300 && App::StateSnapshot(host)["subLevel"].is_null(); ++i) host.Advance(1.0 / 60);
    // Comparing indented text instead of the JSON values makes a failure show the lines that
    // differ.
    EXPECT_EQ(Progress(host).dump(2), before.dump(2));
}

// The clipboard form carries the same game, and an import keeps the game it replaces as an
// archive that imports again.
TEST(SaveTransfer, ClipboardFormAndTheBackupOfTheReplacedGameReadBack) {
    Testing::TempDir dir, other;
    CopyGolden(dir.Path());
    const std::string document = ExportOf(dir.Path());
    std::string error;
    auto archive = SaveArchive::Read(document, ContentDir, error);
    ASSERT_TRUE(archive) << error;
    // The spaces in front and the line break behind stand for what a paste tends to bring along;
    // Read has to ignore them.
    auto clip = SaveArchive::Read("  " + archive->ToClipboardText() + "\n", ContentDir, error);
    ASSERT_TRUE(clip) << error;
    // Both forms must unpack to the same archive, so writing the clipboard's version as a document
    // gives back the first text.
    EXPECT_EQ(clip->ToDocument(), document);

    // Another game in `other`, then the import: the old one is kept whole.
    Testing::WriteFile(other / "timbercrew.save", Testing::ReadFile(dir / "timbercrew.save"));
    // An entry's Value is itself JSON packed into a string, so its quotes are already escaped once
    // here. That matters for the search at the end of this test.
    const std::string oldSave = R"({"Items":[{"Key":"coins","Value":"{\"Amount\":7.0}"}]})";
    Testing::WriteFile(other / "timbercrew.save", oldSave);
    // The rotated copy and the extra level file are leftovers that the imported game does not
    // have; if they stayed, parts of the old game could mix into the new one.
    Testing::WriteFile(other / "timbercrew.save.bak1", oldSave);
    Testing::WriteFile(other / "c2-s1.json", R"({"Id":"c2-s1","Trees":[]})");
    std::string backup;
    Engine::FileStore files(other.Path());
    Engine::Runtime world;
    auto layout = SaveArchive::Layout::Of(Content::GameContent::Load(ContentDir, world.Assets()));
    ASSERT_TRUE(archive->Install(files, layout, 1799090000, backup, error)) << error;
    EXPECT_EQ(Testing::ReadFile(other / "timbercrew.save"), Testing::ReadFile(dir / "timbercrew.save"));
    EXPECT_FALSE(fs::exists(other / "timbercrew.save.bak1"));  // no entry of the old game fills the new one
    EXPECT_FALSE(fs::exists(other / "c2-s1.json"));
    ASSERT_FALSE(backup.empty());
    // The old game is looked for inside the backup, by its level file's name and by its coins.
    const std::string kept = Testing::ReadFile(other / backup);
    EXPECT_NE(kept.find("c2-s1.json"), std::string::npos);
    // The save's text holds `\"` after Amount. Packed into the backup's JSON, the backslash
    // becomes two and the quote gains one, so the file shows three backslashes and a quote, each
    // doubled or escaped once more in this literal.
    EXPECT_NE(kept.find("Amount\\\\\\\":7.0"), std::string::npos) << kept.substr(0, 300);
}

// Whatever is wrong with it, a refused save changes nothing in the folder and says why in a line.
TEST(SaveTransfer, ADamagedForeignOrEditedSaveIsRefusedAndNothingChanges) {
    Testing::TempDir source;
    CopyGolden(source.Path());
    const std::string document = ExportOf(source.Path());
    std::string error;
    const SaveArchive good = *SaveArchive::Read(document, ContentDir, error);
    // Works on a copy, so one case's change does not leak into the next.
    auto forged = [&](const std::function<void(SaveArchive&)>& change) {
        SaveArchive a = good;
        change(a);
        return a.ToDocument();  // with a digest that matches: only the loaders can tell
    };
    // Changes the finished document and leaves its digest alone, the opposite of `forged`: the
    // text still parses, and the digest is what gives it away.
    auto edited = [&] {
        Engine::Json doc = Engine::Json::parse(document);
        // A reference into the document, so the replacement below changes it in place.
        std::string& save = doc["Files"][0]["Text"].get_ref<std::string&>();
        const auto at = save.find("50035.76");
        EXPECT_NE(at, std::string::npos);
        // Eight characters are swapped for eight, so the length stays the same and cannot be what
        // betrays the edit.
        save.replace(at, 8, "99999999");
        return doc.dump();
    };
    const std::string clip = good.ToClipboardText();
    // Each case holds a name for the trace, the text to import and a phrase that the refusal must
    // contain. The cut at a group rounds down to a multiple of four: a clipboard text of 1003
    // characters keeps (1003 - 8) / 4 * 4 = 992.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"cut short", document.substr(0, document.size() * 2 / 3), "cut short"},
        {"clipboard cut short", clip.substr(0, clip.size() - 6), "cut short"},
        {"clipboard cut at a group", clip.substr(0, (clip.size() - 8) / 4 * 4), "cut short"},
        {"empty", "", "not a Timbercrew save"},
        {"another program's save", R"({"Format":"sawmill-save","Version":1,"Files":[]})", "not a Timbercrew save"},
        {"plain text", "my coins: 1000000", "not a Timbercrew save"},
        {"a bare game save", Testing::ReadFile(source / "timbercrew.save"), "not a Timbercrew save"},
        {"coins edited", edited(), "changed after it was exported"},
        {"newer format", forged([](SaveArchive&) {}).replace(document.find("\"Version\":1"), 11, "\"Version\":9"), "newer version"},
        {"a save entry that does not read",
         forged([](SaveArchive& a) {
             // The 17 characters from the brace to the 50035 give way to text that keeps its quote
             // escaped. The save file around it still parses, and the fault lies in the entry's
             // own value.
             auto& t = a.Files[0].Text;
             t.replace(t.find("{\\\"Amount\\\":50035"), 17, "garbage\\\"}");
         }),
         "damaged"},
        {"no save in it", forged([](SaveArchive& a) { a.Files.erase(a.Files.begin()); }), "holds no"},
        {"a file outside the game", forged([](SaveArchive& a) { a.Files.push_back({"../.bashrc", "x"}); }), "does not know"},
        {"a file the game has no use for", forged([](SaveArchive& a) { a.Files.push_back({"notes.txt", "x"}); }), "does not know"},
        {"a level file of another sub-level",
         forged([](SaveArchive& a) { a.Files.push_back({"c1-s3.json", R"({"Id":"c1-s4","Trees":[]})"}); }), "another sub-level"},
        {"a level file that is not a level", forged([](SaveArchive& a) { a.Files.push_back({"c1-s3.json", "[1,2]"}); }), "damaged"},
        {"nested past the limit", std::string(100000, '[') + std::string(100000, ']'), "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // Read is asked first for its reason, then the same text goes through the file import,
        // which must refuse it as well.
        EXPECT_FALSE(SaveArchive::Read(c.text, ContentDir, why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos);

        // A fresh game per case, so a folder changed by one import could not hide or cause a
        // failure in the next.
        Testing::TempDir game, out;
        CopyGolden(game.Path());
        const auto before = FolderContents(game.Path());
        Testing::WriteFile(out / "bad.tcsave", c.text);
        // Capturing starts right before the import and ends right after, so the count of line
        // breaks covers the import's message alone: exactly one line.
        testing::internal::CaptureStderr();
        EXPECT_EQ(App::SaveTransfer::ImportFromFile(game.Path(), ContentDir, out / "bad.tcsave"), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(FolderContents(game.Path()), before);
    }
}

namespace {

// HOME for the test's length: xdg-user-dir answers it as the documents folder when nothing
// else is configured, so the export lands in the test's own folder.
struct HomeFor {
    // Had separates a HOME that was unset from one that was empty, which Saved alone could not do.
    std::string Saved;
    bool Had = false;
    explicit HomeFor(const fs::path& home) {
        // The value is copied into a string because the pointer from `getenv` may no longer be
        // valid after `setenv`.
        if (const char* h = std::getenv("HOME")) {
            Saved = h;
            Had = true;
        }
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // Puts HOME back or removes it again, also when an ASSERT ends the test early.
    ~HomeFor() {
        if (Had)
            ::setenv("HOME", Saved.c_str(), 1);
        else
            ::unsetenv("HOME");
    }
};

}  // namespace

// The settings' buttons: Export writes the dated file and fills the clipboard; Import finds
// the clipboard's save, asks, and once confirmed keeps it for the restart, which the host ends
// the run for. The next start takes it and keeps the game it replaces.
TEST(SaveTransfer, TheSettingsButtonsExportAndImportThroughTheClipboardAndARestart) {
    Testing::TempDir game, home;
    CopyGolden(game.Path());
    // Set before the host starts and kept for the whole test. Being declared after `home`, it
    // restores HOME before that folder object is destroyed.
    HomeFor homeFor(home.Path());
    {
        App::GameHost host;
        std::string error;
        ASSERT_TRUE(host.Start(Testing::DevGameOptions(game.Path(), 3), error)) << error;
        App::AutomationConsole console(host);
        auto run = [&](const std::string& line) {
            const std::string answer = console.Execute(line);
            EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << line << ": " << answer;
        };
        run("advance 1");
        // The copied game comes up with its level-completed window, which is clicked away before
        // the settings are opened.
        run("click Canvas/LevelCompletedWindow/NextButton");
        run("advance 1");
        run("click Canvas/TopBar/SettingsButton");
        run("advance 1");
        run("click Canvas/SettingsWindow/Frame/ExportSaveButton");
        run("advance 0.5");
        // The file's name carries a date, so it is recognised by its extension.
        bool exported = false;
        for (const auto& f : fs::directory_iterator(home.Path()))
            exported = exported || f.path().extension() == SaveArchive::Extension;
        EXPECT_TRUE(exported) << "no .tcsave in the documents folder";
        const std::string clip = host.Runtime().App().ClipboardText();
        ASSERT_EQ(clip.rfind(SaveArchive::ClipboardPrefix, 0), 0u);

        // Another game meanwhile: the import brings the exported one back.
        host.GameContent().Coins->AddMoneySafe(123456);
        // The clipboard still holds the export made before the coins were added, so the import has
        // to undo that gift.
        run("click Canvas/SettingsWindow/Frame/ImportSaveButton");
        run("advance 0.5");
        run("click Canvas/ImportSaveWindow/Frame/ImportButton");
        // One frame lets the host act on the confirmed import. It ends the run by itself, which is
        // why this block has no Quit; the save now waits in the pending file.
        host.Advance(1.0 / 60);
        EXPECT_TRUE(host.RestartRequested());
        EXPECT_TRUE(host.HasQuit());
        EXPECT_TRUE(fs::exists(game / SaveArchive::PendingImportName));
    }
    // Runs between the two hosts, after the first is gone and before the second reads the folder.
    std::string message;
    ASSERT_TRUE(App::SaveTransfer::ApplyPendingImport(game.Path(), ContentDir, message)) << message;
    // The pending file must be used up, or the following start would import the same save again.
    EXPECT_FALSE(fs::exists(game / SaveArchive::PendingImportName));
    App::GameHost again;
    std::string error;
    ASSERT_TRUE(again.Start(Testing::DevGameOptions(game.Path(), 3), error)) << error;
    again.Advance(1.0 / 60);
    const double coins = again.GameContent().Coins->Amount.Value();
    // The golden save holds about 50036 coins. Had the gift survived, there would be at least
    // 123456, so any smaller amount shows that the exported game is the one loaded.
    EXPECT_LT(coins, 123456.0) << "the coins given after the export came back";
    bool backup = false;
    // The backup's full name is not known here, so its prefix is enough to find it.
    for (const auto& f : fs::directory_iterator(game.Path()))
        backup = backup || f.path().filename().string().rfind("timbercrew-backup-", 0) == 0;
    EXPECT_TRUE(backup);
}
