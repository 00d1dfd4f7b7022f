/*
 * Maps a rarity to its cell sprite, colours and display name. The sprite and colour getters share
 * Pick, which selects one of five fields and yields null for an unknown value; each getter then
 * turns null into its own default.
 */
#include "game/ui/styles/RarityStyles.h"

#include "engine/core/Log.h"

namespace UI::Styles {

using Gameplay::Model::LumberjackRarity;

namespace {

void LogUnknown(LumberjackRarity rarity) { Engine::Log::Error("Unknown rarity \"{}\"", int(rarity)); }

// Returns the address of an argument, so callers must pass objects that outlive the call, such as
// the style's fields. Only the argument order ties a field to its rarity.
template <typename T>
const T* Pick(LumberjackRarity rarity, const T& common, const T& uncommon, const T& rare, const T& epic,
              const T& legendary) {
    switch (rarity) {
        case LumberjackRarity::Common: return &common;
        case LumberjackRarity::Uncommon: return &uncommon;
        case LumberjackRarity::Rare: return &rare;
        case LumberjackRarity::Epic: return &epic;
        case LumberjackRarity::Legendary: return &legendary;
    }
    LogUnknown(rarity);
    return nullptr;
}

}  // namespace

const std::string& RarityStyles::GetCellSprite(LumberjackRarity rarity) const {
    // Static, so the reference stays valid after the return.
    static const std::string none;
    const std::string* s =
        Pick(rarity, CommonCellSprite, UncommonCellSprite, RareCellSprite, EpicCellSprite, LegendaryCellSprite);
    return s ? *s : none;
}

Engine::Color RarityStyles::GetColor(LumberjackRarity rarity) const {
    const Engine::Color* c = Pick(rarity, CommonColor, UncommonColor, RareColor, EpicColor, LegendaryColor);
    // An unknown rarity gets a default-built colour, after Pick has logged the error.
    return c ? *c : Engine::Color{};
}

Engine::Color RarityStyles::GetColorSecondary(LumberjackRarity rarity) const {
    const Engine::Color* c = Pick(rarity, CommonColor2, UncommonColor2, RareColor2, EpicColor2, LegendaryColor2);
    return c ? *c : Engine::Color{};
}

std::string RarityStyles::GetDisplayName(LumberjackRarity rarity) {
    switch (rarity) {
        case LumberjackRarity::Common: return "Common";
        case LumberjackRarity::Uncommon: return "Uncommon";
        case LumberjackRarity::Rare: return "Rare";
        case LumberjackRarity::Epic: return "Epic";
        case LumberjackRarity::Legendary: return "Legendary";
    }
    LogUnknown(rarity);
    // Falls back to the number itself, so the label still shows which value was passed.
    return std::to_string(int(rarity));
}

}  // namespace UI::Styles
