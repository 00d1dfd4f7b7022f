/*
 * Follows a request for a review to what the player gets: the platform's prompt, the game's own
 * review window, or the store page in a browser. The fixture replaces the runtime's URL opener
 * with one that records addresses, so `opened` tells which pages would have been launched, while
 * the rating is read back through the helper and the `rated` variable. Tests choose the platform's
 * answer by installing a backend of two callbacks, one for the ticket and one for the launch. A
 * native prompt runs over several frames, so they step frames before they check. The two content
 * tests at the end build the helper from JSON and need no fixture.
 */
#include "engine/platform/OpenUrl.h"
#include "engine/platform/StoreReview.h"
#include "game/boot/RoutineRunner.h"
#include "game/content/ContentReader.h"
#include "game/content/ReviewContent.h"
#include "game/data/MapSubLevel.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/ui/review/ReviewWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/WindowsFixture.h"

#include <filesystem>
#include <string>
#include <vector>

using UI::Review::ReviewHelper;
using UI::Review::ReviewWindow;

namespace {

constexpr const char* StoreUrl = "https://apps.example/timbercrew";

// The review helper with the windows, a recording browser and a stand-in review service.
struct ReviewTest : Testing::WindowsFixture {
    ReviewHelper& helper = assets.Create<ReviewHelper>("ReviewHelper");
    std::vector<std::string> opened;

    ReviewTest() {
        // Configure hands over the address of the fixture's `rated` variable, so a test can set
        // the rating from outside and see what the helper writes to it.
        helper.Configure(&rated, StoreUrl);
        // The lambda holds `this`, so the opener must not be called once the fixture is gone.
        rt.Service<Engine::UrlOpener>().Open = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    // A platform that grants tickets and then cannot launch the prompt.
    void GrantTicketsFailLaunch() {
        // The ticket has to be granted for the launch to be reached at all: a refused request ends
        // without a store page, as the refused-ticket test shows. Both callbacks complete inside
        // the call, so no frames are spent waiting for the platform itself.
        rt.Service<Engine::StoreReview::Backend>() = Engine::StoreReview::Backend(
            {[](std::shared_ptr<Engine::StoreReviewRequest> op) {
                 op->Ticket = Engine::StoreReviewTicket{7};
                 op->Complete();
             },
             [](std::shared_ptr<Engine::StoreReviewLaunch> op, Engine::StoreReviewTicket) {
                 op->Error = Engine::StoreReviewError::Failed;
                 op->Complete(false);
             }});
    }
};

TEST_F(ReviewTest, RateRecordsTheRatingAndOpensTheStorePage) {
    MakeManager();
    helper.ShowCustomReviewDialog();
    ASSERT_EQ(manager->OpenWindows().size(), 1u);
    auto* window = dynamic_cast<ReviewWindow*>(manager->OpenWindows().front());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ButtonNamed(*window, "ReviewButton")->Click());
    EXPECT_TRUE(helper.PlayerRatedApp());
    // The helper and the variable given to Configure must agree, because other code can read the
    // rating from the variable alone.
    EXPECT_TRUE(rated.CurrentValue());
    EXPECT_EQ(opened, (std::vector<std::string>{StoreUrl}));
    EXPECT_TRUE(window->GetGameObject().IsActiveSelf());  // stays open until closed
}

TEST_F(ReviewTest, ARefusedTicketOpensNothingAndRecordsNothing) {
    // The launch callback is left empty, so this test also relies on the helper stopping at the
    // refused ticket.
    rt.Service<Engine::StoreReview::Backend>() = Engine::StoreReview::Backend({[](std::shared_ptr<Engine::StoreReviewRequest> op) {
                                                                                    op->Error = Engine::StoreReviewError::Failed;
                                                                                    op->Complete(false);
                                                                                },
                                                                                {}});
    helper.ShowNativeReviewDialog();
    // Without these frames the checks for nothing opened would pass even if the page were opened a
    // frame later.
    Frames(3);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(helper.PlayerRatedApp());
}

// A desktop has no store to rate in: its prompt opens nothing, no browser unasked. The rate
// button of the game's own window still opens the page the player asked for.
TEST_F(ReviewTest, OnTheDesktopThePromptOpensNothing) {
    helper.ShowNativeReviewDialog();
    Frames(3);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(helper.PlayerRatedApp());
}

TEST_F(ReviewTest, PromptThatCannotLaunchOpensTheStorePageAndSharesOneRunner) {
    GrantTicketsFailLaunch();
    helper.ShowNativeReviewDialog();
    Frames(3);
    EXPECT_EQ(opened, (std::vector<std::string>{StoreUrl}));
    EXPECT_FALSE(helper.PlayerRatedApp());  // a platform prompt is not a rating

    // The runner and the client are noted after the first prompt and compared after the second, so
    // a helper that made new ones for each prompt would fail here. `opened` is not cleared in
    // between, which is why the second count is 2.
    Utils::RoutineRunner* runner = helper.SharedRunner();
    const Engine::StoreReview* client = helper.ReviewClient();
    ASSERT_NE(runner, nullptr);
    helper.ShowNativeReviewDialog();
    Frames(3);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(helper.SharedRunner(), runner);
    EXPECT_EQ(helper.ReviewClient(), client);
    EXPECT_EQ(rt.Scenes().FindObjectsOfType<Utils::RoutineRunner>(true).size(), 1u);
}

// The prompt after the next sub-level has loaded follows that sub-level's flags.
TEST_F(ReviewTest, NextSubLevelFlagsChooseThePromptUntilThePlayerRated) {
    // When both flags are set the native prompt wins: the first row expects one store page and no
    // review window. Once the player has rated, neither flag has an effect, as the third and
    // fourth rows show.
    struct Case {
        bool native, custom, playerRated;
        size_t storePagesOpened;  // the stand-in platform turns a native prompt into a store page
        bool reviewWindowOpen;
    };
    const Case cases[] = {
        {true, true, false, 1, false}, {false, true, false, 0, true},   {true, false, true, 0, false},
        {false, true, true, 0, false}, {false, false, false, 0, false},
    };
    GrantTicketsFailLaunch();
    MakeManager();
    // The Next button leads to a scene load, so the scene names have to be registered first. Empty
    // builders are enough, because only the windows and pages that follow are checked.
    rt.Scenes().Register("SharedLevelLogic", [](Engine::Scene&) {});
    rt.Scenes().Register("Forest", [](Engine::Scene&) {});
    auto& next = assets.Create<Data::MapSubLevel>("next");
    next.SceneName = "Forest";
    auto& done = assets.Create<Data::MapSubLevel>("done");
    done.NextSubLevel = &next;
    // Both flags of the finished sub-level are off, so a prompt can come only from the flags of
    // `next`. A helper that read the finished one would fail the first two rows.
    done.ShowNativeReviewDialogOnFinish = done.ShowCustomReviewDialogOnFinish = false;
    levelModel.LoadData({}, &done);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.native << c.custom << c.playerRated);
        opened.clear();
        // The second row leaves a review window open, which would make the third row fail if it
        // were not closed here.
        manager->CloseAllWindows();
        next.ShowNativeReviewDialogOnFinish = c.native;
        next.ShowCustomReviewDialogOnFinish = c.custom;
        rated.SetCurrentValue(c.playerRated);

        auto* window = manager->OpenWindow<UI::Windows::LevelCompletedWindow>();
        ASSERT_NE(window, nullptr);
        window->Init();
        ASSERT_TRUE(ButtonNamed(*window, "NextButton")->Click());
        Frames(8);
        EXPECT_EQ(opened.size(), c.storePagesOpened);
        bool reviewOpen = false;
        for (auto* w : manager->OpenWindows()) reviewOpen = reviewOpen || dynamic_cast<ReviewWindow*>(w);
        EXPECT_EQ(reviewOpen, c.reviewWindowOpen);
    }
}

TEST(ReviewContent, ShippedFileMakesTheHelper) {
    Engine::AssetRegistry assets;
    // LoadReview looks this variable up by name, so it must exist before the load; the last row of
    // the next test shows the load refused without it.
    assets.Create<Korvel::Variables::BoolVariable>("PlayerRatedTheApp");
    auto file = Content::ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "review.json");
    ReviewHelper& helper = Content::LoadReview(file.Root(), assets);
    EXPECT_TRUE(Engine::IsOpenableUrl(helper.StoreUrl()));
    EXPECT_EQ(assets.Find<ReviewHelper>("ReviewHelper"), &helper);
}

TEST(ReviewContent, RejectsBadSettingsAndCreatesNothing) {
    struct Case {
        // The text must be readable as JSON even in the bad rows, because it is parsed outside the
        // try block and only LoadReview may raise the expected error.
        const char* text;
        bool withVariable;
        // A fragment the error must contain besides the file name. The search is case sensitive,
        // so for the key "url" a message that spoke only of "storeUrl" would not match.
        const char* mentions;
    };
    for (Case c :
         {Case{R"({"storeUrl": "ftp://store.example/x"})", true, "http"},
          Case{R"({"storeUrl": "https://"})", true, "host"},
          Case{R"({"storeUrl": "https://a.example/x y"})", true, "space"}, Case{R"({"storeUrl": 5})", true, "storeUrl"},
          Case{R"({"url": "https://a.example"})", true, "url"}, Case{R"([])", true, "object"},
          Case{R"({"storeUrl": "https://a.example"})", false, "PlayerRatedTheApp"}}) {
        SCOPED_TRACE(c.text);
        Engine::AssetRegistry assets;
        // The one row without the variable has a good address, so its error can come only from the
        // missing variable.
        if (c.withVariable) assets.Create<Korvel::Variables::BoolVariable>("PlayerRatedTheApp");
        auto file = Content::ContentFile::FromText("review.json", c.text);
        try {
            Content::LoadReview(file.Root(), assets);
            ADD_FAILURE() << "accepted";
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("review.json"), std::string::npos) << e.what();
        }
        // A failed load must leave no helper behind, so LoadReview may register one only after its
        // checks have passed.
        EXPECT_EQ(assets.Find("ReviewHelper"), nullptr);
    }
}

}  // namespace
