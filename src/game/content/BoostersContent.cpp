/*
 * Turns boosters.json into the BoostersModel asset. LoadBoosters refuses unknown members, reads
 * and checks every number, and creates the asset only after that, so a faulty file leaves nothing
 * half made in the registry.
 */
#include "game/content/BoostersContent.h"

#include "engine/scene/DataAsset.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/systems/boosters/BoosterKinds.h"

#include <array>
#include <vector>

#include <fmt/format.h>

namespace Content {
namespace {
// A day is far past any sensible booster; the cap keeps start + duration exact in a double.
constexpr double MaxDuration = 86400;

float Duration(const ContentNode& root, const char* name) {
    ContentNode n = root.Field(name);
    double d = n.Number();
    // Written as !(d > 0) so that zero, negatives and a NaN all fail; 86400 itself passes.
    if (!(d > 0) || d > MaxDuration) n.Fail(fmt::format("a number of seconds above 0 and at most {}", MaxDuration));
    return float(d);
}
}  // namespace

Gameplay::Model::BoostersModel& LoadBoosters(const ContentNode& root, Engine::AssetRegistry& assets) {
    using Gameplay::Systems::Boosters::BoosterKinds;
    std::vector<const char*> allowed;
    // The permitted names come from the same table the durations are read by, so a new kind is
    // both accepted and required without a change here.
    for (const auto& kind : BoosterKinds()) allowed.push_back(kind.DurationKey);
    allowed.push_back("normalRewardRabbitPerLevel");
    root.AllowOnly(allowed);
    std::array<float, Gameplay::Model::BoosterTypeCount> durations{};
    for (const auto& kind : BoosterKinds()) durations[std::size_t(kind.Type)] = Duration(root, kind.DurationKey);
    ContentNode reward = root.Field("normalRewardRabbitPerLevel");
    double perLevel = reward.Number();
    if (perLevel < 0 || perLevel > 1e12) reward.Fail("a number from 0 to 1e12");

    auto& model = assets.Create<Gameplay::Model::BoostersModel>(Gameplay::Model::BoostersModel::AssetName);
    model.Durations = durations;
    model.NormalRewardRabbitPerLevel = float(perLevel);
    return model;
}

}  // namespace Content
