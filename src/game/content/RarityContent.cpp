/*
 * Maps the rarity names used in content to the enum through a fixed table, and fails on any other
 * text.
 */
#include "game/content/RarityContent.h"

#include <map>
#include <string>

namespace Content {

Gameplay::Model::LumberjackRarity ReadRarity(const ContentNode& node) {
    using Gameplay::Model::LumberjackRarity;
    // Built on the first call and shared by later ones. Names match exactly, so "common" is
    // refused. A new rarity needs an entry here and its name in the message below.
    static const std::map<std::string, LumberjackRarity> byName = {{"Common", LumberjackRarity::Common},
                                                                   {"Uncommon", LumberjackRarity::Uncommon},
                                                                   {"Rare", LumberjackRarity::Rare},
                                                                   {"Epic", LumberjackRarity::Epic},
                                                                   {"Legendary", LumberjackRarity::Legendary}};
    auto it = byName.find(node.String());
    if (it == byName.end()) node.Fail("one of Common, Uncommon, Rare, Epic, Legendary");
    return it->second;
}

}  // namespace Content
