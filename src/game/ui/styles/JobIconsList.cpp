/*
 * Looks up a job's icon; the fallback string is static because the returned reference must outlive
 * the call.
 */
#include "game/ui/styles/JobIconsList.h"

#include "engine/core/Log.h"

namespace UI::Styles {

const std::string& JobIconsList::GetIcon(Gameplay::Systems::Jobs::JobType type) const {
    static const std::string none;
    auto it = _data.find(type);
    if (it != _data.end()) return it->second;
    Engine::Log::Error("Missing icon for job type \"{}\"", int(type));
    return none;
}

}  // namespace UI::Styles
