// libFuzzer: a sub-level's level file read into its records and written back.
#include "engine/core/Json.h"
#include "game/gameplay/model/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto level = Engine::RecordFromJson<Gameplay::Model::Level>(text);
        (void)Engine::RecordToJson(level);
    } catch (const Engine::JsonError&) {
    }
    return 0;
}
