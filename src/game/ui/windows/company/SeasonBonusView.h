#pragma once
#include "engine/scene/Component.h"

namespace Engine::UI {
class Text;
}
namespace Services::Season {
class SeasonModel;
}

namespace UI::Windows::Company {

// The season and its income bonus on the company panel ("Season 2 x1.25"); hidden in the
// first season, which has no bonus.
class SeasonBonusView : public Engine::Component {
public:
    SeasonBonusView(Engine::UI::Text* text, const Services::Season::SeasonModel* season) : _text(text), _season(season) {}

protected:
    void Start() override;

private:
    void Show();

    Engine::UI::Text* _text;
    const Services::Season::SeasonModel* _season;
};

}  // namespace UI::Windows::Company
