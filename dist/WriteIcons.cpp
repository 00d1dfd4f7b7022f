// Writes the game's icon as PNGs in the desktop's icon theme layout:
// OUTDIR/<N>x<N>/apps/timbercrew.png for each size N given.
#include "app/desktop/IconPainter.h"

#include <stb_image_write.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// Returns 2 for wrong usage and 1 at the first size that fails; icons written before that stay on
// disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        const char* end = argv[i] + std::strlen(argv[i]);
        auto [last, ec] = std::from_chars(argv[i], end, size);
        // The number must use up the whole argument: "64px" stops at the p and counts as bad. Bad
        // text and sizes the painter refuses both leave pixels empty and share one message.
        auto pixels = ec == std::errc() && last == end ? App::Desktop::IconPainter::Paint(size) : std::vector<uint8_t>();
        if (pixels.empty()) {
            std::fprintf(stderr, "%s: no icon of size '%s' (1 to %d)\n", argv[0], argv[i],
                         App::Desktop::IconPainter::MaxSize);
            return 1;
        }
        auto dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        auto file = dir / "timbercrew.png";
        // Four bytes a pixel make a row size * 4 bytes long, 192 for size 48. The writer returns 0
        // on failure.
        if (error || !stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "%s: could not write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
