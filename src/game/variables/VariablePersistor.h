#pragma once
#include "engine/scene/DataAsset.h"
#include "game/variables/ISerializable.h"
#include "game/variables/JsonHelper.h"
#include "game/variables/PersistableDataAsset.h"
#include "game/variables/ValueSerializer.h"

#include <string>
#include <utility>
#include <vector>

namespace Korvel::Variables::Persistance {

// Gathers an ordered list of persistent assets into one save text and back.
class VariablePersistor : public Engine::DataAsset, public ISerializable {
public:
    using Item = ::Variables::Source::Persistance::PersistableDataAsset;

    VariablePersistor() = default;
    VariablePersistor(std::string filename, std::vector<Item*> items, ValueSerializer* serializer)
        : _filename(std::move(filename)), _serializedItems(std::move(items)), _serializer(serializer) {}

    void Load();
    // False when the text could not be stored; LastSaveError() says why.
    bool Save();
    const std::string& LastSaveError() const { return _lastSaveError; }
    // Sizes the buffers of a save (after the load), so that the first autosave allocates nothing.
    void Prepare();
    void DeleteAll();
    void ResetAll();
    std::vector<Item*>& TestOnly_GetItems() { return _serializedItems; }

    std::string GetKey() override { return _filename; }
    std::string GetStringValue() override;
    // The save text built in `out`; the entries' buffers are kept for the next save.
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError when the text is not a save container; the serializer handles it.
    // A container without entries (while assets are listed) is damaged too.
    void SetStringValue(const std::string& value) override;
    bool TakeLoadDamage() override;
    std::vector<std::string> UnreadParts() const override { return _unread; }
    std::vector<std::string> SetStringValueParts(const std::string& value, const std::vector<std::string>& parts) override;

    void SetFilename(std::string filename) { _filename = std::move(filename); }
    void SetItems(std::vector<Item*> items) { _serializedItems = std::move(items); }
    void SetSerializer(ValueSerializer* serializer) { _serializer = serializer; }

private:
    // Folds the entries [0, count) with one key into its first, holding the last one's value.
    void DropRepeatedKeys(size_t& count);

    std::string _filename;
    std::vector<Item*> _serializedItems;
    ValueSerializer* _serializer = nullptr;
    std::vector<std::string> _unread;
    // Each save's entries, reused so that a save allocates only what the assets do.
    std::vector<std::pair<std::string, std::string>> _entries;
    std::vector<Utils::JsonHelper::EscapedValue> _escaped;
    std::vector<size_t> _order;
    std::vector<char> _dropped;
    bool _damaged = false;
    std::string _lastSaveError;
};

}  // namespace Korvel::Variables::Persistance
