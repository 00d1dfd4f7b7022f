#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace App::Desktop {

// A picture of the window for scripts: the back buffer of the frame just drawn, as a PNG.
class Screenshot {
public:
    // Reads the current GL back buffer (w x h) and writes it; false with the reason on failure.
    static bool CaptureBackBuffer(int width, int height, const std::filesystem::path& file, std::string& error);
    // `rgba`: rows from the bottom up, as GL reads them; alpha is written opaque.
    static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string& error);
};

}  // namespace App::Desktop
