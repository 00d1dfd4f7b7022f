#pragma once

namespace Gameplay::Model {

// Saved as its integer; there is no 0. Generation draws 1 to 4; Legendary is the exclusive worker's.
enum class LumberjackRarity { Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5 };

}  // namespace Gameplay::Model
