#pragma once
#include "game/content/ContentReader.h"

#include <filesystem>
#include <string>

namespace Engine {
class AssetRegistry;
}
namespace Engine::UI {
class SpriteAtlas;
}

namespace Content {

// The interface's icons, content/icons/atlas.json (written by scripts/make-icon-atlas):
// { "image": "atlas.png", "width": 1024, "height": 640,
//   "source": { ... },                                 // where the icons come from, for the credits
//   "icons": { "coin": { "x": 0, "y": 0, "w": 128, "h": 128, "icon": "crown-coin", "author": "lorc" }, ... } }
// The image must be a PNG of exactly that size beside the index, and every region must lie in
// it. Creates the "Icons" atlas.
constexpr const char* IconAtlasAssetName = "Icons";
constexpr const char* IconAtlasFile = "icons/atlas.json";
Engine::UI::SpriteAtlas& LoadIcons(const std::filesystem::path& contentDir, Engine::AssetRegistry& assets);
// The same from the index already read; its picture is looked for in `folder`.
Engine::UI::SpriteAtlas& LoadIconIndex(const ContentNode& root, const std::filesystem::path& folder,
                                       Engine::AssetRegistry& assets);

// The id at `node`, which must name an icon of the loaded atlas (any id passes while none is
// loaded, as in tests of one file); an empty id with `allowEmpty`.
std::string IconId(const ContentNode& node, const Engine::AssetRegistry& assets, bool allowEmpty = false);

// Width and height from a PNG file's header; false when it is not a PNG.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);

}  // namespace Content
