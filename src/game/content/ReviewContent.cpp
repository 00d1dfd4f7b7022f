/*
 * Checks the store address and the variable the review prompt depends on, then creates and
 * configures the ReviewHelper asset. Creation comes last, after every check has passed.
 */
#include "game/content/ReviewContent.h"

#include "engine/platform/OpenUrl.h"
#include "engine/scene/DataAsset.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/variables/BoolVariable.h"

#include <fmt/format.h>

#include <string>

namespace Content {
namespace {
constexpr const char* AssetName = "ReviewHelper";
constexpr const char* RatedVariableName = "PlayerRatedTheApp";
}  // namespace

UI::Review::ReviewHelper& LoadReview(const ContentNode& root, Engine::AssetRegistry& assets) {
    if (!root.Raw().is_object()) root.Fail("an object");
    root.AllowOnly({"storeUrl"});
    ContentNode urlNode = root.Field("storeUrl");
    std::string url = urlNode.String();
    std::string why;
    // On refusal the reason is expected in the second argument, and it is quoted in the error.
    if (!Engine::IsOpenableUrl(url, &why)) urlNode.Fail(fmt::format("an http:// or https:// address ({})", why));

    // The lookup is by type as well as name, and the helper is given this very pointer, so the
    // variable has to be registered beforehand.
    auto* rated = assets.Find<Korvel::Variables::BoolVariable>(RatedVariableName);
    if (!rated)
        root.Fail(
            fmt::format("the bool variable \"{}\" to be loaded first (content/variables.json)", RatedVariableName));
    if (assets.Find(AssetName)) root.Fail(fmt::format("no other data asset named \"{}\"", AssetName));

    auto& helper = assets.Create<UI::Review::ReviewHelper>(AssetName);
    helper.Configure(rated, std::move(url));
    return helper;
}

}  // namespace Content
