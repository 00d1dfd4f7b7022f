#pragma once
#include "engine/core/Json.h"
#include "game/variables/PersistableDataAsset.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace UI::Utils {

// A saved set of flags, each recording that something happened once.
class GenericStorage : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    struct Data {
        std::vector<std::string> Flags;
        ENGINE_JSON_RECORD(Data, Flags)
    };

    bool HasFlag(const std::string& flag) const { return _flags.count(flag) > 0; }
    // True only when the flag was not yet set, so a caller can test and mark in one call.
    bool AddFlag(const std::string& flag) { return _flags.insert(flag).second; }
    bool RemoveFlag(const std::string& flag) { return _flags.erase(flag) > 0; }
    size_t Count() const { return _flags.size(); }

    // The key of its entry in the save; a golden save file in the tests pins it.
    static constexpr const char* SaveKey = "GenericStorage";
    std::string GetKey() override { return SaveKey; }
    void WriteKey(std::string& out) override { out.assign(SaveKey); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override { _flags.clear(); }

private:
    std::unordered_set<std::string> _flags;
    // Refilled from _flags on each write, so it may be out of date between writes.
    Data _data;
};

}  // namespace UI::Utils
