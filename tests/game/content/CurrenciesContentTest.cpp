/*
 * Feeds the currencies loader good and broken JSON and checks the Currency assets it leaves in a
 * registry. The tests share one valid document with two entries; the refusal cases each spoil one
 * spot of a new copy, then expect a ContentError and a registry without new assets. The shipped
 * file is loaded as well, with its amounts compared once the assets are enabled.
 */
#include "engine/core/Json.h"
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/CurrenciesContent.h"
#include "game/services/Currency.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using Content::ContentError;
using Content::ContentFile;
using Engine::Json;
using Services::Currency;

namespace {

Json TwoCurrencies() {
    return Engine::ParseJson(R"({ "currencies": [
      { "asset": "Coins", "id": "coins", "startAmount": 0, "activeToken": "<sprite name=coin>",
        "inactiveToken": "<sprite name=coin_off>", "textColor": "#FFD34D" },
      { "asset": "Gems", "id": "gems", "startAmount": 5, "activeToken": "<sprite name=gem>",
        "inactiveToken": "<sprite name=gem_off>", "textColor": "#5ED1F2" } ] })");
}

std::vector<Currency*> Load(const Json& json, Engine::AssetRegistry& assets) {
    // The JSON goes back to text so that it passes through ContentFile under a file name, which
    // the refusal cases look for in the error. The file object ends with this call while the tests
    // go on using the returned currencies, so those must not depend on it.
    ContentFile file = ContentFile::FromText("currencies.json", Engine::DumpJson(json));
    return Content::LoadCurrencies(file.Root(), assets);
}

}  // namespace

TEST(CurrenciesContent, ShippedFileMakesCoinsAndGems) {
    Engine::AssetRegistry assets;
    ContentFile file = ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "currencies.json");
    auto list = Content::LoadCurrencies(file.Root(), assets);
    ASSERT_EQ(list.size(), 2u);

    Currency* coins = assets.Find<Currency>("Coins");
    Currency* gems = assets.Find<Currency>("Gems");
    // ASSERT rather than EXPECT, because the lines below dereference both pointers.
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(coins->GetKey(), "coins");
    EXPECT_EQ(gems->GetKey(), "gems");
    EXPECT_EQ(coins->InTextActiveToken, "<sprite name=coin>");
    EXPECT_EQ(coins->InTextInactiveToken, "<sprite name=coin_off>");
    EXPECT_EQ(gems->InTextActiveToken, "<sprite name=gem>");

    assets.EnableAll();
    EXPECT_EQ(coins->Amount.Value(), coins->StartAmount());
    EXPECT_EQ(gems->Amount.Value(), gems->StartAmount());
}

TEST(CurrenciesContent, ReadsEveryField) {
    Engine::AssetRegistry assets;
    auto list = Load(TwoCurrencies(), assets);
    ASSERT_EQ(list.size(), 2u);
    // Relies on the list keeping the order of the file, where Gems is the second entry.
    Currency& gems = *list[1];
    EXPECT_EQ(gems.Name(), "Gems");
    EXPECT_EQ(gems.Id(), "gems");
    EXPECT_EQ(gems.StartAmount(), 5);
    EXPECT_EQ(gems.InTextInactiveToken, "<sprite name=gem_off>");
    EXPECT_EQ(gems.TextColor.ToHex6(), "5ED1F2");
}

TEST(CurrenciesContent, RefusesBadFilesAndCreatesNothing) {
    struct Case {
        const char* Name;
        // Spoils the valid document in place.
        std::function<void(Json&)> Break;
        // A part of the expected message, so the rest of the wording may change freely.
        const char* Message;
    };
    // The start amounts try both sides of the range: -1 is below 0, and 1e308 is above 2e307 but
    // still a finite double, so the range check has to refuse it rather than the number parser.
    // The duplicates give the second entry a value of the first.
    const Case cases[] = {
        {"no list", [](Json& j) { j.erase("currencies"); }, "missing member \"currencies\""},
        {"empty list", [](Json& j) { j["currencies"] = Json::array(); }, "at least one currency"},
        {"unknown member", [](Json& j) { j["currencies"][0]["colour"] = "#FFFFFF"; }, "one of the known members"},
        {"same asset twice", [](Json& j) { j["currencies"][1]["asset"] = "Coins"; }, "no other currency uses"},
        {"same id twice", [](Json& j) { j["currencies"][1]["id"] = "coins"; }, "no other currency uses"},
        {"unsafe id", [](Json& j) { j["currencies"][0]["id"] = "../coins"; }, "an id of letters"},
        {"negative start", [](Json& j) { j["currencies"][0]["startAmount"] = -1; }, "from 0 to 2e307"},
        {"huge start", [](Json& j) { j["currencies"][0]["startAmount"] = 1e308; }, "from 0 to 2e307"},
        {"start not a number", [](Json& j) { j["currencies"][0]["startAmount"] = "0"; }, "a number"},
        {"empty token", [](Json& j) { j["currencies"][1]["activeToken"] = ""; }, "a non-empty token"},
        {"missing token", [](Json& j) { j["currencies"][1].erase("inactiveToken"); }, "inactiveToken"},
        {"bad colour", [](Json& j) { j["currencies"][0]["textColor"] = "gold"; }, "a colour"},
        {"short colour", [](Json& j) { j["currencies"][0]["textColor"] = "#FFF"; }, "a colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json json = TwoCurrencies();
        c.Break(json);
        // Declared outside the try block so that it can still be counted after the throw.
        Engine::AssetRegistry assets;
        try {
            Load(json, assets);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("currencies.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        // Some cases spoil just the second entry, so a count of 0 also shows that the valid first
        // one left no asset behind.
        EXPECT_EQ(assets.Count(), 0u);
    }
}

TEST(CurrenciesContent, RefusesANameAnotherAssetHas) {
    Engine::AssetRegistry assets;
    auto& other = assets.Create<Currency>("Gems");
    EXPECT_THROW(Load(TwoCurrencies(), assets), ContentError);
    // The clash is on the second entry, yet Coins must not be left in the registry either: the
    // count stays at the one asset made above.
    EXPECT_EQ(assets.Count(), 1u);
    EXPECT_EQ(assets.Find<Currency>("Gems"), &other);
}
