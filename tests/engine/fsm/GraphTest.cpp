/*
 * Loads state graphs from JSON text and checks both outcomes: a graph whose names have been
 * resolved to indices, or a GraphError that tells file, place and reason. Each load goes through
 * Graph::FromText with the registry from Stock, which decides the action types and parameters a
 * graph may use. The last test feeds a whole directory of JSON files through the same call to show
 * that no other kind of exception comes out.
 */
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Engine::Fsm;

namespace {
// Built on the first call and then shared by the tests, which is fine because they read it and
// never register anything.
const ActionRegistry& Stock() {
    static const ActionRegistry registry = ActionRegistry::WithStockActions();
    return registry;
}
}  // namespace

TEST(FsmGraph, LoadsStatesTransitionsActionsAndVariables) {
    Graph g = Graph::FromText("worker.json", R"({
        "start": "Rest",
        "variables": [ { "name": "RestSeconds", "type": "float", "value": 2.5 },
                       { "name": "Tree", "type": "object" },
                       { "name": "Home", "type": "vector", "value": [1, 2, 3] } ],
        "states": [
            { "name": "Walk", "actions": [ { "type": "WalkToVariablePosition", "variable": "Tree", "failEvent": "Lost" } ],
              "transitions": { "FINISHED": "Rest", "Lost": "Rest" } },
            { "name": "Rest", "actions": [ { "type": "WaitForVariableSeconds", "variable": "RestSeconds" },
                                           { "type": "SetAnimatorTrigger", "trigger": "Sit" } ],
              "transitions": { "FINISHED": "Walk" } } ] })",
                              Stock());
    EXPECT_EQ(g.File(), "worker.json");
    ASSERT_EQ(g.States().size(), 2u);
    // States keep the order of the text and are referred to by index: "Rest" is written second, so
    // the start state is 1 although "Walk" comes first.
    EXPECT_EQ(g.StartState(), 1);
    EXPECT_EQ(g.States()[1].Actions.size(), 2u);
    EXPECT_EQ(g.States()[1].Actions[1].Type, "SetAnimatorTrigger");
    // Takes the index of the state being left and gives the index of the target, or -1 when that
    // state has no such event. "Lost" is known to state 0 but not to state 1, so the same name
    // gives 1 here and -1 two lines below.
    EXPECT_EQ(g.FindTransition(0, "Lost"), 1);
    EXPECT_EQ(g.FindTransition(1, "FINISHED"), 0);
    EXPECT_EQ(g.FindTransition(1, "Lost"), -1);
    ASSERT_EQ(g.Variables().size(), 3u);
    EXPECT_FLOAT_EQ(g.Variables()[0].FloatValue, 2.5f);
    EXPECT_EQ(g.Variables()[1].Kind, VariableKind::Object);
    EXPECT_EQ(g.Variables()[2].VectorValue, Engine::Vector3(1, 2, 3));
}

TEST(FsmGraph, RejectsBadGraphsNamingFileAndPath) {
    // Path must match the reported path exactly, while Message needs to be just a part of the
    // error text, so the wording around it may change.
    struct Case {
        const char* Text;
        const char* Path;
        const char* Message;
    };
    // A path leads from the root "$" to the offending value, with list positions counted from 0:
    // the second of two states named "A" is "$.states[1].name". Something missing is reported at
    // the object that lacks it, something unknown at its own name. In the row with an empty state
    // list, "A" can't be found either, yet the empty list is what must be reported.
    const Case cases[] = {
        {R"({"start": "A", "states": [)", "$", "not valid JSON"},
        {R"([1, 2])", "$", "expected an object"},
        {R"({"states": [ {"name": "A"} ]})", "$", "missing member \"start\""},
        {R"({"start": "B", "states": [ {"name": "A"} ]})", "$.start", "unknown state \"B\""},
        {R"({"start": "A", "states": []})", "$.states", "at least one state"},
        {R"({"start": "A", "states": [ {"name": "A"}, {"name": "A"} ]})", "$.states[1].name", "duplicate state \"A\""},
        {R"({"start": "A", "states": [ {"name": "A", "transitions": {"Go": "Nowhere"}} ]})",
         "$.states[0].transitions.Go", "unknown state \"Nowhere\""},
        {R"({"start": "A", "states": [ {"name": "A", "actions": [ {"type": "Dance"} ]} ]})",
         "$.states[0].actions[0].type", "unknown action type \"Dance\""},
        {R"({"start": "A", "states": [ {"name": "A", "actions": [ {"seconds": 1} ]} ]})",
         "$.states[0].actions[0]", "missing member \"type\""},
        {R"({"start": "A", "states": [ {"name": "A", "actions": [ {"type": "Idle"} ]} ]})",
         "$.states[0].actions[0]", "missing parameter \"seconds\""},
        {R"({"start": "A", "states": [ {"name": "A", "actions": [ {"type": "Idle", "seconds": -1} ]} ]})",
         "$.states[0].actions[0].seconds", "at least 0"},
        {R"({"start": "A", "states": [ {"name": "A", "actions": [ {"type": "Idle", "seconds": 1, "secs": 2} ]} ]})",
         "$.states[0].actions[0].secs", "unknown parameter"},
        {R"({"start": "A", "states": [ {"name": "A", "actions": [ {"type": "WaitForVariableSeconds", "variable": "T"} ]} ]})",
         "$.states[0].actions[0].variable", "unknown variable \"T\""},
        {R"({"start": "A", "variables": [ {"name": "T", "type": "vector"} ],
             "states": [ {"name": "A", "actions": [ {"type": "WaitForVariableSeconds", "variable": "T"} ]} ]})",
         "$.states[0].actions[0].variable", "is a vector, expected a float variable"},
        {R"({"start": "A", "variables": [ {"name": "T", "type": "float"}, {"name": "T", "type": "object"} ],
             "states": [ {"name": "A"} ]})",
         "$.variables[1].name", "duplicate variable \"T\""},
        {R"({"start": "A", "variables": [ {"name": "T", "type": "text"} ], "states": [ {"name": "A"} ]})",
         "$.variables[0].type", "expected \"float\", \"object\" or \"vector\""},
        {R"({"start": "A", "variables": [ {"name": "T", "type": "vector", "value": [1, 2]} ], "states": [ {"name": "A"} ]})",
         "$.variables[0].value", "array of 3 numbers"},
        {R"({"start": "A", "states": [ {"name": "A", "onEnter": 1} ]})", "$.states[0].onEnter", "unknown member"},
    };
    for (const Case& c : cases) {
        // Adds the graph text to any failure below, since all rows share the same checks.
        SCOPED_TRACE(c.Text);
        try {
            Graph::FromText("worker.json", c.Text, Stock());
            // Reached when the load returns normally, which means a bad graph was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const GraphError& e) {
            EXPECT_EQ(e.File(), "worker.json");
            EXPECT_EQ(e.Path(), c.Path);
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            // Searching backwards from position 0 can match at the start alone, so this is a
            // "starts with" test: for an unknown start state the text must begin with
            // "worker.json: $.start: ".
            EXPECT_EQ(std::string(e.what()).rfind(std::string("worker.json: ") + c.Path + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(FsmGraph, AnswersEveryFileOfTheJsonCorpusWithAGraphOrAGraphError) {
    std::filesystem::path dir = std::filesystem::path(TIMBERCREW_TESTDATA_DIR) / "JSONTestSuite";
    std::error_code ec;
    // The corpus is optional, so its absence skips the test. The error code overload reports a
    // missing directory as false instead of throwing.
    if (!std::filesystem::is_directory(dir, ec)) GTEST_SKIP() << "JSONTestSuite not found beside the repository";
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        ++files;
        try {
            // Both answers are accepted, so the graph is discarded and a GraphError is swallowed.
            // An exception of another type passes the handler and fails the test.
            Graph::FromText(e.path().filename().string(), Testing::ReadFile(e.path()), Stock());
        } catch (const GraphError&) {
        }
    }
    // Without this the test would pass on a directory that holds no .json file, having checked
    // nothing.
    EXPECT_GT(files, 0);
}
