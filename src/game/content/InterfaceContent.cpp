/*
 * Turns the interface's JSON into registered assets, texts for the caller and two legal addresses
 * handed to the runtime. The whole input is read and the asset names are checked before the first
 * asset is created, so a refused file adds nothing to the registry. The styles' colours and sizes
 * are set in code; the content supplies only the addresses, unlock texts and credits.
 */
#include "game/content/InterfaceContent.h"

#include "engine/platform/OpenUrl.h"
#include "engine/scene/DataAsset.h"
#include "game/data/UnlockStrings.h"
#include "game/ui/styles/ColoredButtonStyle.h"
#include "game/ui/styles/TextStyle.h"
#include "game/utils/Constants.h"

#include <fmt/format.h>

#include <charconv>
#include <map>

namespace Content {

namespace {
std::string ReadUrl(const ContentNode& root, const char* name) {
    ContentNode node = root.Field(name);
    std::string url = node.String();
    // Filled in by the address check, so that the error can say what was wrong with it.
    std::string why;
    if (!Engine::IsOpenableUrl(url, &why)) node.Fail(fmt::format("an http:// or https:// address ({})", why));
    return url;
}
}  // namespace

InterfaceTexts LoadInterface(const ContentNode& root, Engine::AssetRegistry& assets) {
    if (!root.Raw().is_object()) root.Fail("an object");
    root.AllowOnly({"termsUrl", "privacyUrl", "unlocks", "credits"});
    std::string terms = ReadUrl(root, "termsUrl");
    std::string privacy = ReadUrl(root, "privacyUrl");

    ContentNode unlocks = root.Field("unlocks");
    if (!unlocks.Raw().is_object()) unlocks.Fail("an object of company levels");
    std::map<int, std::string> texts;
    for (const std::string& key : unlocks.Keys()) {
        int level = 0;
        auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
        // Parsing stops at the first character that isn't a digit, so the end pointer must be
        // compared too: "12" gives 12, while "12x" also parses as 12 but stops early and is
        // refused. A number too large for an int is caught by the error code.
        if (ec != std::errc() || p != key.data() + key.size() || level < 2 || level > 100000)
            unlocks.Field(key).Fail(fmt::format("a company level from 2 as the member's name, not \"{}\"", key));
        texts[level] = unlocks.Field(key).String();
    }
    std::string credits = root.Field("credits").String();
    // All five names are tested together ahead of any Create, since a clash found halfway would
    // leave some of them registered.
    for (const char* name : {"UnlockStrings", "ButtonStyleGreen", "ButtonStyleRed", "TextStyleTitle", "TextStyleBody"})
        if (assets.Find(name)) root.Fail(fmt::format("no other data asset named \"{}\"", name));

    InterfaceTexts out;
    out.Unlocks = &assets.Create<Data::UnlockStrings>("UnlockStrings");
    out.Unlocks->Set(std::move(texts));
    out.Credits = std::move(credits);
    // The settings switches' two looks.
    auto& green = assets.Create<UI::Styles::ColoredButtonStyle>("ButtonStyleGreen");
    // Both buttons share one sprite and differ only in tint.
    green.NormalSprite = "panel";
    green.Tint = Engine::Color{0.36f, 0.68f, 0.29f, 1};
    auto& red = assets.Create<UI::Styles::ColoredButtonStyle>("ButtonStyleRed");
    red.NormalSprite = "panel";
    red.Tint = Engine::Color{0.79f, 0.29f, 0.23f, 1};
    // Window titles one size and weight everywhere, body lines a size below.
    auto& title = assets.Create<UI::Styles::TextStyle>("TextStyleTitle");
    title.Bold = true;
    title.FontSize = 40;
    auto& body = assets.Create<UI::Styles::TextStyle>("TextStyleBody");
    body.FontSize = 30;
    // A registry of its own (tests) belongs to no runtime to hold them.
    if (Engine::Runtime* owner = assets.Owner()) ::Utils::Constants::SetLegalAddresses(*owner, std::move(terms), std::move(privacy));
    return out;
}

}  // namespace Content
