#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace UI::Styles {
class RarityStyles;
class JobIconsList;
}

namespace Content {

// The shared interface styles, content/styles.json:
// {
//   "rarityStyles": {                      // all five rarities
//     "Common": { "cellSprite": "cell_common", "color": "#E6E6E6", "color2": "#A8A8A8" },
//     "Uncommon": { ... }, "Rare": { ... }, "Epic": { ... }, "Legendary": { ... } },
//   "jobIcons": {                          // Chop and Carry required (the kinds the game shows);
//     "Chop": "icon_job_chop",             // Truncate and Command allowed
//     "Carry": "icon_job_carry" }
// }
// Sprites are ids (letters, digits, '-' and '_'); colours are "#RRGGBB" or "#RRGGBBAA";
// unknown members are errors. Creates the data assets "RarityStyles" and "JobIconsList",
// and nothing unless the whole file is valid.
struct StylesSetup {
    UI::Styles::RarityStyles* Rarity = nullptr;
    UI::Styles::JobIconsList* JobIcons = nullptr;
};

StylesSetup LoadStyles(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
