#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/ui/tabbar/TabId.h"
#include "game/ui/windows/WindowsList.h"

namespace Content {
struct GameContent;
}

namespace UI::Windows {

// Where a window shows: over the level, holding the pointer and the camera (modal); over the
// level, leaving it playable (overlay); or as the page of a tab of the bottom bar.
enum class WindowPlace { Modal, Overlay, Tab };

// A window's frame in canvas units (720 tall, y down): a panel of Width x Height whose centre
// stands Y below the canvas centre, on a shade over the whole canvas.
struct WindowFrame {
    float Width = 0, Height = 0, Y = 0;
    Engine::Color Shade{0, 0, 0, 0};
    Engine::Color Panel{1, 1, 1, 1};

    Engine::Vector2 Size() const { return {Width, Height}; }
};

// A tab's button on the bottom bar.
struct TabButton {
    TabBar::TabId Id = TabBar::TabId::Lumberjacks;
    const char* Title = "";       // its caption, "Crew"
    const char* ObjectName = "";  // "LumberjacksTab"
    const char* Icon = "";        // a sprite of the interface atlas
};

struct WindowDescriptor;
// Builds the window's template over the game's content; `self` is the row it was called for.
using WindowBuilder = WindowTemplate (*)(const Content::GameContent& content, const WindowDescriptor& self);

// One window kind: what it is, where it shows, its frame and how it is built.
struct WindowDescriptor {
    const char* Kind = "";  // the window class, also its root object's name
    WindowPlace Place = WindowPlace::Modal;
    WindowFrame Frame;  // modal windows; the others fill their place
    TabButton Tab;      // tab windows only
    WindowBuilder Build = nullptr;
};

}  // namespace UI::Windows
