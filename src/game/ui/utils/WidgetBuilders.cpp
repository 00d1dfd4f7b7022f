/*
 * Creates interface elements as children of a given parent and returns references to them for
 * further set-up. Bare makes the object, Child and Filled add a rectangle to it, and the text,
 * button and panel builders are put together from those. Image differs in that it adds to an
 * existing object, so it can give a background to an element already made.
 */
#include "game/ui/utils/WidgetBuilders.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UI::Utils {

using Engine::GameObject;
using Engine::Vector2;

GameObject& WidgetBuilders::Bare(GameObject& parent, const std::string& name) {
    return parent.GetRuntime().CreateObject(name, nullptr, &parent.GetTransform());
}

GameObject& WidgetBuilders::Child(GameObject& parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                                  const Vector2& position) {
    GameObject& obj = Bare(parent, name);
    // The position is an offset from the anchor: anchor (1, 0) with position (-50, 40) starts from
    // the parent's right edge and moves 50 back inwards.
    obj.AddComponent<Engine::UI::RectTransform>().Place(anchor, size, position);
    return obj;
}

GameObject& WidgetBuilders::Filled(GameObject& parent, const std::string& name) {
    GameObject& obj = Bare(parent, name);
    obj.AddComponent<Engine::UI::RectTransform>().FillParent();
    return obj;
}

Engine::UI::Text& WidgetBuilders::Text(GameObject& parent, const std::string& name, const std::string& value,
                                       const Vector2& anchor, const Vector2& size, const Vector2& position) {
    auto& text = Child(parent, name, anchor, size, position).AddComponent<Engine::UI::Text>();
    text.Value = value;
    return text;
}

Engine::UI::Button& WidgetBuilders::Button(GameObject& parent, const std::string& name, const std::string& caption,
                                           const Vector2& anchor, const Vector2& size, const Vector2& position) {
    GameObject& obj = Child(parent, name, anchor, size, position);
    auto& button = obj.AddComponent<Engine::UI::Button>();
    // The label fills the button, so it follows the button's size. Code that finds the caption as
    // the first child depends on it being created here, before the caller adds other children.
    Filled(obj, "Label").AddComponent<Engine::UI::Text>().Value = caption;
    return button;
}

Engine::UI::Image& WidgetBuilders::Image(GameObject& obj, const std::string& sprite, const Engine::Color& color,
                                         bool raycastTarget) {
    auto& image = obj.AddComponent<Engine::UI::Image>();
    image.SpriteId = sprite;
    image.Color = color;
    image.RaycastTarget = raycastTarget;
    return image;
}

Engine::UI::Button& WidgetBuilders::StyleAsClose(Engine::UI::Button& button) {
    GameObject& obj = button.GetGameObject();
    auto* image = obj.GetComponent<Engine::UI::Image>();
    // Reuses an image the button already has, so styling a button twice does not add a second one.
    if (!image) image = &obj.AddComponent<Engine::UI::Image>();
    image->SpriteId = "panel";
    image->Color = CloseButtonColor;
    image->RaycastTarget = true;
    return button;
}

Engine::UI::Image& WidgetBuilders::Page(GameObject& root, const Engine::Color& color) {
    return Image(root, "", color, true);
}

GameObject& WidgetBuilders::ModalPanel(GameObject& root, const Vector2& size) {
    // No sprite: a plain square dim that reaches the screen's corners.
    Image(Filled(root, "Backdrop"), "", BackdropColor, true);
    // Created after the backdrop so that it lies on top of it. Its image takes the pointer as
    // well, so a press on the panel does not land on the backdrop behind.
    GameObject& panel = Child(root, "Panel", Vector2(0.5f), size);
    Image(panel, "panel", PanelColor, true);
    // The panel is returned, not the root, so that callers add their content inside it.
    return panel;
}

}  // namespace UI::Utils
