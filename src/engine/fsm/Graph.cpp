/*
 * Builds a Graph from JSON and checks it on the way, throwing a GraphError with the file and path
 * of the first fault found. FromFile reads the text, FromText parses it, and FromJson does the
 * building. The order there matters: variables come first because action parameters are checked
 * against them, then the names of all states, then their actions and transitions, and the start
 * state last. Transitions and the start are kept as indexes into the state list, so later lookups
 * need no target names.
 */
#include "engine/fsm/Graph.h"

#include "engine/fsm/GraphError.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace Engine::Fsm {

namespace {

const char* KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::binary: return "binary data";
        case Json::value_t::discarded: return "nothing";
        // What remains are the library's three number kinds: signed, unsigned and floating point.
        default: return "a number";
    }
}

// Typed reads over one file, each failure naming the file and the path.
struct Reader {
    // Borrowed, so the string must outlive the reader and stay where it is.
    const std::string& File;

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw GraphError(File, path, message);
    }
    void Expect(const Json& j, bool ok, const std::string& path, const char* expected) const {
        if (!ok) Fail(path, fmt::format("expected {}, found {}", expected, KindOf(j)));
    }
    // Refuses members outside the known list, so a misspelt optional member is reported instead of
    // being passed over. Returns the same object, which lets callers check and bind in one line.
    const Json& Object(const Json& j, const std::string& path, std::initializer_list<const char*> known) const {
        Expect(j, j.is_object(), path, "an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (found) continue;
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            Fail(path + "." + it.key(), fmt::format("unknown member (known: {})", list));
        }
        return j;
    }
    const Json* Optional(const Json& j, const char* name) const {
        auto it = j.find(name);
        // A member set to null counts as absent, here and in Required.
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }
    const Json& Required(const Json& j, const std::string& path, const char* name) const {
        const Json* m = Optional(j, name);
        if (!m) Fail(path, fmt::format("missing member \"{}\"", name));
        return *m;
    }
    std::string Name(const Json& j, const std::string& path) const {
        Expect(j, j.is_string(), path, "a string");
        std::string s = j.get<std::string>();
        if (s.empty()) Fail(path, "expected a non-empty name");
        return s;
    }
    float Number(const Json& j, const std::string& path) const {
        Expect(j, j.is_number(), path, "a number");
        double d = j.get<double>();
        // The bound lies just under the largest float, about 3.4e38, so the cast below cannot
        // overflow; 1e39 is refused although it is a finite double.
        if (!std::isfinite(d) || std::abs(d) > 3.0e38) Fail(path, "expected a finite number");
        return float(d);
    }
};

}  // namespace

Graph Graph::FromText(std::string file, std::string_view text, const ActionRegistry& registry) {
    Json root;
    try {
        root = ParseJson(text);
    } catch (const JsonError& e) {
        // Parsing fails before there is any member to point at, so the path is the root.
        throw GraphError(file, "$", fmt::format("not valid JSON: {}", e.what()));
    }
    return FromJson(std::move(file), root, registry);
}

Graph Graph::FromFile(const std::filesystem::path& path, const ActionRegistry& registry) {
    std::string file = path.filename().string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Tested before opening, so an oversized file is never loaded. If the size cannot be had, the
    // open below decides.
    if (!ec && size > MaxFileBytes) throw GraphError(file, "$", fmt::format("larger than {} bytes; not read", MaxFileBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GraphError(file, "$", "cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(std::move(file), ss.str(), registry);
}

Graph Graph::FromJson(std::string file, const Json& root, const ActionRegistry& registry) {
    Graph g;
    g._file = std::move(file);
    // Made only after the name has moved into the graph, because the reader refers to the graph's
    // own string.
    const Reader r{g._file};
    r.Object(root, "$", {"start", "variables", "states"});

    if (const Json* vars = r.Optional(root, "variables")) {
        r.Expect(*vars, vars->is_array(), "$.variables", "an array");
        for (size_t i = 0; i < vars->size(); ++i) {
            const std::string path = fmt::format("$.variables[{}]", i);
            const Json& v = r.Object((*vars)[i], path, {"name", "type", "value"});
            VariableDeclaration d;
            d.Name = r.Name(r.Required(v, path, "name"), path + ".name");
            // Names are unique across kinds: a float and a vector may not share one.
            for (const VariableDeclaration& other : g._variables)
                if (other.Name == d.Name) r.Fail(path + ".name", fmt::format("duplicate variable \"{}\"", d.Name));
            const std::string kind = r.Name(r.Required(v, path, "type"), path + ".type");
            // Without a value the declaration keeps its default.
            const Json* value = r.Optional(v, "value");
            if (kind == "float") {
                d.Kind = VariableKind::Float;
                if (value) d.FloatValue = r.Number(*value, path + ".value");
            } else if (kind == "vector") {
                d.Kind = VariableKind::Vector;
                if (value) {
                    // The size is tested before the elements are read; each element is then
                    // checked on its own, so a bad second one is reported at value[1].
                    if (!value->is_array() || value->size() != 3)
                        r.Fail(path + ".value", fmt::format("expected an array of 3 numbers, found {}", KindOf(*value)));
                    for (int k = 0; k < 3; ++k)
                        d.VectorValue[k] = r.Number((*value)[size_t(k)], fmt::format("{}.value[{}]", path, k));
                }
            } else if (kind == "object") {
                d.Kind = VariableKind::Object;
                if (value) r.Fail(path + ".value", "an object variable starts empty; it takes no value");
            } else {
                r.Fail(path + ".type", fmt::format("expected \"float\", \"object\" or \"vector\", found \"{}\"", kind));
            }
            g._variables.push_back(std::move(d));
        }
    }

    const Json& states = r.Required(root, "$", "states");
    r.Expect(states, states.is_array(), "$.states", "an array");
    if (states.empty()) r.Fail("$.states", "expected at least one state");

    // Names first, so transitions may point forward.
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string path = fmt::format("$.states[{}]", i);
        const Json& s = r.Object(states[i], path, {"name", "actions", "transitions"});
        State state;
        state.Name = r.Name(r.Required(s, path, "name"), path + ".name");
        // Searches only the states added so far, so the second of two equal names is the one
        // reported.
        if (g.FindState(state.Name) >= 0) r.Fail(path + ".name", fmt::format("duplicate state \"{}\"", state.Name));
        // One entry is added per JSON element, in order. The next loop relies on this to use the
        // same index for both lists.
        g._states.push_back(std::move(state));
    }

    for (size_t i = 0; i < states.size(); ++i) {
        const std::string path = fmt::format("$.states[{}]", i);
        const Json& s = states[i];
        // The reference stays valid because the state list no longer grows in this loop.
        State& state = g._states[i];
        if (const Json* actions = r.Optional(s, "actions")) {
            r.Expect(*actions, actions->is_array(), path + ".actions", "an array");
            for (size_t a = 0; a < actions->size(); ++a) {
                const std::string apath = fmt::format("{}.actions[{}]", path, a);
                const Json& aj = (*actions)[a];
                r.Expect(aj, aj.is_object(), apath, "an object");
                const std::string type = r.Name(r.Required(aj, apath, "type"), apath + ".type");
                const ActionFactory* factory = registry.Find(type);
                if (!factory) {
                    std::string known;
                    for (const std::string& t : registry.Types()) known += (known.empty() ? "" : ", ") + t;
                    r.Fail(apath + ".type", fmt::format("unknown action type \"{}\" (known: {})", type, known));
                }
                // The variable list is complete by now, so parameters that name a variable can be
                // checked against it.
                ActionParameters params(g._file, apath, aj, g._variables);
                // Made only to prove that the factory accepts these parameters, and dropped at the
                // end of the iteration. The state keeps the factory and the JSON, not this action.
                std::unique_ptr<Action> probe;
                try {
                    probe = (*factory)(params);
                } catch (const GraphError&) {
                    // Passed on unchanged, since it already names the parameter at fault. Other
                    // exceptions carry no file or path and are wrapped below.
                    throw;
                } catch (const std::exception& e) {
                    r.Fail(apath, fmt::format("action type \"{}\" refused its parameters: {}", type, e.what()));
                }
                if (!probe) r.Fail(apath, fmt::format("action type \"{}\" made no action", type));
                // Has to follow the factory call, whose reads are recorded in params. Earlier,
                // every parameter would look unread.
                params.CheckAllRead();
                state.Actions.push_back({type, apath, aj, *factory});
            }
        }
        if (const Json* transitions = r.Optional(s, "transitions")) {
            r.Expect(*transitions, transitions->is_object(), path + ".transitions", "an object");
            for (auto it = transitions->begin(); it != transitions->end(); ++it) {
                const std::string tpath = path + ".transitions." + it.key();
                if (it.key().empty()) r.Fail(tpath, "expected a non-empty event name");
                const std::string target = r.Name(it.value(), tpath);
                // With the states Idle and Walk, a transition "FINISHED": "Walk" is stored as the
                // event FINISHED with target 1. A state may also name itself, as all names are
                // known by now.
                int index = g.FindState(target);
                if (index < 0) r.Fail(tpath, fmt::format("unknown state \"{}\"", target));
                state.Transitions.push_back({it.key(), index});
            }
        }
    }

    const Json* start = r.Optional(root, "start");
    if (!start) r.Fail("$", "missing member \"start\" (the name of the first state)");
    const std::string startName = r.Name(*start, "$.start");
    // The start is found by name, so it need not be the first state in the array.
    g._start = g.FindState(startName);
    if (g._start < 0) r.Fail("$.start", fmt::format("unknown state \"{}\"", startName));
    return g;
}

int Graph::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].Name == name) return int(i);
    // No match is -1, which the loader turns into an error for transitions and the start, but
    // wants when it adds a new name.
    return -1;
}

int Graph::FindTransition(int state, std::string_view event) const {
    // A state index out of range, including the -1 of a failed FindState, gives the same -1 as an
    // event the state does not handle.
    if (state < 0 || size_t(state) >= _states.size()) return -1;
    for (const Transition& t : _states[size_t(state)].Transitions)
        if (t.Event == event) return t.Target;
    return -1;
}

}  // namespace Engine::Fsm
