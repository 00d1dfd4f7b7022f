#pragma once
#include "game/ui/windows/Window.h"

namespace Engine::UI {
class Button;
}

namespace UI::Review {

class ReviewHelper;

// The game's own review prompt: its button rates the game; it stays open until closed.
class ReviewWindow : public UI::Windows::Window {
public:
    ReviewWindow(Parts parts, Engine::UI::Button* reviewButton, ReviewHelper* reviewHelper)
        : Window(std::move(parts)), _reviewButton(reviewButton), _reviewHelper(reviewHelper) {}

    void Init();

private:
    Engine::UI::Button* _reviewButton;
    ReviewHelper* _reviewHelper;
};

}  // namespace UI::Review
