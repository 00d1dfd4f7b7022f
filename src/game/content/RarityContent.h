#pragma once
#include "game/content/ContentReader.h"
#include "game/gameplay/model/LumberjackRarity.h"

namespace Content {

// A rarity written by name in content: "Common", "Uncommon", "Rare", "Epic" or "Legendary".
Gameplay::Model::LumberjackRarity ReadRarity(const ContentNode& node);

}  // namespace Content
