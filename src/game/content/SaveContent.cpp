/*
 * Turns the parsed save settings into persistor assets, each tying a file and a serializer to an
 * ordered list of persistent data assets. Serializers, upgrades and persistent assets are looked
 * up in the registry by name, so they must be created before LoadSaveSetup runs. Rules within one
 * entry are checked as it is read; whether every persistent asset is covered can only be judged
 * after the last entry.
 */
#include "game/content/SaveContent.h"

#include "engine/scene/DataAsset.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/variables/PersistableDataAsset.h"
#include "game/variables/ValueSerializer.h"
#include "game/variables/VariablePersistor.h"

#include <fmt/format.h>

#include <set>

namespace Content {

using Korvel::Variables::Persistance::ValueSerializer;
using Korvel::Variables::Persistance::VariablePersistor;
using Variables::Source::Persistance::PersistableDataAsset;

SaveSetup LoadSaveSetup(const ContentNode& root, Engine::AssetRegistry& assets) {
    SaveSetup setup;
    auto interval = root.Field("autosaveInterval");
    setup.AutosaveInterval = interval.Int();
    if (setup.AutosaveInterval <= 0) interval.Fail("a positive number of seconds");

    // Both sets span all persistors: files refuses a second use of a file name, and listed gathers
    // the saved assets for the check after the loop.
    std::set<PersistableDataAsset*> listed;
    std::set<std::string> files;
    for (const ContentNode& p : root.Field("persistors").Items()) {
        std::string name = p.Field("name").Id();
        auto fileNode = p.Field("file");
        // The size test below keeps size() - 5 from wrapping around on short names: "a.json" has 6
        // characters, so the comparison starts at 1 and refuses it.
        std::string file = fileNode.String();
        // The file name must stay inside the data folder and away from the level files.
        if (file.empty() || file.find_first_of("/\\") != std::string::npos || file == "." || file == ".." ||
            (file.size() >= 5 && file.compare(file.size() - 5, 5, ".json") == 0))
            fileNode.Fail("a plain file name that does not end in \".json\"");
        if (!files.insert(file).second) fileNode.Fail("a file name no other persistor uses");

        auto serializerNode = p.Field("serializer");
        auto* serializer = assets.Find<ValueSerializer>(serializerNode.String());
        if (!serializer) serializerNode.Fail("the name of a serializer (FileSerializer or PreferencesSerializer)");

        std::vector<PersistableDataAsset*> items;
        // Made anew for each persistor, so two persistors may hold the same key, but one may not
        // hold it twice.
        std::set<std::string> keys;
        for (const ContentNode& item : p.Field("items").Items()) {
            std::string assetName = item.String();
            // The upgrades' list stands for every upgrade, in the order of upgrades.json, so a
            // new upgrade is saved without a line here.
            std::vector<PersistableDataAsset*> named;
            if (auto* upgrades = assets.Find<Services::CompanyAttributes::CompanyAttributesList>(assetName))
                named.assign(upgrades->AllAttributes().begin(), upgrades->AllAttributes().end());
            else if (auto* asset = assets.Find<PersistableDataAsset>(assetName))
                named.push_back(asset);
            else
                item.Fail("the name of a persistent data asset, or of the upgrades' list");
            for (PersistableDataAsset* asset : named) {
                if (!keys.insert(asset->GetKey()).second)
                    item.Fail(fmt::format("an asset whose key \"{}\" no other item of this persistor has", asset->GetKey()));
                items.push_back(asset);
                listed.insert(asset);
            }
        }
        auto& persistor = assets.Create<VariablePersistor>(name, file, std::move(items), serializer);
        setup.Persistors.push_back(&persistor);
    }
    // Walks the registry rather than the settings, so a persistent asset that was created but not
    // listed stops the load instead of silently going unsaved.
    for (PersistableDataAsset* asset : assets.FindAll<PersistableDataAsset>())
        if (!listed.count(asset))
            throw ContentError(fmt::format("{}: $.persistors: the persistent asset \"{}\" is saved by no persistor",
                                           "save.json", asset->Name()));
    return setup;
}

}  // namespace Content
