#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {
class SpriteAtlas;
}

namespace App::Desktop {

// The picture of the interface's icon atlas as a GL texture, with mip levels: icons are
// drawn from a tenth of their size up to about their own.
class IconAtlasTexture {
public:
    static constexpr size_t MaxFileBytes = size_t(16) << 20;

    IconAtlasTexture() = default;
    ~IconAtlasTexture();
    IconAtlasTexture(const IconAtlasTexture&) = delete;
    IconAtlasTexture& operator=(const IconAtlasTexture&) = delete;

    // Decodes the atlas's image (RGBA rows, top first) without GL; false with `error` naming the
    // file when it cannot be read or is not the size the atlas says.
    static bool Decode(const Engine::UI::SpriteAtlas& atlas, std::vector<uint8_t>& pixels, std::string& error);

    // Decodes and uploads (a GL context must be current); false with `error` when it failed.
    bool Load(const Engine::UI::SpriteAtlas& atlas, std::string& error);
    unsigned Texture() const { return _texture; }

private:
    unsigned _texture = 0;
};

}  // namespace App::Desktop
