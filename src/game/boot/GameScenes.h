#pragma once

namespace Engine {
class Runtime;
}
namespace Content {
struct GameContent;
}

namespace Boot {

// Registers the builders of the game's scenes: "GameBoot", "SharedUI",
// "SharedLevelLogic" and one per sub-level of the map.
void RegisterGameScenes(Engine::Runtime& runtime, const Content::GameContent& content);

}  // namespace Boot
