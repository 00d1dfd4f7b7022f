/*
 * Checks that the application state publishes changes rather than calls, and that only plain web
 * addresses reach the URL opener. The URL tests replace the runtime's opener service with a
 * recorder, so no browser starts and a test can choose the answer.
 */
#include "engine/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Application;

namespace {

TEST(Application, PublishesFocusAndPauseOnlyOnChangeAndQuitsOnce) {
    Application app;
    std::vector<bool> focus, pause;
    int quits = 0;
    auto f = app.FocusChanged().Subscribe([&](const bool& v) { focus.push_back(v); });
    auto p = app.PauseChanged().Subscribe([&](const bool& v) { pause.push_back(v); });
    auto q = app.Quitting().Subscribe([&](const Engine::Rx::Unit&) { ++quits; });

    EXPECT_TRUE(app.HasFocus());
    // Focus is already true at the start, so this call publishes nothing; the four calls leave two
    // recorded changes.
    app.SetFocus(true);
    app.SetFocus(false);
    app.SetFocus(false);
    app.SetFocus(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    app.SetPaused(false);
    app.SetPaused(true);
    app.SetPaused(true);
    EXPECT_EQ(pause, std::vector<bool>{true});
    EXPECT_TRUE(app.IsPaused());

    EXPECT_FALSE(app.IsQuitting());
    app.Quit();
    // A repeated Quit publishes nothing more, and the quitting state stays set.
    app.Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(Application::Version(), TIMBERCREW_VERSION);
}

class OpenUrlTest : public testing::Test {
protected:
    void SetUp() override {
        // Answer is read on each call, so a test can change it after SetUp.
        rt.Service<Engine::UrlOpener>().Open = [this](const std::string& url) {
            Opened.push_back(url);
            return Answer;
        };
    }

    Engine::Runtime rt;
    std::vector<std::string> Opened;
    bool Answer = true;
};

TEST_F(OpenUrlTest, RefusesAnythingButPlainWebAddresses) {
    // The entry with an explicit length of 11 keeps its zero byte and the b after it; built from
    // the literal alone, the string would end at 9 characters.
    const std::vector<std::string> refused = {
        "file:///etc/passwd", "javascript:alert(1)", "https://example.com/a b", "https://example.com/\nx",
        "https://example.com/\tx", "ftp://example.com", "HTTPS//example.com", "https://", "http:///etc/passwd",
        "-https://example.com", "https://ex\xc3\xa4mple.com", std::string("https://a\0b", 11), ""};
    for (const std::string& url : refused) {
        SCOPED_TRACE(testing::PrintToString(url));
        std::string error;
        EXPECT_FALSE(Engine::OpenUrl(rt, url, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(Engine::OpenUrl(url, &error));  // nor without a runtime's opener
    }
    // Refusal has to happen before the opener is called, not through its answer, which is true
    // here.
    EXPECT_TRUE(Opened.empty());
}

TEST_F(OpenUrlTest, PassesWebAddressesToTheOpener) {
    EXPECT_TRUE(Engine::OpenUrl(rt, "https://example.com/terms?lang=en#top"));
    EXPECT_TRUE(Engine::OpenUrl(rt, "http://example.com"));
    EXPECT_EQ(Opened, (std::vector<std::string>{"https://example.com/terms?lang=en#top", "http://example.com"}));

    // The address is valid, so this failure comes from the opener; it must be passed on with an
    // error text.
    Answer = false;
    std::string error;
    EXPECT_FALSE(Engine::OpenUrl(rt, "https://example.com", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
