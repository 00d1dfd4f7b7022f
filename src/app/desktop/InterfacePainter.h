#pragma once
#include <functional>

namespace Engine {
class RenderTexture;
class Runtime;
}

namespace App::Desktop {

// Paints the interface of the open scenes into Dear ImGui's background draw list (below any
// ImGui window): first the labels that float in the level (texts under no canvas, at their
// world position seen by the main camera), then every enabled root canvas in sort order.
// Widgets are plain data, so this only reads them; the event system decides taps.
// Buffers are kept between frames: a steady frame allocates nothing.
class InterfacePainter {
public:
    // The DejaVu fonts of the system, or ImGui's own font when they are missing. Call once
    // after the ImGui context exists and before its first frame.
    static void LoadFonts();

    // Call between ImGui::NewFrame and ImGui::Render.
    static void Paint(Engine::Runtime& runtime);

    // Where images that show a render texture find its GL texture (the renderer's); 0 or
    // no source draws nothing there.
    static void SetTextureSource(std::function<unsigned(const Engine::RenderTexture&)> source);
    static unsigned TextureOf(const Engine::RenderTexture& texture);
};

}  // namespace App::Desktop
