#pragma once
#include "game/gameplay/model/BoosterType.h"
#include "game/ui/boosters/BoosterWindow.h"

namespace UI::Boosters {

// The plain offer of a booster whose effect is read from the model: yes starts it. Many rows
// of the window table share it, each under its own kind name (BoosterPrefabs::Question).
class BoosterQuestionWindow : public BoosterWindow {
public:
    using BaseWindow = BoosterWindow;

    BoosterQuestionWindow(Parts parts, Buttons buttons, Gameplay::Model::BoostersModel* boostersModel,
                          Gameplay::Model::BoosterType type)
        : BoosterWindow(std::move(parts), buttons, boostersModel), _type(type) {}

    Gameplay::Model::BoosterType Type() const { return _type; }

protected:
    void Accept() override;

private:
    Gameplay::Model::BoosterType _type;
};

}  // namespace UI::Boosters
