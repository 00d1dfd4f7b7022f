/*
 * Reads the worker names and looks from JSON and registers the looks as data assets, together with
 * one list that groups them by rarity. A LooksReader does the checking and returns plain entries,
 * keeping the two name lists in itself; LoadLooks then creates the assets and sorts pointers to
 * them into groups. The reader holds the registry as const and only searches it, so nothing is
 * registered until reading has finished. One reader serves one file, since it remembers the ids
 * and names already used.
 */
#include "game/content/LooksContent.h"
#include "game/content/IconsContent.h"

#include "engine/core/Color.h"
#include "engine/scene/DataAsset.h"
#include "game/content/RarityContent.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Content {
namespace {

using Gameplay::Model::LumberjackRarity;

// Used both to register the list and to keep a look from taking that name.
constexpr const char* ListAssetName = "LumberjackVisualsList";
constexpr size_t MaxNameLength = 24;


// Remembers where each name was first seen so that a duplicate's error can give both places. The
// record lives for one call, so the same name may stand in the male and the female list.
std::vector<std::string> ReadNames(const ContentNode& node) {
    std::vector<std::string> names;
    std::unordered_map<std::string, std::string> seen;
    for (const ContentNode& item : node.Items()) {
        std::string name = item.String();
        // Names are shown inside rich text; markup in a name would restyle the line.
        bool clean = std::none_of(name.begin(), name.end(), [](unsigned char c) {
            // The unsigned parameter matters: bytes from 0x80 up, as in UTF-8 letters with
            // accents, would be negative in a signed char and fall below 0x20, and such names
            // would be refused.
            return c < 0x20 || c == 0x7f || c == '<' || c == '>';
        });
        if (name.empty() || name.size() > MaxNameLength || !clean)
            item.Fail("a name of 1 to 24 characters without '<', '>' or control characters");
        // emplace leaves an existing entry alone, so on a duplicate it->second is still the path
        // of the first use. It stores a copy of the name, which is why the name can be moved into
        // the result afterwards.
        auto [it, fresh] = seen.emplace(name, item.Path());
        if (!fresh) item.Fail(fmt::format("a name not already in the list (\"{}\" is also at {})", name, it->second));
        names.push_back(std::move(name));
    }
    if (names.empty()) node.Fail("at least one name");
    return names;
}

// The '#' is demanded here, before the parser is asked: "B03A2E" without it gives no colour and
// fails.
Engine::Color ReadColor(const ContentNode& node) {
    std::string text = node.String();
    auto color = text.starts_with('#') ? Engine::Color::FromHex(text) : std::nullopt;
    if (!color) node.Fail(fmt::format("a colour as \"#RRGGBB\" or \"#RRGGBBAA\", not \"{}\"", text));
    return *color;
}

// Only absence gives the empty string; a member that is present must still read as an id.
std::string OptionalId(const ContentNode& node, const char* name) {
    auto field = node.Optional(name);
    return field ? field->Id() : std::string();
}

// One checked look, held until the whole file is known to be valid. The defaults of Scale and
// Special stand when the member is absent; Id is always overwritten, as its member is required.
struct LookEntry {
    std::string Name;
    int Id = -1;
    bool Male = false, Special = false;
    LumberjackRarity Rarity = LumberjackRarity::Common;
    Engine::Color Body, Shirt, Hat;
    float Scale = 1;
    std::string FaceIcon, Template, Mesh, Material;
};

// The id and name records grow with each look read, which makes them unique across the file.
// Reading the same content twice with one reader would report its own first pass as duplicates.
class LooksReader {
public:
    explicit LooksReader(const Engine::AssetRegistry& assets) : _assets(assets) {}

    // The checks on the whole list come last because they need every look: the rarity groups and
    // the fixed ids may be filled by any item.
    std::vector<LookEntry> Read(const ContentNode& root) {
        root.AllowOnly({"maleNames", "femaleNames", "looks"});
        Male = ReadNames(root.Field("maleNames"));
        Female = ReadNames(root.Field("femaleNames"));

        ContentNode looksNode = root.Field("looks");
        std::vector<LookEntry> looks;
        for (const ContentNode& item : looksNode.Items()) looks.push_back(ReadLook(item));

        // Generation draws from each of these lists, so none may be empty.
        using R = LumberjackRarity;
        for (const auto& [rarity, label] : {std::pair{R::Common, "Common"}, std::pair{R::Uncommon, "Uncommon"},
                                            std::pair{R::Rare, "Rare"}, std::pair{R::Epic, "Epic"}}) {
            const R wanted = rarity;  // clang 14 cannot capture a structured binding
            // Special looks do not count: a file whose Rare looks are all special still fails
            // here. Legendary is left out of the loop because its looks must be special.
            if (std::none_of(looks.begin(), looks.end(),
                             [&](const LookEntry& l) { return l.Rarity == wanted && !l.Special; }))
                looksNode.Fail(fmt::format("at least one {} look that is not special", label));
        }
        // _idPaths doubles as the set of ids present, so this must follow the loop that reads the
        // looks.
        for (int id : {FixedLooks::Starter, FixedLooks::Exclusive, FixedLooks::Booster})
            if (!_idPaths.count(id)) looksNode.Fail(fmt::format("a look with id {}, which the game asks for", id));
        return looks;
    }

    // Filled by Read and moved out by LoadLooks, so they are only meaningful between those two
    // steps.
    std::vector<std::string> Male, Female;

private:
    LookEntry ReadLook(const ContentNode& node) {
        node.AllowOnly({"id", "name", "rarity", "male", "body", "shirt", "hat", "scale", "faceIcon", "template",
                         "mesh", "material", "special"});
        LookEntry look;
        ContentNode idNode = node.Field("id");
        look.Id = idNode.Int();
        auto [idIt, freshId] = _idPaths.emplace(look.Id, idNode.Path());
        if (!freshId)
            idNode.Fail(fmt::format("an id no other look uses ({} is also at {})", look.Id, idIt->second));

        ContentNode nameNode = node.Field("name");
        look.Name = nameNode.Id();
        auto [nameIt, freshName] = _namePaths.emplace(look.Name, nameNode.Path());
        if (!freshName)
            nameNode.Fail(fmt::format("a name no other look uses (\"{}\" is also at {})", look.Name, nameIt->second));
        // Looks are registered by name; a clash would replace or be refused as another asset.
        if (look.Name == ListAssetName || _assets.Find(look.Name))
            nameNode.Fail(fmt::format("a name that is not the name of another data asset (\"{}\" is)", look.Name));

        ContentNode rarityNode = node.Field("rarity");
        look.Rarity = ReadRarity(rarityNode);
        look.Special = node.BoolOr("special", false);
        // Legendary has no drawable group of its own in LoadLooks; requiring the special flag
        // keeps such a look from being expected in a draw.
        if (look.Rarity == LumberjackRarity::Legendary && !look.Special)
            rarityNode.Fail("Legendary only on a special look (\"special\": true): generation never draws it");
        look.Male = node.Bool("male");
        look.Body = ReadColor(node.Field("body"));
        look.Shirt = ReadColor(node.Field("shirt"));
        look.Hat = ReadColor(node.Field("hat"));
        // An absent scale keeps the entry's default of 1. A scale of exactly 10 is allowed, 0 is
        // not.
        if (auto scale = node.Optional("scale")) {
            double s = scale->Number();
            if (s <= 0 || s > 10) scale->Fail("a scale above 0, at most 10");
            look.Scale = float(s);
        }
        if (auto face = node.Optional("faceIcon")) look.FaceIcon = IconId(*face, _assets);
        look.Template = OptionalId(node, "template");
        look.Mesh = OptionalId(node, "mesh");
        look.Material = OptionalId(node, "material");
        return look;
    }

    // A reference, so the registry must outlive the reader.
    const Engine::AssetRegistry& _assets;
    // Maps each id to the path of its first use, for the duplicate message.
    std::map<int, std::string> _idPaths;
    std::unordered_map<std::string, std::string> _namePaths;
};

}  // namespace

Data::LumberjackVisualsList& LoadLooks(const ContentNode& root, Engine::AssetRegistry& assets) {
    // Check everything first, so broken content leaves the registry untouched.
    LooksReader reader(assets);
    std::vector<LookEntry> entries = reader.Read(root);
    // Read has already refused a look of this name; this covers a list asset that was in the
    // registry beforehand.
    if (assets.Find(ListAssetName))
        root.Fail(fmt::format("that no other content makes a data asset named \"{}\"", ListAssetName));

    // The groups hold pointers to the registered assets, in file order.
    Data::LumberjackVisualsList::Looks common, uncommon, rare, epic, special;
    for (const LookEntry& e : entries) {
        auto& look = assets.Create<Data::LumberjackVisualData>(e.Name);
        look.Id = e.Id;
        look.Male = e.Male;
        look.Rarity = e.Rarity;
        look.FaceIcon = e.FaceIcon;
        look.CharacterTemplate = e.Template;
        look.Mesh = e.Mesh;
        look.Material = e.Material;
        look.Scale = e.Scale;
        look.BodyColor = e.Body;
        look.ShirtColor = e.Shirt;
        look.HatColor = e.Hat;
        // Tested before the rarity, so a special Epic look goes to the special group alone and is
        // missing from the epic one.
        if (e.Special) {
            special.push_back(&look);
            continue;
        }
        switch (e.Rarity) {
            case LumberjackRarity::Common: common.push_back(&look); break;
            case LumberjackRarity::Uncommon: uncommon.push_back(&look); break;
            case LumberjackRarity::Rare: rare.push_back(&look); break;
            case LumberjackRarity::Epic: epic.push_back(&look); break;
            case LumberjackRarity::Legendary: special.push_back(&look); break;  // refused above
        }
    }

    auto& list = assets.Create<Data::LumberjackVisualsList>(ListAssetName);
    // Takes the names out of the reader, whose lists must not be used after this.
    list.SetNames(std::move(reader.Male), std::move(reader.Female));
    list.SetVisuals(std::move(common), std::move(uncommon), std::move(rare), std::move(epic), std::move(special));
    return list;
}

}  // namespace Content
