/*
 * Reads the interface styles in two phases: values are first checked and copied into local tables,
 * then the rarity and job icon assets are created and filled from them. The checks on the content
 * come before the first Create, so a refused file leaves neither asset behind. The returned setup
 * only points at the two assets, which are created through the registry.
 */
#include "game/content/StylesContent.h"
#include "game/content/IconsContent.h"

#include "engine/core/Color.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/systems/jobs/JobType.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"

#include <fmt/format.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Content {
namespace {

using Gameplay::Systems::Jobs::JobType;

constexpr const char* RarityAssetName = "RarityStyles";
constexpr const char* JobIconsAssetName = "JobIconsList";
// The order is shared with the pointer arrays in LoadStyles: index 2 is "Rare" here and must be
// RareCellSprite, RareColor and RareColor2 there.
constexpr std::array<const char*, 5> RarityNames = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};

// A job kind that is not Required may be left out of the content and then gets no icon entry.
struct JobTypeName {
    const char* Name;
    JobType Type;
    bool Required;
};
constexpr std::array<JobTypeName, 4> JobTypeNames = {{
    {"Chop", JobType::Chop, true},
    {"Truncate", JobType::Truncate, false},
    {"Carry", JobType::Carry, true},
    {"Command", JobType::Command, false},
}};

struct RarityEntry {
    std::string CellSprite;
    Engine::Color Color, Color2;
};


// Relies on Fail not returning, since the colour is dereferenced right after it.
Engine::Color ReadColor(const ContentNode& node) {
    std::string text = node.String();
    auto color = Engine::Color::FromHex(text);
    if (!color) node.Fail(fmt::format("a colour \"#RRGGBB\" or \"#RRGGBBAA\" (not \"{}\")", text));
    return *color;
}

void RefuseTakenName(const ContentNode& node, const Engine::AssetRegistry& assets, const char* name) {
    // Creating a same-named asset would silently replace the other one.
    if (assets.Find(name)) node.Fail(fmt::format("to make \"{}\", but a data asset of that name exists", name));
}

}  // namespace

StylesSetup LoadStyles(const ContentNode& root, Engine::AssetRegistry& assets) {
    root.AllowOnly({"rarityStyles", "jobIcons"});

    ContentNode rarityNode = root.Field("rarityStyles");
    rarityNode.AllowOnly({RarityNames[0], RarityNames[1], RarityNames[2], RarityNames[3], RarityNames[4]});
    RefuseTakenName(rarityNode, assets, RarityAssetName);
    // Holds the parsed values until the job icons have been checked too, because the asset is not
    // created before that.
    std::array<RarityEntry, 5> rarities;
    for (size_t i = 0; i < RarityNames.size(); ++i) {
        ContentNode r = rarityNode.Field(RarityNames[i]);
        r.AllowOnly({"cellSprite", "color", "color2"});
        rarities[i].CellSprite = r.Field("cellSprite").Id();
        rarities[i].Color = ReadColor(r.Field("color"));
        rarities[i].Color2 = ReadColor(r.Field("color2"));
    }

    ContentNode iconsNode = root.Field("jobIcons");
    iconsNode.AllowOnly({JobTypeNames[0].Name, JobTypeNames[1].Name, JobTypeNames[2].Name, JobTypeNames[3].Name});
    RefuseTakenName(iconsNode, assets, JobIconsAssetName);
    std::vector<std::pair<JobType, std::string>> icons;
    for (const JobTypeName& j : JobTypeNames) {
        // A required kind is read even when absent, which leaves the gap for Field to deal with;
        // an optional one is read only if present. Entries follow the order of JobTypeNames, not
        // of the file.
        if (j.Required || iconsNode.Has(j.Name)) icons.emplace_back(j.Type, IconId(iconsNode.Field(j.Name), assets));
    }

    StylesSetup setup;
    auto& rarity = assets.Create<UI::Styles::RarityStyles>(RarityAssetName);
    std::string* sprites[] = {&rarity.CommonCellSprite, &rarity.UncommonCellSprite, &rarity.RareCellSprite,
                              &rarity.EpicCellSprite, &rarity.LegendaryCellSprite};
    Engine::Color* colors[] = {&rarity.CommonColor, &rarity.UncommonColor, &rarity.RareColor, &rarity.EpicColor,
                               &rarity.LegendaryColor};
    Engine::Color* colors2[] = {&rarity.CommonColor2, &rarity.UncommonColor2, &rarity.RareColor2, &rarity.EpicColor2,
                                &rarity.LegendaryColor2};
    for (size_t i = 0; i < rarities.size(); ++i) {
        *sprites[i] = rarities[i].CellSprite;
        *colors[i] = rarities[i].Color;
        *colors2[i] = rarities[i].Color2;
    }
    setup.Rarity = &rarity;

    auto& jobIcons = assets.Create<UI::Styles::JobIconsList>(JobIconsAssetName);
    // The strings are moved out, so icons must not be read after this loop.
    for (auto& [type, sprite] : icons) jobIcons.SetIcon(type, std::move(sprite));
    setup.JobIcons = &jobIcons;
    return setup;
}

}  // namespace Content
