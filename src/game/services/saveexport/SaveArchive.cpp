/*
 * Packs a game's files into one JSON document with a digest, reads such a document back under
 * strict checks, and swaps its files in for those on disk. Layout, built from the loaded content,
 * decides which files belong to a game: Collect and Install walk its list, and Read refuses names
 * outside it. Read goes from the cheap checks to the costly ones: size, wrapping, format, version,
 * digest, names, then the content of each file. Install repeats none of them, so it must be given
 * an archive that came from Read or Collect.
 */
#include "game/services/saveexport/SaveArchive.h"

#include "engine/Runtime.h"
#include "engine/core/Base64.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PreferenceStore.h"
#include "game/content/ContentReader.h"
#include "game/content/GameContent.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/view/LevelView.h"
#include "game/variables/JsonHelper.h"
#include "game/variables/PersistentDataSerializer.h"
#include "game/variables/VariablePersistor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace Services::SaveExport {
namespace {

// A 64-bit FNV-1a hash over each file's name and then its text. The order of the files counts, so
// a reader has to keep the order of the document or the digest will not match.
uint64_t Digest(const std::vector<SaveArchive::File>& files) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](std::string_view bytes) {
        // The bytes are taken as unsigned: a signed char above 127 would be sign-extended and
        // change the upper bits of the hash, giving another digest for the same text.
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xff;  // ends each part, so "ab"+"c" and "a"+"bc" differ
        h *= 1099511628211ull;
    };
    for (const auto& f : files) {
        add(f.Name);
        add(f.Text);
    }
    return h;
}

// A parser's message up to its echo of the text, which may be long.
std::string Short(const char* what) {
    std::string s(what);
    // The echo is cut off first, so the 160 bytes that follow are spent on the message itself.
    // Line breaks then become spaces because callers promise a reason of one line.
    if (auto at = s.find("; last read"); at != std::string::npos) s.resize(at);
    if (s.size() > 160) s.resize(160);
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// Always 16 lower-case digits with leading zeros, so 255 gives 00000000000000ff. Read compares
// digests as strings, so changing this form would refuse every save exported before.
std::string Hex(uint64_t v) { return fmt::format("{:016x}", v); }

// Pasted text often brings a line break or spaces along, and one in front would hide the clipboard
// prefix from Read, which looks for it at the very start.
std::string Trimmed(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Uses UTC, so the time zone of the machine does not shift the date in a file name. Fractions of a
// second are dropped. The longest format used here gives 17 characters for a four-digit year; a
// longer one must still fit the buffer with its end mark.
std::string UtcStamp(double utcSeconds, const char* format) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

// The save text on a throwaway copy of the game's assets: the live game is not touched.
std::string CheckSave(const Content::GameContent& content, const std::string& name, const std::string& text) {
    // An empty result means the save passed. Loading overwrites the values held by this content's
    // assets, which is why the content must not belong to a running game.
    for (auto* persistor : content.Persistors) {
        if (persistor->GetKey() != name) continue;
        try {
            persistor->SetStringValue(text);
        } catch (const std::exception& e) {
            return fmt::format("the save inside is damaged ({})", Short(e.what()));
        }
        // An entry missing from an older game keeps its default, as at any load; one that is
        // there and does not read is damage.
        const auto entries = Korvel::Variables::Utils::JsonHelper::DictionaryFromJson(text);
        // These questions are about the load just done, so they come after SetStringValue. They
        // catch entries that failed without an exception.
        for (const std::string& part : persistor->UnreadParts())
            if (entries.Find(part)) return fmt::format("the save inside is damaged (its entry \"{}\" does not read)", part);
        if (persistor->TakeLoadDamage()) return "the save inside is damaged (an entry is out of range)";
        return {};
    }
    // Not reached from Read, which sends only names taken from these same persistors.
    return {};
}

std::string CheckLevel(const std::string& name, const std::string& text) {
    // The size is tested before parsing, so an oversized text never reaches the parser.
    if (text.size() > Gameplay::View::LevelView::MaxLevelFileBytes)
        return fmt::format("its level file \"{}\" is larger than {} bytes", name, Gameplay::View::LevelView::MaxLevelFileBytes);
    try {
        auto level = Engine::RecordFromJson<Gameplay::Model::Level>(text);
        // The record must name the sub-level its file stands for: Id "a1" belongs in "a1.json".
        // Otherwise one sub-level's record could be installed as another's.
        if (level.Id + ".json" != name) return fmt::format("its level file \"{}\" names another sub-level", name);
    } catch (const std::exception& e) {
        return fmt::format("its level file \"{}\" is damaged ({})", name, Short(e.what()));
    }
    return {};
}

// Checks the size, then that the text parses to an object; the single settings are not judged
// here.
std::string CheckPreferences(const std::string& text) {
    if (text.size() > Engine::PreferenceStore::MaxFileBytes) return "its preferences are too large";
    try {
        if (!Engine::ParseJson(text).is_object()) return "its preferences are not an object";
    } catch (const std::exception& e) {
        return fmt::format("its preferences are damaged ({})", Short(e.what()));
    }
    return {};
}

}  // namespace

// Without a map no level files are listed, and Read then refuses an archive that holds one.
SaveArchive::Layout SaveArchive::Layout::Of(const Content::GameContent& content) {
    Layout layout;
    for (auto* persistor : content.Persistors) layout.SaveFiles.push_back(persistor->GetKey());
    layout.PreferencesFile = Engine::Runtime::PreferencesFileName;
    if (content.Map)
        for (const auto* level : content.Map->Levels)
            for (const auto* sub : level->SubLevels) layout.LevelFiles.push_back(sub->Id + ".json");
    return layout;
}

bool SaveArchive::Layout::Knows(const std::string& name) const {
    auto in = [&name](const std::vector<std::string>& names) { return std::find(names.begin(), names.end(), name) != names.end(); };
    return name == PreferencesFile || in(SaveFiles) || in(LevelFiles);
}

// This order becomes the order of the files in a collected archive, and so part of its digest.
std::vector<std::string> SaveArchive::Layout::All() const {
    std::vector<std::string> all = SaveFiles;
    all.push_back(PreferencesFile);
    all.insert(all.end(), LevelFiles.begin(), LevelFiles.end());
    return all;
}

SaveArchive SaveArchive::Collect(const Engine::FileStore& files, const Layout& layout, double nowUtc) {
    SaveArchive archive;
    archive.Created = nowUtc;
    archive.GameVersion = Engine::Application::Version();
    for (const std::string& name : layout.All()) {
        // A file that does not exist is skipped silently, and only one that cannot be read is
        // logged. The archive may therefore end up with no files, which Install and Export both
        // test for.
        if (!files.Exists(name)) continue;
        std::string error;
        if (auto text = files.ReadText(name, &error, MaxBytes))
            archive.Files.push_back({name, std::move(*text)});
        else
            Engine::Log::Error("Save export: {}", error);
    }
    return archive;
}

// The pointer leads into Files, so it is good only until that vector is changed.
const SaveArchive::File* SaveArchive::Find(const std::string& name) const {
    for (const auto& f : Files)
        if (f.Name == name) return &f;
    return nullptr;
}

// Each file goes in as a JSON string, not as nested JSON, so its text comes back unchanged and the
// digest can be computed again. The digest covers names and texts, not GameVersion or Created.
std::string SaveArchive::ToDocument() const {
    Engine::Json files = Engine::Json::array();
    for (const auto& f : Files) files.push_back({{"Name", f.Name}, {"Text", f.Text}});
    Engine::Json doc = {{"Format", FormatName}, {"Version", FormatVersion}, {"GameVersion", GameVersion},
                        {"Created", Created},  {"Files", std::move(files)},  {"Digest", Hex(Digest(Files))}};
    return Engine::DumpJson(doc);
}

std::string SaveArchive::ToClipboardText() const { return ClipboardPrefix + Engine::Base64Encode(ToDocument()); }

std::optional<SaveArchive> SaveArchive::Read(std::string_view text, const std::filesystem::path& contentDir,
                                             std::string& error) {
    // The files go through the game's own loaders, on a world of their own.
    Engine::Runtime world;
    // Declared after `world` so that it is destroyed first: it was loaded into that runtime's
    // assets.
    Content::GameContent content;
    try {
        content = Content::GameContent::Load(contentDir, world.Assets());
    } catch (const std::exception& e) {
        error = fmt::format("the game's content cannot be read to check the save ({})", Short(e.what()));
        return std::nullopt;
    }
    return Read(text, content, error);
}

std::optional<SaveArchive> SaveArchive::Read(std::string_view input, const Content::GameContent& content,
                                             std::string& error) {
    // Tested before the text is copied or decoded. Base64 turns 3 bytes into 4, so a clipboard
    // form at the limit of 64 MiB holds a document of about 48 MiB.
    if (input.size() > MaxBytes) {
        error = fmt::format("the save is larger than {} bytes", MaxBytes);
        return std::nullopt;
    }
    std::string text = Trimmed(input);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. Text without the prefix is taken as the plain document.
    if (text.rfind(ClipboardPrefix, 0) == 0) {
        auto decoded = Engine::Base64Decode(std::string_view(text).substr(std::char_traits<char>::length(ClipboardPrefix)));
        if (!decoded) {
            error = "the save is damaged or cut short";
            return std::nullopt;
        }
        text = std::move(*decoded);
    }
    // Tells foreign text from a broken save, so that a random clipboard is not called damaged. An
    // array gets past this test and is refused below, as it is not an object.
    if (text.empty() || (text.front() != '{' && text.front() != '[')) {
        error = "this is not a Timbercrew save";
        return std::nullopt;
    }
    Engine::Json doc;
    try {
        doc = Engine::ParseJson(text);
    } catch (const Engine::JsonError& e) {
        error = fmt::format("the save is damaged or cut short ({})", Short(e.what()));
        return std::nullopt;
    }
    auto format = doc.is_object() ? doc.find("Format") : doc.end();
    // The order of the tests matters: `format` is dereferenced only once it is known to point at a
    // field.
    if (!doc.is_object() || format == doc.end() || *format != FormatName) {
        error = "this is not a Timbercrew save";
        return std::nullopt;
    }
    SaveArchive archive;
    try {
        int version = 0;
        Engine::JsonDetail::ReadField(doc.at("Version"), version, "Version");
        if (version > FormatVersion || version < 1) {
            error = "the save was made by a newer version of the game";
            return std::nullopt;
        }
        // Created and GameVersion may be missing and then keep their defaults, while Version,
        // Files and Digest are required: at() throws without them, and the catch below words that
        // as damage.
        if (auto it = doc.find("Created"); it != doc.end()) Engine::JsonDetail::ReadField(*it, archive.Created, "Created");
        if (auto it = doc.find("GameVersion"); it != doc.end() && it->is_string()) archive.GameVersion = *it;
        const Engine::Json& files = doc.at("Files");
        if (!files.is_array()) throw Engine::JsonError("Files: expected an array");
        for (const auto& f : files) {
            if (!f.is_object() || !f.contains("Name") || !f.contains("Text") || !f["Name"].is_string() || !f["Text"].is_string())
                throw Engine::JsonError("Files: expected names and texts");
            archive.Files.push_back({f["Name"].get<std::string>(), f["Text"].get<std::string>()});
        }
        const Engine::Json& digest = doc.at("Digest");
        // Computed over the files as just read. Comparing here, before any content is checked,
        // reports an altered text as changed instead of as whatever error it would cause later.
        if (!digest.is_string() || digest.get<std::string>() != Hex(Digest(archive.Files))) {
            error = "the save was changed after it was exported";
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        error = fmt::format("the save is damaged ({})", Short(e.what()));
        return std::nullopt;
    }

    const Layout layout = Layout::Of(content);
    for (size_t i = 0; i < archive.Files.size(); ++i) {
        const File& f = archive.Files[i];
        // These names become file names in the data folder on Install, so each must be one the
        // layout lists and the store accepts. The message cuts the name, since it comes from the
        // document and may be long.
        if (!layout.Knows(f.Name) || !Engine::FileStore::IsValidName(f.Name)) {
            error = fmt::format("the save holds a file the game does not know (\"{}\")", f.Name.substr(0, 80));
            return std::nullopt;
        }
        // With a name held twice, Find would return the first text while Install would leave the
        // second on disk.
        for (size_t j = 0; j < i; ++j)
            if (archive.Files[j].Name == f.Name) {
                error = fmt::format("the save holds \"{}\" twice", f.Name);
                return std::nullopt;
            }
    }
    // Only the save files are required. Preferences and level files may be missing, and Install
    // then removes the ones on disk without a replacement.
    for (const std::string& name : layout.SaveFiles)
        if (!archive.Find(name)) {
            error = fmt::format("the save holds no \"{}\"", name);
            return std::nullopt;
        }
    for (const File& f : archive.Files) {
        std::string why;
        if (std::find(layout.SaveFiles.begin(), layout.SaveFiles.end(), f.Name) != layout.SaveFiles.end()) {
            if (f.Text.size() > Korvel::Variables::Persistance::PersistentDataSerializer::MaxSaveBytes)
                why = "the save inside is too large";
            else
                why = CheckSave(content, f.Name, f.Text);
        } else if (f.Name == layout.PreferencesFile) {
            why = CheckPreferences(f.Text);
        } else {
            // Knows has passed every name by now, so what is neither a save nor the preferences is
            // a level file.
            why = CheckLevel(f.Name, f.Text);
        }
        if (!why.empty()) {
            error = why;
            return std::nullopt;
        }
    }
    return archive;
}

bool SaveArchive::Install(const Engine::FileStore& files, const Layout& layout, double nowUtc, std::string& backupName,
                          std::string& error) const {
    // Taken before anything is deleted. It serves twice: as the backup on disk, and in memory as
    // the source for putting the game back.
    const SaveArchive current = Collect(files, layout, nowUtc);
    backupName.clear();
    if (!current.Files.empty()) {
        backupName = "timbercrew-backup-" + UtcStamp(nowUtc, "%Y-%m-%d-%H%M%S") + Extension;
        // The stamp goes down to the second, so a number is needed only for a name already in use:
        // -2, -3 and so on up to -99.
        for (int n = 2; files.Exists(backupName) && n < 100; ++n)
            backupName = fmt::format("timbercrew-backup-{}-{}{}", UtcStamp(nowUtc, "%Y-%m-%d-%H%M%S"), n, Extension);
        std::string why;
        // The backup must be on disk before the first delete. If it cannot be written, the game's
        // files are still untouched.
        if (!files.WriteTextAtomic(backupName, current.ToDocument(), 0, &why)) {
            error = "the current game could not be kept as a backup: " + why;
            backupName.clear();
            return false;
        }
    }
    // The old backups go too: a later load must not fill an entry from the other game.
    auto replaceWith = [&](const SaveArchive& from, std::string& why) {
        // Deletes the whole layout, not just the names in `from`, so that no level file of the old
        // game survives beside the new save.
        for (const std::string& name : layout.All())
            if (!files.DeleteWithBackups(name, &why)) return false;
        for (const File& f : from.Files)
            if (!files.WriteTextAtomic(f.Name, f.Text, 0, &why)) return false;
        return true;
    };
    std::string why;
    if (replaceWith(*this, why)) return true;
    error = "the imported game could not be written: " + why;
    std::string again;
    // The same steps run with the collected files undo a replacement that stopped halfway. If
    // there was no game before, this only deletes what was written.
    if (!replaceWith(current, again)) error += "; putting back the current game failed too (" + again + "), it is kept as " + backupName;
    return false;
}

// Year, month and day stand in this order so that a later day gives a greater name;
// SaveTransfer::CheckImport picks by comparing names.
std::string SaveArchive::FileNameFor(double utcSeconds) {
    return "timbercrew-" + UtcStamp(utcSeconds, "%Y-%m-%d") + Extension;
}

}  // namespace Services::SaveExport
