/*
 * Creates a typed variable asset for each entry of the variables content. LoadVariables walks the
 * entries twice: the first pass reads and checks them without touching the registry, the second
 * reads the same nodes again and hands the typed default to Create. A check added only to the
 * second pass could fail after some variables already exist.
 */
#include "game/content/VariablesContent.h"

#include "engine/scene/DataAsset.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <set>

namespace Content {

namespace {

using namespace Korvel::Variables;

// Fills one variable of type V. The optional fields use the same fallbacks as the checking pass,
// so both passes see the same values.
template <typename V>
void Create(Engine::AssetRegistry& assets, const ContentNode& entry, typename V::ValueType defaultValue) {
    V& v = assets.Create<V>(entry.String("name"));
    v.DefaultValue = std::move(defaultValue);
    v.SetPersistenceKey(entry.String("key"));
    v.RemoteSettingsVariable = entry.BoolOr("remote", false);
    v.RemoteSettingsId = entry.StringOr("remoteId", "");
    v.DeveloperDescription = entry.StringOr("description", "");
}

// Checks the range before narrowing, because converting a double beyond the float range is
// undefined. For example, 1e39 fails, as the largest float is about 3.4e38.
float ReadFloat(const ContentNode& node) {
    double d = node.Number();
    if (std::abs(d) > double(std::numeric_limits<float>::max())) node.Fail("a number in the float range");
    return float(d);
}

}  // namespace

void LoadVariables(const ContentNode& root, Engine::AssetRegistry& assets) {
    // Check every entry before creating anything, so broken content leaves the registry alone.
    std::set<std::string> names, keys;
    std::vector<ContentNode> entries = root.Field("variables").Items();
    for (const ContentNode& entry : entries) {
        auto nameNode = entry.Field("name");
        std::string name = nameNode.Id();
        // insert reports false for a name already in the set, so the error lands on the second
        // use.
        if (!names.insert(name).second) nameNode.Fail(fmt::format("a name no other variable has (\"{}\" twice)", name));
        if (assets.Find(name)) nameNode.Fail(fmt::format("a name no other asset has (\"{}\" exists)", name));
        auto keyNode = entry.Field("key");
        std::string key = keyNode.Id();
        if (!keys.insert(key).second) keyNode.Fail(fmt::format("a key no other variable has (\"{}\" twice)", key));

        auto typeNode = entry.Field("type");
        std::string type = typeNode.String();
        auto def = entry.Field("default");
        // The values read in this chain are discarded; the calls are made so that a default of the
        // wrong type fails now and not during creation.
        if (type == "bool")
            def.Bool();
        else if (type == "int")
            def.Int();
        else if (type == "float")
            ReadFloat(def);
        else if (type == "string")
            def.String();
        else
            typeNode.Fail(fmt::format("one of bool, int, float, string (not \"{}\")", type));
        // Read only for its check, as Create reads the description again later.
        entry.StringOr("description", "");
        std::string remoteId = entry.StringOr("remoteId", "");
        // An empty id is accepted as long as the variable is not remote.
        if (entry.BoolOr("remote", false) && remoteId.empty())
            entry.Field("remoteId").Fail("the non-empty remote id of a remote variable");
    }

    for (const ContentNode& entry : entries) {
        std::string type = entry.String("type");
        auto def = entry.Field("default");
        if (type == "bool")
            Create<BoolVariable>(assets, entry, def.Bool());
        else if (type == "int")
            Create<IntVariable>(assets, entry, def.Int());
        else if (type == "float")
            Create<FloatVariable>(assets, entry, ReadFloat(def));
        else
            Create<StringVariable>(assets, entry, def.String());
    }
}

}  // namespace Content
