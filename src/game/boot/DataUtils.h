#pragma once

namespace Utils {

// Maintenance: deletes every ".json" file directly inside the data folder (the level files).
class DataUtils {
public:
    static void DeleteAllLevelData();
};

}  // namespace Utils
