#pragma once
#include <string>
#include <vector>

namespace Korvel::Variables::Persistance {

// Anything a serializer can store: a key and the state as one text.
class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual std::string GetKey() = 0;
    // GetKey() written into `out`, replacing what it held; an override copies into its buffer.
    virtual void WriteKey(std::string& out) { out = GetKey(); }
    virtual std::string GetStringValue() = 0;
    virtual void SetStringValue(const std::string& value) = 0;
    // The state as text written into `out`, replacing what it held. Serializers pass the same
    // buffer at every save, so an override that writes straight into it costs no heap.
    virtual void WriteStringValue(std::string& out) { out = GetStringValue(); }

    // After SetStringValue: true (once) when part of the text was refused or repaired, so
    // that the original is kept before a save replaces it.
    virtual bool TakeLoadDamage() { return false; }
    // The parts (entry keys) that the last SetStringValue could not read.
    virtual std::vector<std::string> UnreadParts() const { return {}; }
    // Reads only the named parts from another text (a backup); answers those now read.
    virtual std::vector<std::string> SetStringValueParts(const std::string& /*value*/,
                                                         const std::vector<std::string>& /*parts*/) {
        return {};
    }
};

// GetStringValue of a serializable that writes its text through WriteStringValue.
inline std::string WrittenText(ISerializable& value) {
    std::string text;
    value.WriteStringValue(text);
    return text;
}

}  // namespace Korvel::Variables::Persistance
