#pragma once

namespace Korvel::Variables::Utils {

// Marks a property that the editor tools show for editing; no behaviour.
struct ExposeProperty {};

}  // namespace Korvel::Variables::Utils
