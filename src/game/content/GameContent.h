#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class AssetRegistry;
}
namespace Data {
class MapLevelsList;
}
namespace Services::LevelProgress {
class LevelProgressService;
}
namespace UI::Utils {
class GenericStorage;
}
namespace Korvel::Variables::Persistance {
class VariablePersistor;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
}
namespace Gameplay::Model {
class CompanyModel;
class LumberjacksModel;
}
namespace Data {
class LumberjackVisualsList;
class ExperienceData;
class SubLevelLayout;
}

namespace Content {

// Every data asset of the game, made from the content folder. Loading checks each file
// and throws ContentError naming the file, the place in it and what was expected.
struct GameContent {
    Data::MapLevelsList* Map = nullptr;
    Services::LevelProgress::LevelProgressService* LevelProgress = nullptr;
    UI::Utils::GenericStorage* Storage = nullptr;
    Services::Currency* Coins = nullptr;
    Services::Currency* Gems = nullptr;
    Gameplay::Model::CompanyModel* Company = nullptr;
    Services::CompanyAttributes::CompanyAttributesList* Upgrades = nullptr;
    Gameplay::Model::LumberjacksModel* Workforce = nullptr;
    Data::LumberjackVisualsList* Looks = nullptr;
    Data::ExperienceData* Experience = nullptr;
    std::map<std::string, Data::SubLevelLayout*> Layouts;  // by sub-level id
    std::vector<Korvel::Variables::Persistance::VariablePersistor*> Persistors;
    int AutosaveInterval = 30;

    // Creates the assets in the registry; the caller enables them all afterwards.
    static GameContent Load(const std::filesystem::path& contentDir, Engine::AssetRegistry& assets);
    // The folder the game reads: $TIMBERCREW_CONTENT if set, else the one beside the sources.
    static std::filesystem::path DefaultDirectory();
};

}  // namespace Content
