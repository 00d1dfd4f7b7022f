#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace UI::Utils {

// Small builders for window and cell templates: every element is a child placed by anchor,
// size and offset (RectTransform::Place) or stretched over its parent.
struct WidgetBuilders {
    // A child with no rectangle yet, for parts that lay themselves out.
    static Engine::GameObject& Bare(Engine::GameObject& parent, const std::string& name);
    static Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, const Engine::Vector2& anchor,
                                     const Engine::Vector2& size, const Engine::Vector2& position = Engine::Vector2(0));
    static Engine::GameObject& Filled(Engine::GameObject& parent, const std::string& name);
    static Engine::UI::Text& Text(Engine::GameObject& parent, const std::string& name, const std::string& value,
                                  const Engine::Vector2& anchor, const Engine::Vector2& size,
                                  const Engine::Vector2& position = Engine::Vector2(0));
    // A button with a "Label" text over it.
    static Engine::UI::Button& Button(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                                      const Engine::Vector2& anchor, const Engine::Vector2& size,
                                      const Engine::Vector2& position = Engine::Vector2(0));
    static Engine::UI::Image& Image(Engine::GameObject& obj, const std::string& sprite, const Engine::Color& color,
                                    bool raycastTarget);
    // A tab window's page over the whole tab content: square-cornered and taking the pointer,
    // so nothing drawn under the content (vault, boosters) peeks out at its corners.
    static Engine::UI::Image& Page(Engine::GameObject& root, const Engine::Color& color);
    // A dimmed backdrop over the whole parent that takes the pointer, and a panel on it.
    static Engine::GameObject& ModalPanel(Engine::GameObject& root, const Engine::Vector2& size);

    // Every window's close button looks the same: the rounded panel in one slate colour,
    // whatever its size and caption ("X" in a corner, "Close" under a dialog).
    static Engine::UI::Button& StyleAsClose(Engine::UI::Button& button);
    static constexpr Engine::Color CloseButtonColor{0.36f, 0.40f, 0.46f, 1.0f};

    static constexpr Engine::Color PanelColor{0.13f, 0.17f, 0.14f, 1.0f};
    static constexpr Engine::Color PageColor{0.13f, 0.17f, 0.14f, 1.0f};
    static constexpr Engine::Color CellColor{0.2f, 0.25f, 0.21f, 1.0f};
    static constexpr Engine::Color BackdropColor{0.0f, 0.0f, 0.0f, 0.45f};
};

}  // namespace UI::Utils
