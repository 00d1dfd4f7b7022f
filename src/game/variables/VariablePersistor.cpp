#include "game/variables/VariablePersistor.h"

#include "engine/core/Log.h"
#include "game/variables/JsonHelper.h"
#include "game/variables/PersistorLog.h"

namespace Korvel::Variables::Persistance {

using Korvel::Variables::Utils::JsonHelper;
using Korvel::Variables::Utils::OrderedStringMap;

std::string VariablePersistor::GetStringValue() {
    OrderedStringMap map;
    map.Reserve(_serializedItems.size());
    for (Item* item : _serializedItems) {
        try {
            std::string key = item->GetKey();
            std::string value = item->GetStringValue();
            map.Set(key, value);
        } catch (const std::exception& e) {
            Engine::Log::Error("{}Problem getting data to be saved for key, exception: {}", PersistorTag, e.what());
        }
    }
    return JsonHelper::DictionaryToJson(map);
}

void VariablePersistor::SetStringValue(const std::string& value) {
    OrderedStringMap map = JsonHelper::DictionaryFromJson(value);
    for (Item* item : _serializedItems) {
        std::string key = item->GetKey();
        const std::string* text = map.Find(key);
        if (!text) {
            Engine::Log::Warning("{}Item \"{}\" not found in persistent storage", PersistorTag, key);
            continue;
        }
        try {
            item->SetStringValue(*text);
            item->SkipDefaultValueReset = true;
        } catch (const std::exception& e) {
            Engine::Log::Error("{}Problem loading variable \"{}\", exception: {}", PersistorTag, key, e.what());
        }
    }
}

void VariablePersistor::Load() {
    Engine::Log::Info("{}Loading data from persistent storage", PersistorTag);
    if (!_serializer) {
        Engine::Log::Error("{}Serializer is missing, please assing one", PersistorTag);
        return;
    }
    if (!_serializer->Load(*this))
        Engine::Log::Warning("{}Load was unsuccesfull, this might be because no save file was created previously",
                             PersistorTag);
}

void VariablePersistor::Save() {
    Engine::Log::Info("{}Saving data to persistent storage", PersistorTag);
    if (!_serializer) {
        Engine::Log::Error("{}Serializer is missing, please assing one", PersistorTag);
        return;
    }
    if (!_serializer->Save(*this)) Engine::Log::Error("{}Save was unsuccesfull!", PersistorTag);
}

void VariablePersistor::DeleteAll() {
    if (_serializer) _serializer->Delete(*this);
}

void VariablePersistor::ResetAll() {
    for (Item* item : _serializedItems) item->ResetToDefaultValue();
}

}  // namespace Korvel::Variables::Persistance
