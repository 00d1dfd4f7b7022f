#pragma once
#include "game/variables/ValueSerializer.h"

#include <cstddef>
#include <string>

namespace Engine {
class FileStore;
}

namespace Korvel::Variables::Persistance {

// Stores the text as a file of the persistent data folder, named by the key. Writes are
// atomic with rotating backups; a file that is not a readable container is kept aside
// and the newest readable backup is loaded instead, and an entry that does not read is
// taken from the newest backup where it does. Any text that needed such help is kept as
// "<key>.damaged-<utc seconds>" before the next save replaces it.
class PersistentDataSerializer : public ValueSerializer {
public:
    static constexpr int BackupCount = 3;
    // Far above a save with a thousand workers; a larger file is refused unread.
    static constexpr size_t MaxSaveBytes = size_t(16) << 20;

    bool Load(ISerializable& target) override;
    bool Save(ISerializable& value) override;
    bool Delete(ISerializable& value) override;
    void Prepare(ISerializable& value) override;

private:
    Engine::FileStore& Files() const;
    std::string DataPathForFilename(const std::string& filename) const;
    bool LoadFromBackups(ISerializable& target, const std::string& key, bool afterDamage);
    // Unread entries of a loaded text are taken from the newest backup where they read; true
    // when a backup gave any.
    bool FillFromBackups(ISerializable& target, const std::string& key, const std::string& loadedFrom);
    void KeepDamaged(const std::string& key, const std::string& text);

    std::string _text;  // the last save's text; its buffer serves the next save
};

}  // namespace Korvel::Variables::Persistance
