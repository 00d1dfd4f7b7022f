/*
 * Deletes through the runtime's file store by exact extension: "a.json" goes, while "a.JSON" and
 * "a.json.bak" stay.
 */
#include "game/boot/DataUtils.h"

#include "engine/Runtime.h"
#include "engine/storage/FileStore.h"

#include <filesystem>

namespace Utils {

void DataUtils::DeleteAllLevelData() {
    auto& files = Engine::Runtime::Current().Files();
    for (const std::string& name : files.List())
        if (std::filesystem::path(name).extension() == ".json") files.Delete(name);
}

}  // namespace Utils
