#pragma once
#include "engine/core/Json.h"

#include <cstddef>
#include <string>

namespace Engine {

class FileStore;

// Key-value preferences (string, int, float) kept in one JSON object file of a FileStore.
// Changes live in memory until Save(). A value of another type than asked reads as the default.
class PreferenceStore {
public:
    // A larger file is refused unread; it may hold a whole save text (the preference serializer).
    static constexpr size_t MaxFileBytes = size_t(16) << 20;

    // `fileName` must be a valid FileStore name and must not end in ".json": the game
    // treats ".json" files of the data folder as level data it may delete wholesale.
    // Throws std::invalid_argument otherwise.
    PreferenceStore(FileStore& files, std::string fileName);

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    // Whole numbers in the file read as floats too.
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file atomically, keeping one backup; logs and returns false on failure.
    bool Save(std::string* error = nullptr);
    // Replaces the values with the file's. A missing file reads as empty. A damaged file
    // is kept aside as "<name>.damaged-<utc seconds>" and logged; the store then starts
    // empty and false is returned (also when the file cannot be read).
    bool Load();

    const std::string& FileName() const { return _fileName; }

private:
    const Json* Find(const std::string& key) const;
    void KeepDamaged(const std::string& why);

    FileStore& _files;
    std::string _fileName;
    Json _values = Json::object();
};

}  // namespace Engine
