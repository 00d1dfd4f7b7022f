#pragma once
#include "engine/core/Color.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/model/LumberjackRarity.h"

#include <string>

namespace UI::Styles {

// The look of each worker rarity: list-cell background (a sprite id) and two colours.
class RarityStyles : public Engine::DataAsset {
public:
    std::string CommonCellSprite, UncommonCellSprite, RareCellSprite, EpicCellSprite, LegendaryCellSprite;
    Engine::Color CommonColor, UncommonColor, RareColor, EpicColor, LegendaryColor;
    Engine::Color CommonColor2, UncommonColor2, RareColor2, EpicColor2, LegendaryColor2;

    // A value outside Common..Legendary logs "Unknown rarity" and answers no sprite or white.
    const std::string& GetCellSprite(Gameplay::Model::LumberjackRarity rarity) const;
    Engine::Color GetColor(Gameplay::Model::LumberjackRarity rarity) const;
    Engine::Color GetColorSecondary(Gameplay::Model::LumberjackRarity rarity) const;

    // The name shown for a rarity ("Common" ... "Legendary"); an unknown value logs the same
    // error and shows as its number.
    static std::string GetDisplayName(Gameplay::Model::LumberjackRarity rarity);
};

}  // namespace UI::Styles
