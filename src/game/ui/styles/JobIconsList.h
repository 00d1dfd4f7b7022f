#pragma once
#include "engine/scene/DataAsset.h"
#include "game/gameplay/systems/jobs/JobType.h"

#include <string>
#include <unordered_map>

namespace UI::Styles {

// The icon (a sprite id) of each job kind, for worker cells and the display above a worker.
class JobIconsList : public Engine::DataAsset {
public:
    void SetIcon(Gameplay::Systems::Jobs::JobType type, std::string sprite) { _data[type] = std::move(sprite); }
    bool HasIcon(Gameplay::Systems::Jobs::JobType type) const { return _data.count(type) > 0; }

    // Every job kind the game shows has one; a missing one logs an error and answers no sprite.
    const std::string& GetIcon(Gameplay::Systems::Jobs::JobType type) const;

private:
    std::unordered_map<Gameplay::Systems::Jobs::JobType, std::string> _data;
};

}  // namespace UI::Styles
