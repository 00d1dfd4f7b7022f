/*
 * Loads an oversized file and a deeply nested one, both as content and as a state graph, and
 * expects each error to name the file and the limit it broke.
 */
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "game/content/ContentReader.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

// Content and state graphs past the size limit are refused unread; past the depth limit,
// before a parse: one clear line each.
TEST(ContentFileLimits, ContentAndGraphFilesOverTheSizeOrDepthLimitAreRefused) {
    Testing::TempDir tmp;
    // Neither text is valid JSON, so a parser's own message would fail the checks. The big one is
    // deeply nested too, so "larger than" also shows that size is checked first.
    const std::string big(Content::ContentFile::MaxFileBytes + 1, '['), deep(1000, '[');
    Testing::WriteFile(tmp / "big.json", big);
    Testing::WriteFile(tmp / "deep.json", deep);
    auto error = [](auto&& load) -> std::string {
        try {
            load();
        } catch (const std::exception& e) {
            return e.what();
        }
        // An empty text means the load went through, and the searches below then fail.
        return "";
    };
    const Engine::Fsm::ActionRegistry actions;
    for (const char* file : {"big.json", "deep.json"}) {
        const std::string expected = file[0] == 'b' ? "larger than" : "nested deeper than";
        std::string content = error([&] { Content::ContentFile::Load(tmp / file); });
        EXPECT_NE(content.find(file), std::string::npos) << content;
        EXPECT_NE(content.find(expected), std::string::npos) << content;
        std::string graph = error([&] { Engine::Fsm::Graph::FromFile(tmp / file, actions); });
        EXPECT_NE(graph.find(file), std::string::npos) << graph;
        EXPECT_NE(graph.find(expected), std::string::npos) << graph;
    }
}
