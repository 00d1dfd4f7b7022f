/*
 * Reads the window's back buffer into RGBA bytes and saves them as a PNG. CaptureBackBuffer does
 * the GL part, on the thread whose GL context is current and before the buffers are swapped, then
 * hands the pixels to WritePng. WritePng checks their size, turns the rows over and makes them
 * opaque. Nothing is kept between calls.
 */
#include "app/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace App::Desktop {

bool Screenshot::CaptureBackBuffer(int width, int height, const std::filesystem::path& file, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must follow each other without padding, or the buffer would not match the size WritePng
    // checks.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "the back buffer could not be read (OpenGL error " + std::to_string(e) + ")";
        return false;
    }
    return WritePng(file, width, height, rgba, error);
}

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
    const size_t row = size_t(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != row * size_t(height)) {
        error = "the picture's size does not match its pixels";
        return false;
    }
    std::vector<uint8_t> flipped(rgba.size());
    // GL's first row is the bottom one, PNG's the top: with height 3, output row 0 comes from
    // input row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(y) * row], &rgba[size_t(height - 1 - y) * row], row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), int(row))) {
        error = "cannot write \"" + file.string() + "\"";
        return false;
    }
    return true;
}

}  // namespace App::Desktop
