#pragma once

namespace Korvel::Variables::Persistance {

// The save store's messages start with this tag.
inline constexpr const char* PersistorTag = "<color=#4169E1>Persistor</color> - ";

}  // namespace Korvel::Variables::Persistance
