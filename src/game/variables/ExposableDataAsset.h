#pragma once
#include "engine/scene/DataAsset.h"

namespace Korvel::Variables::Utils {

// Base of data assets whose properties the editor tools show for editing.
class ExposableDataAsset : public Engine::DataAsset {};

}  // namespace Korvel::Variables::Utils
