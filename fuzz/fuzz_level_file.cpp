// libFuzzer: a sub-level's level file read into its records and written back.
#include "FuzzGame.h"

#include "engine/core/Json.h"
#include "game/gameplay/model/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader runs in a process whose game booted and played a few seconds.
    (void)Fuzz::BootedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto level = Engine::RecordFromJson<Gameplay::Model::Level>(text);
        (void)Engine::RecordToJson(level);
    } catch (const Engine::JsonError&) {
    }
    return 0;
}
