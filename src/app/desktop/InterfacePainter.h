#pragma once
#include <cstdint>

namespace Engine {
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
    // The system's Lato fonts (else DejaVu, else ImGui's own font). Call once
    // after the ImGui context exists and before its first frame.
    static void LoadFonts();

    // Call between ImGui::NewFrame and ImGui::Render.
    static void Paint(Engine::Runtime& runtime);

    // Answers the GL texture a render texture (by its id) was drawn into, 0 for none yet: how
    // an image showing a render texture (a worker's portrait) finds its picture.
    using TextureLookup = unsigned (*)(void* context, uint32_t renderTextureId);
    static void SetTextureLookup(TextureLookup lookup, void* context);
};

}  // namespace App::Desktop
