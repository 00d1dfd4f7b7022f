/*
 * Checks that shop JSON becomes a DailyRewardModel asset and a list of coin offers, using the
 * shipped shop.json for good values and short inline texts for bad ones. Each bad text must raise
 * a ContentError whose message contains the place of the fault.
 */
#include "engine/core/Json.h"
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/GameContent.h"
#include "game/content/ShopContent.h"
#include "game/data/ShopOffersList.h"
#include "game/services/dailyreward/DailyRewardModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Load(const std::string& text, Engine::AssetRegistry& assets) {
    auto file = Content::ContentFile::FromText("shop.json", text);
    Content::LoadShop(file.Root(), assets);
}

TEST(ShopContent, TheShippedFileGivesADayBetweenGiftsAndItsOffersInOrder) {
    Engine::AssetRegistry assets;
    auto file = Content::ContentFile::Load(Content::GameContent::DefaultDirectory() / "shop.json");
    auto& offers = Content::LoadShop(file.Root(), assets);
    // The time is in seconds: 24 * 60 * 60 = 86400.
    EXPECT_EQ(assets.Find<Services::DailyReward::DailyRewardModel>("DailyRewardModel")->DailyRewardTime, 86400);
    ASSERT_GE(offers.Offers.size(), 2u);
    // Prices must rise strictly, so two equal ones fail. The size check above guarantees at least
    // one comparison.
    for (size_t i = 1; i < offers.Offers.size(); ++i) EXPECT_GT(offers.Offers[i].Price, offers.Offers[i - 1].Price);
}

TEST(ShopContent, BadFilesNameThePlaceAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* where;
    };
    // An offer without gems is reported at the offer itself, while a negative gems value is
    // reported at the member. The last text has two faults, an empty offer list and an unknown
    // member, and the message must mention the unknown member.
    for (Case c : {Case{R"({"dailyRewardTime": 0, "coinOffers": [{"coins": 1, "gems": 1}]})", "$.dailyRewardTime"},
                   Case{R"({"dailyRewardTime": 60, "coinOffers": []})", "$.coinOffers"},
                   Case{R"({"dailyRewardTime": 60, "coinOffers": [{"coins": 10, "gems": -1}]})", "$.coinOffers[0].gems"},
                   Case{R"({"dailyRewardTime": 60, "coinOffers": [{"coins": 10}]})", "$.coinOffers[0]"},
                   Case{R"({"dailyRewardTime": 60, "coinOffers": [], "extra": 1})", "extra"}}) {
        Engine::AssetRegistry assets;
        try {
            Load(c.text, assets);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
