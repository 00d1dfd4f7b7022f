#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Audio {
class Sound;
}
namespace Data {
class MapLevelsList;
class MapSubLevel;
}  // namespace Data
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Korvel::Variables {
class StringVariable;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::Map {

// The map's treasure chest: the first chest after the last one opened, shut until its
// sub-level is completed. Chests are taken strictly in map order, one at a time.
class TreasureChestView : public Engine::Component {
public:
    enum class State { Open = 0, Closed = 1, None = 2 };

    struct Setup {
        Engine::UI::Button* ChestButton = nullptr;
        Engine::GameObject* ClosedChest = nullptr;
        Engine::GameObject* OpenChest = nullptr;
        Engine::UI::Text* ChestInfoText = nullptr;
        const Data::MapLevelsList* LevelList = nullptr;
        Korvel::Variables::StringVariable* LastLevelRewarded = nullptr;
        Services::LevelProgress::LevelProgressService* LevelProgressService = nullptr;
        Audio::Sound* OpenSound = nullptr;
    };
    explicit TreasureChestView(Setup setup) : _s(setup) {}

    void NextReward();
    // The sub-level whose chest was opened last (the map's first before any), or null when
    // the saved id names none.
    const Data::MapSubLevel* GetLastRewardedSubLevel() const;
    // The first sub-level with a chest after `subLevel`, in map order, or null.
    static const Data::MapSubLevel* GetNextReward(const Data::MapSubLevel& subLevel);
    void SetView(State state);
    // Opens the chest's reward window; nothing unless the chest is open.
    void OpenChest();

    State CurrentState() const { return _state; }
    const Data::MapSubLevel* NextRewardSubLevel() const { return _nextRewardSubLevel; }
    std::string InfoText() const;

protected:
    void Start() override;

private:
    void Claimed();

    Setup _s;
    State _state = State::None;
    const Data::MapSubLevel* _nextRewardSubLevel = nullptr;
};

const char* ToString(TreasureChestView::State state);

}  // namespace UI::Map
