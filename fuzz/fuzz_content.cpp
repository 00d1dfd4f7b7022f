// libFuzzer: the content loaders (map and variables).
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/MapContent.h"
#include "game/content/VariablesContent.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadMap(file.Root(), assets);
    } catch (const std::exception&) {
    }
    try {
        Engine::AssetRegistry assets;
        auto file = Content::ContentFile::FromText("fuzz.json", text);
        Content::LoadVariables(file.Root(), assets);
    } catch (const std::exception&) {
    }
    return 0;
}
