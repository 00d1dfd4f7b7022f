#pragma once
#include <cstdint>
#include <vector>

namespace App::Desktop {

// The game's icon, drawn in code so no picture file has to be kept: a pine and a log's cut end
// on a rounded tile of sky and meadow, outside the tile transparent. The packaging writes it as
// PNGs in the desktop's standard sizes; the window shows it in the title bar.
class IconPainter {
public:
    static constexpr int MaxSize = 1024;
    static constexpr int WindowSize = 64;

    // size x size pixels, rows top to bottom, RGBA with straight alpha; empty for a size
    // outside 1..MaxSize.
    static std::vector<uint8_t> Paint(int size);
};

}  // namespace App::Desktop
