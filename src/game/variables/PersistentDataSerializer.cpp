#include "game/variables/PersistentDataSerializer.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "game/variables/PersistorLog.h"

#include <fmt/format.h>

#include <algorithm>

namespace Korvel::Variables::Persistance {

Engine::FileStore& PersistentDataSerializer::Files() const { return GetRuntime().Files(); }

std::string PersistentDataSerializer::DataPathForFilename(const std::string& filename) const {
    return Files().PathOf(filename).string();
}

void PersistentDataSerializer::KeepDamaged(const std::string& key, const std::string& text) {
    std::string error;
    auto copy = Files().KeepDamagedCopy(key, text, GetRuntime().Clock().NowSeconds(), &error);
    if (copy)
        Engine::Log::Error("{}Save file \"{}\" was damaged; its text is kept as \"{}\"", PersistorTag,
                           DataPathForFilename(key), DataPathForFilename(*copy));
    else
        Engine::Log::Error("{}Save file \"{}\" was damaged and could not be kept aside: {}", PersistorTag,
                           DataPathForFilename(key), error);
}

bool PersistentDataSerializer::Load(ISerializable& target) {
    const std::string key = target.GetKey();
    const std::string path = DataPathForFilename(key);
    Engine::Log::Info("{}Loading data from \"{}\"", PersistorTag, path);
    auto& files = Files();
    if (!files.Exists(key)) return LoadFromBackups(target, key, false);
    std::string error;
    bool tooLarge = false;
    auto text = files.ReadText(key, &error, MaxSaveBytes, &tooLarge);
    if (!text) {
        Engine::Log::Error("{}{}", PersistorTag, error);
        _lastError = error;
        if (tooLarge) {
            // Too large to copy: the file itself is moved aside, so no save replaces it.
            std::string moveError;
            if (auto moved = files.MoveDamagedAside(key, GetRuntime().Clock().NowSeconds(), &moveError))
                Engine::Log::Error("{}Save file \"{}\" is kept as \"{}\"", PersistorTag, path,
                                   DataPathForFilename(*moved));
            else
                Engine::Log::Error("{}Save file \"{}\" could not be kept aside: {}", PersistorTag, path, moveError);
        }
        return LoadFromBackups(target, key, true);
    }
    try {
        target.SetStringValue(*text);
    } catch (const Engine::JsonError& e) {
        // Keep the damaged file before anything can overwrite it; it stays out of the backups.
        Engine::Log::Error("{}Save file \"{}\" is damaged ({})", PersistorTag, path, e.what());
        KeepDamaged(key, *text);
        std::string deleteError;
        if (!files.Delete(key, &deleteError)) Engine::Log::Error(deleteError);
        return LoadFromBackups(target, key, true);
    }
    // A refused or repaired entry, or one a backup had to give, is kept as the text was. An
    // entry that no file has (an asset new in this build) needs no copy.
    const bool damaged = target.TakeLoadDamage();
    if (FillFromBackups(target, key, key) || damaged) KeepDamaged(key, *text);
    return true;
}

bool PersistentDataSerializer::FillFromBackups(ISerializable& target, const std::string& key,
                                               const std::string& loadedFrom) {
    auto unread = target.UnreadParts();
    if (unread.empty()) return false;
    bool filled = false;
    auto& files = Files();
    for (const std::string& backup : files.BackupNames(key)) {
        if (backup == loadedFrom) continue;
        auto text = files.ReadText(backup, nullptr, MaxSaveBytes);
        if (!text) continue;
        for (const std::string& part : target.SetStringValueParts(*text, unread)) {
            Engine::Log::Warning("{}Entry \"{}\" was taken from the backup \"{}\"", PersistorTag, part,
                                 DataPathForFilename(backup));
            unread.erase(std::remove(unread.begin(), unread.end(), part), unread.end());
            filled = true;
        }
        if (unread.empty()) return true;
    }
    for (const std::string& part : unread)
        Engine::Log::Error("{}No backup of \"{}\" has a readable entry \"{}\"; it keeps its default", PersistorTag,
                           DataPathForFilename(key), part);
    return filled;
}

bool PersistentDataSerializer::LoadFromBackups(ISerializable& target, const std::string& key, bool afterDamage) {
    auto& files = Files();
    auto backups = files.BackupNames(key);
    if (backups.empty() && !afterDamage) return false;  // a first run
    for (const std::string& backup : backups) {
        std::string error;
        auto text = files.ReadText(backup, &error, MaxSaveBytes);
        if (!text) {
            Engine::Log::Error("{}Backup not loaded: {}", PersistorTag, error);
            continue;
        }
        try {
            target.SetStringValue(*text);
            target.TakeLoadDamage();
            Engine::Log::Warning("{}Loaded the backup \"{}\"", PersistorTag, DataPathForFilename(backup));
            FillFromBackups(target, key, backup);
            return true;
        } catch (const Engine::JsonError& e) {
            Engine::Log::Error("{}Backup \"{}\" is damaged too ({})", PersistorTag, DataPathForFilename(backup), e.what());
        }
    }
    Engine::Log::Error("{}No readable backup of \"{}\"; starting from the default values", PersistorTag,
                       DataPathForFilename(key));
    return false;
}

bool PersistentDataSerializer::Save(ISerializable& value) {
    const std::string key = value.GetKey();
    // The path is built only for a log that is on: autosaves of a batch run format nothing.
    if (Engine::Log::IsEnabled()) Engine::Log::Info("{}Saving data to \"{}\"", PersistorTag, DataPathForFilename(key));
    std::string error;
    _lastError.clear();
    value.WriteStringValue(_text);
    // Queued when the store writes in the background: _text comes back holding an older
    // buffer, which the next save fills again.
    if (!Files().WriteTextAtomicQueued(key, _text, BackupCount, &error)) {
        Engine::Log::Error(error);
        _lastError = error;
        return false;
    }
    return true;
}

void PersistentDataSerializer::Prepare(ISerializable& value) {
    value.WriteStringValue(_text);
    // Room to grow, so a save a little longer than this one does not allocate either.
    const size_t room = _text.size() + _text.size() / 4 + 256;
    _text.reserve(room);
    Files().ReserveQueuedWrite(value.GetKey(), room);
}

bool PersistentDataSerializer::Delete(ISerializable& value) {
    std::string error;
    // The backups go too: a reset must not come back from an older copy at the next start.
    if (!Files().DeleteWithBackups(value.GetKey(), &error)) {
        Engine::Log::Error(error);
        _lastError = error;
        return false;
    }
    return true;
}

}  // namespace Korvel::Variables::Persistance
