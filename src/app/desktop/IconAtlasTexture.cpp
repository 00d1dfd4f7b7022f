/*
 * Turns an icon atlas picture on disk into an OpenGL texture. Decode does the file and picture
 * work without any GL calls, and Load runs it first and then uploads the pixels, so Load needs a
 * current GL context. Failures return false with a message in `error`.
 */
#include "app/desktop/IconAtlasTexture.h"

#include "engine/ui/SpriteAtlas.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image.h>

#include <fstream>

namespace App::Desktop {

IconAtlasTexture::~IconAtlasTexture() {
    if (_texture) glDeleteTextures(1, &_texture);
}

bool IconAtlasTexture::Decode(const Engine::UI::SpriteAtlas& atlas, std::vector<uint8_t>& pixels, std::string& error) {
    const std::string path = atlas.ImagePath.string();
    // Opened at the end so that tellg gives the file size.
    std::ifstream in(atlas.ImagePath, std::ios::binary | std::ios::ate);
    if (!in) {
        error = fmt::format("{} is missing", path);
        return false;
    }
    std::streamoff size = in.tellg();
    // The sign is checked first, as tellg gives -1 on failure, which would become a huge size_t.
    if (size <= 0 || size_t(size) > MaxFileBytes) {
        error = fmt::format("{} is empty or larger than {} bytes", path, MaxFileBytes);
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = fmt::format("{} cannot be read", path);
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file has, matching the RGBA upload in Load.
    unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = fmt::format("{} is not a picture that can be read ({})", path, stbi_failure_reason());
        return false;
    }
    // The size must equal that of the index, whose values Load passes to GL for reading the
    // pixels.
    bool fits = w == atlas.Width && h == atlas.Height;
    if (fits) pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    if (!fits) {
        error = fmt::format("{} is {}x{}, not the {}x{} of its index", path, w, h, atlas.Width, atlas.Height);
        return false;
    }
    return true;
}

bool IconAtlasTexture::Load(const Engine::UI::SpriteAtlas& atlas, std::string& error) {
    std::vector<uint8_t> pixels;
    // Decoding comes before any GL change, so a failed reload keeps the earlier texture.
    if (!Decode(atlas, pixels, error)) return false;
    if (!_texture) glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Width, atlas.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The minifying filter below reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

}  // namespace App::Desktop
