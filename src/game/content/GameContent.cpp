#include "game/content/GameContent.h"

#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/MapContent.h"
#include "game/content/SaveContent.h"
#include "game/content/VariablesContent.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/PersistentDataSerializer.h"
#include "game/variables/PreferencesSerializer.h"

#include <cstdlib>

namespace Content {

std::filesystem::path GameContent::DefaultDirectory() {
    if (const char* env = std::getenv("TIMBERCREW_CONTENT"); env && *env) return env;
    return TIMBERCREW_CONTENT_DIR;
}

GameContent GameContent::Load(const std::filesystem::path& dir, Engine::AssetRegistry& assets) {
    using namespace Korvel::Variables::Persistance;
    GameContent c;

    ContentFile variables = ContentFile::Load(dir / "variables.json");
    LoadVariables(variables.Root(), assets);

    ContentFile map = ContentFile::Load(dir / "map.json");
    c.Map = &LoadMap(map.Root(), assets);

    c.LevelProgress = &assets.Create<Services::LevelProgress::LevelProgressService>("LevelProgressService");
    c.LevelProgress->SetMapLevelsList(c.Map);
    c.Storage = &assets.Create<UI::Utils::GenericStorage>("GenericStorage");

    assets.Create<PersistentDataSerializer>("FileSerializer");
    assets.Create<PreferencesSerializer>("PreferencesSerializer");

    ContentFile save = ContentFile::Load(dir / "save.json");
    SaveSetup setup = LoadSaveSetup(save.Root(), assets);
    c.Persistors = setup.Persistors;
    c.AutosaveInterval = setup.AutosaveInterval;
    return c;
}

}  // namespace Content
