/*
 * Holds the window's size and dpi in one process-wide state.
 */
#include "engine/render/Screen.h"

namespace Engine {
namespace {
// These initial values are also what Reset restores.
struct State {
    int Width = Screen::DefaultWidth;
    int Height = Screen::DefaultHeight;
    float Dpi = 0;
};
State g_screen;
}  // namespace

int Screen::Width() { return g_screen.Width; }
int Screen::Height() { return g_screen.Height; }
// The dpi is stored as given and the fallback is applied on reading.
float Screen::Dpi() { return g_screen.Dpi > 0 ? g_screen.Dpi : DefaultDpi; }

void Screen::SetSize(int width, int height) {
    g_screen.Width = width > 0 ? width : 0;
    g_screen.Height = height > 0 ? height : 0;
}

void Screen::SetDpi(float dpi) { g_screen.Dpi = dpi; }
void Screen::Reset() { g_screen = State{}; }

}  // namespace Engine
