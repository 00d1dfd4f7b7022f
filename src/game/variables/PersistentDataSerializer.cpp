#include "game/variables/PersistentDataSerializer.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "game/variables/PersistorLog.h"

#include <fmt/format.h>

namespace Korvel::Variables::Persistance {

Engine::FileStore& PersistentDataSerializer::Files() const { return Engine::Runtime::Current().Files(); }

std::string PersistentDataSerializer::DataPathForFilename(const std::string& filename) const {
    return Files().PathOf(filename).string();
}

bool PersistentDataSerializer::Load(ISerializable& target) {
    const std::string key = target.GetKey();
    const std::string path = DataPathForFilename(key);
    Engine::Log::Info("{}Loading data from \"{}\"", PersistorTag, path);
    auto& files = Files();
    if (!files.Exists(key)) return LoadFromBackups(target, key, false);
    std::string error;
    auto text = files.ReadText(key, &error);
    if (!text) {
        Engine::Log::Error(error);
        return false;
    }
    try {
        target.SetStringValue(*text);
        return true;
    } catch (const Engine::JsonError& e) {
        // Keep the damaged file before anything can overwrite it.
        std::string damaged = fmt::format("{}.damaged-{}", key, Engine::Runtime::Current().Clock().NowSeconds());
        std::string renameError;
        if (files.Rename(key, damaged, &renameError))
            Engine::Log::Error("{}Save file \"{}\" is damaged ({}); kept as \"{}\"", PersistorTag, path, e.what(),
                               DataPathForFilename(damaged));
        else
            Engine::Log::Error("{}Save file \"{}\" is damaged ({}) and could not be kept aside: {}", PersistorTag, path,
                               e.what(), renameError);
        return LoadFromBackups(target, key, true);
    }
}

bool PersistentDataSerializer::LoadFromBackups(ISerializable& target, const std::string& key, bool afterDamage) {
    auto& files = Files();
    auto backups = files.BackupNames(key);
    if (backups.empty() && !afterDamage) return false;  // a first run
    for (const std::string& backup : backups) {
        auto text = files.ReadText(backup);
        if (!text) continue;
        try {
            target.SetStringValue(*text);
            Engine::Log::Warning("{}Loaded the backup \"{}\"", PersistorTag, DataPathForFilename(backup));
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
    Engine::Log::Info("{}Saving data to \"{}\"", PersistorTag, DataPathForFilename(key));
    std::string error;
    if (!Files().WriteTextAtomic(key, value.GetStringValue(), BackupCount, &error)) {
        Engine::Log::Error(error);
        return false;
    }
    return true;
}

bool PersistentDataSerializer::Delete(ISerializable& value) {
    std::string error;
    if (!Files().Delete(value.GetKey(), &error)) {
        Engine::Log::Error(error);
        return false;
    }
    return true;
}

}  // namespace Korvel::Variables::Persistance
