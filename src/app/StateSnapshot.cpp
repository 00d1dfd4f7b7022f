#include "app/StateSnapshot.h"

#include "app/GameHost.h"
#include "engine/Runtime.h"
#include "game/boot/SubLevelScene.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"

namespace App {

using Services::LevelProgress::ToString;

Engine::Json StateSnapshot(GameHost& host) {
    auto& rt = host.Runtime();
    const auto& t = rt.GetTime();
    Engine::Json s = Engine::Json::object();
    s["gameTime"] = t.GameTime;
    s["realTime"] = t.RealTime;
    s["frame"] = t.FrameCount;
    s["utc"] = rt.Clock().Now();
    s["timeScale"] = t.TimeScale;

    Engine::Json scenes = Engine::Json::array();
    for (Engine::Scene* scene : rt.Scenes().LoadedScenes()) scenes.push_back(scene->Name());
    s["scenes"] = scenes;
    Engine::Scene* active = rt.Scenes().ActiveScene();
    s["activeScene"] = active ? Engine::Json(active->Name()) : Engine::Json(nullptr);

    const auto* level = rt.Scenes().FindObjectOfType<Boot::SubLevelScene>();
    if (level && level->SubLevel()) {
        const Data::MapSubLevel* sub = level->SubLevel();
        s["subLevel"] = {{"id", sub->Id}, {"name", sub->Name}, {"scene", sub->SceneName}};
    } else {
        s["subLevel"] = nullptr;
    }

    const auto& content = host.GameContent();
    Engine::Json levels = Engine::Json::array();
    if (content.Map && content.LevelProgress) {
        for (const Data::MapLevel* l : content.Map->Levels) {
            Engine::Json subs = Engine::Json::array();
            for (const Data::MapSubLevel* sub : l->SubLevels)
                subs.push_back({{"id", sub->Id}, {"state", ToString(content.LevelProgress->GetSubLevelProgressState(*sub))}});
            levels.push_back({{"id", l->Id},
                              {"name", l->Name},
                              {"state", ToString(content.LevelProgress->GetLevelProgressState(*l))},
                              {"subLevels", subs}});
        }
    }
    s["map"] = {{"levels", levels}};
    return s;
}

}  // namespace App
