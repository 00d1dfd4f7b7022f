#pragma once
#include <string>

namespace Korvel::Variables::Persistance {

// Anything a serializer can store: a key and the state as one text.
class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual std::string GetKey() = 0;
    virtual std::string GetStringValue() = 0;
    virtual void SetStringValue(const std::string& value) = 0;
};

}  // namespace Korvel::Variables::Persistance
