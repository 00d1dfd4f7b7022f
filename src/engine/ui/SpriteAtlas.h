#pragma once
#include "engine/scene/DataAsset.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

// Named pictures cut from one image file (the interface's icons). Only the front end reads
// the file; everything else knows a sprite by its id.
class SpriteAtlas : public DataAsset {
public:
    struct Region {
        int X = 0, Y = 0, W = 0, H = 0;  // pixels, from the image's top left
    };

    std::filesystem::path ImagePath;
    int Width = 0;
    int Height = 0;

    // False when the id is there already.
    bool Add(std::string id, const Region& region);
    // Case-insensitive, as sprite ids are; null when the atlas has no such sprite.
    const Region* Find(std::string_view id) const;
    size_t Count() const { return _regions.size(); }

private:
    struct Entry {
        std::string Id;  // lower case
        Region Where;
    };
    std::vector<Entry> _regions;  // sorted by id
};

}  // namespace Engine::UI
