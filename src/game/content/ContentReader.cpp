/*
 * Gives the content loaders checked access to JSON, with errors that say where the fault lies. A
 * ContentFile parses the text and owns the tree; its Root is a ContentNode, and Field, Optional
 * and Items step down to further nodes while they extend the path, such as $.events[2].name. Typed
 * reads end in a value or, through Fail or a direct throw, in a ContentError. Nodes hold a bare
 * pointer into the tree, so a ContentFile that owns it must stay alive while they are used.
 */
#include "game/content/ContentReader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Content {
namespace {
const char* KindOf(const Engine::Json& j) {
    switch (j.type()) {
        case Engine::Json::value_t::null: return "null";
        case Engine::Json::value_t::object: return "an object";
        case Engine::Json::value_t::array: return "an array";
        case Engine::Json::value_t::string: return "a string";
        case Engine::Json::value_t::boolean: return "a boolean";
        case Engine::Json::value_t::number_integer:
        case Engine::Json::value_t::number_unsigned: return "an integer";
        case Engine::Json::value_t::number_float: return "a number";
        default: return "something else";
    }
}
}  // namespace

// Accepts from 1 to 64 characters. The ranges are spelled out, so the answer does not depend on
// the locale and accented letters are refused.
bool IsSafeId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

void ContentNode::Fail(const std::string& expected) const {
    throw ContentError(fmt::format("{}: {}: expected {}, found {}", _file, _path, expected, KindOf(*_json)));
}

void ContentNode::AllowOnly(std::initializer_list<const char*> known) const {
    AllowOnly(std::span<const char* const>(known.begin(), known.size()));
}

void ContentNode::AllowOnly(std::span<const char* const> known) const {
    for (const std::string& key : Keys()) {
        bool found = false;
        for (const char* k : known) found = found || key == k;
        if (found) continue;
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        // Fails from the unknown member's own node, so the message's path points at it: a stray
        // "colour" in the root is reported at $.colour.
        Field(key).Fail(fmt::format("one of the known members ({})", list));
    }
}

bool ContentNode::Has(const std::string& name) const { return _json->is_object() && _json->contains(name); }

ContentNode ContentNode::Field(const std::string& name) const {
    if (!_json->is_object()) Fail("an object");
    auto it = _json->find(name);
    // The absent member has no node of its own, so the path in this message is the parent's.
    if (it == _json->end())
        throw ContentError(fmt::format("{}: {}: missing member \"{}\"", _file, _path, name));
    return ContentNode(_file, _path + "." + name, &*it);
}

std::optional<ContentNode> ContentNode::Optional(const std::string& name) const {
    if (!_json->is_object()) Fail("an object");
    auto it = _json->find(name);
    // An explicit null counts as absent here, so the readers with a fallback return it for a null
    // too. Field hands back the null node instead, on which a typed read fails.
    if (it == _json->end() || it->is_null()) return std::nullopt;
    return ContentNode(_file, _path + "." + name, &*it);
}

std::vector<ContentNode> ContentNode::Items() const {
    if (!_json->is_array()) Fail("an array");
    std::vector<ContentNode> out;
    out.reserve(_json->size());
    for (size_t i = 0; i < _json->size(); ++i)
        out.emplace_back(_file, fmt::format("{}[{}]", _path, i), &(*_json)[i]);
    return out;
}

std::vector<std::string> ContentNode::Keys() const {
    if (!_json->is_object()) Fail("an object");
    std::vector<std::string> out;
    for (auto it = _json->begin(); it != _json->end(); ++it) out.push_back(it.key());
    return out;
}

std::string ContentNode::String() const {
    if (!_json->is_string()) Fail("a string");
    return _json->get<std::string>();
}

std::string ContentNode::Id() const {
    std::string s = String();
    if (!IsSafeId(s))
        throw ContentError(fmt::format("{}: {}: expected an id of letters, digits, '-' and '_' (at most 64), found \"{}\"",
                                       _file, _path, s));
    return s;
}

int ContentNode::Int() const {
    if (_json->is_number_integer() || _json->is_number_unsigned()) {
        // Tested before the cast below: an unsigned value above the int64_t maximum would turn
        // negative there.
        if (_json->is_number_unsigned() && _json->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
            Fail("an integer in the 32-bit range");
        int64_t v = _json->is_number_unsigned() ? int64_t(_json->get<uint64_t>()) : _json->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail("an integer in the 32-bit range");
        return int(v);
    }
    if (_json->is_number_float()) {
        double d = _json->get<double>();
        // A float with a whole value is accepted: 3.0 gives 3, while 3.5 goes on to the failure
        // below. The bound keeps the cast to int within range.
        if (std::floor(d) == d && std::abs(d) <= 2147483647.0) return int(d);
    }
    Fail("an integer");
}

double ContentNode::Number() const {
    if (!_json->is_number()) Fail("a number");
    double d = _json->get<double>();
    if (!std::isfinite(d)) Fail("a finite number");
    return d;
}

bool ContentNode::Bool() const {
    if (!_json->is_boolean()) Fail("a boolean");
    return _json->get<bool>();
}

// The fallback stands in only for an absent or null member; one of the wrong type still throws.
std::string ContentNode::StringOr(const std::string& name, const std::string& fallback) const {
    auto n = Optional(name);
    return n ? n->String() : fallback;
}
int ContentNode::IntOr(const std::string& name, int fallback) const {
    auto n = Optional(name);
    return n ? n->Int() : fallback;
}
double ContentNode::NumberOr(const std::string& name, double fallback) const {
    auto n = Optional(name);
    return n ? n->Number() : fallback;
}
bool ContentNode::BoolOr(const std::string& name, bool fallback) const {
    auto n = Optional(name);
    return n ? n->Bool() : fallback;
}

ContentFile ContentFile::Load(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // When the size cannot be found, ec is set and this check is skipped; a file that does not
    // exist is then reported by the open below. The limit is 4 << 20, or 4194304 bytes.
    if (!ec && size > MaxFileBytes)
        throw ContentError(fmt::format("{}: larger than {} bytes; not read", path.string(), MaxFileBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", path.string()));
    std::stringstream ss;
    ss << in.rdbuf();
    // Later messages carry the bare file name, such as map.json, without its directory.
    return FromText(path.filename().string(), ss.str());
}

ContentFile ContentFile::FromText(const std::string& name, const std::string& text) {
    ContentFile f;
    f._name = name;
    try {
        // Shared ownership keeps the tree at one address when the ContentFile is copied, so nodes
        // made from either copy stay valid while one of them lives.
        f._json = std::make_shared<Engine::Json>(Engine::ParseJson(text));
    } catch (const Engine::JsonError& e) {
        throw ContentError(fmt::format("{}: not valid JSON: {}", name, e.what()));
    }
    return f;
}

}  // namespace Content
