#pragma once
#include "engine/core/Json.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

namespace Content {

// Broken content: the message names the file, the path inside it and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A position inside a content file, with typed reads that fail with a clear message.
class ContentNode {
public:
    ContentNode(std::string file, std::string path, const Engine::Json* json)
        : _file(std::move(file)), _path(std::move(path)), _json(json) {}

    const std::string& Path() const { return _path; }
    const Engine::Json& Raw() const { return *_json; }

    bool Has(const std::string& name) const;
    ContentNode Field(const std::string& name) const;  // required member
    std::optional<ContentNode> Optional(const std::string& name) const;
    std::vector<ContentNode> Items() const;  // the elements of an array
    std::vector<std::string> Keys() const;   // the member names of an object

    std::string String() const;
    // Letters, digits, '-' and '_' only: safe as a file name.
    std::string Id() const;
    int Int() const;
    double Number() const;
    bool Bool() const;

    std::string String(const std::string& name) const { return Field(name).String(); }
    std::string StringOr(const std::string& name, const std::string& fallback) const;
    int Int(const std::string& name) const { return Field(name).Int(); }
    int IntOr(const std::string& name, int fallback) const;
    double Number(const std::string& name) const { return Field(name).Number(); }
    double NumberOr(const std::string& name, double fallback) const;
    bool Bool(const std::string& name) const { return Field(name).Bool(); }
    bool BoolOr(const std::string& name, bool fallback) const;

    // Shipped content: a member we do not know is a typo, not a newer field.
    void AllowOnly(std::initializer_list<const char*> known) const;
    void AllowOnly(std::span<const char* const> known) const;

    [[noreturn]] void Fail(const std::string& expected) const;

private:
    std::string _file;
    std::string _path;
    const Engine::Json* _json;
};

// One parsed content file; keeps the JSON alive for its nodes.
class ContentFile {
public:
    // Our largest content file is a few tens of kilobytes; a larger one is refused unread.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(4) << 20;

    // Reads and parses; throws ContentError naming the file when it is missing or not JSON.
    static ContentFile Load(const std::filesystem::path& path);
    static ContentFile FromText(const std::string& name, const std::string& text);

    ContentNode Root() const { return ContentNode(_name, "$", _json.get()); }
    const std::string& Name() const { return _name; }

private:
    std::string _name;
    std::shared_ptr<Engine::Json> _json;
};

bool IsSafeId(const std::string& id);

}  // namespace Content
