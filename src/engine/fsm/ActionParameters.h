#pragma once
#include "engine/core/Json.h"
#include "engine/fsm/VariableDeclaration.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Fsm {

// The parameters of one action in a graph (the action's JSON object without "type"),
// with typed reads that throw GraphError naming the file and the parameter's path.
// Reads are recorded so the loader can refuse parameters no action asked for.
// Borrows the file name, JSON and declarations: it lives for one factory call.
class ActionParameters {
public:
    ActionParameters(const std::string& file, std::string path, const Json& json,
                     const std::vector<VariableDeclaration>& declared);

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    bool Has(std::string_view name) const;

    double Number(std::string_view name) const;
    double NumberOr(std::string_view name, double fallback) const;
    // A number >= 0 (durations, distances).
    double NonNegative(std::string_view name) const;
    std::string String(std::string_view name) const;
    std::string StringOr(std::string_view name, std::string fallback) const;

    // The name of a variable the graph declares, of the given kind(s).
    std::string Variable(std::string_view name, VariableKind kind) const;
    std::string Variable(std::string_view name, VariableKind kind, VariableKind orKind) const;

    [[noreturn]] void Fail(std::string_view name, const std::string& message) const;
    // Throws for the first member no read asked for ("type" excepted).
    void CheckAllRead() const;

private:
    const Json* Member(std::string_view name) const;  // records the read; nullptr when absent or null
    std::string MemberPath(std::string_view name) const;

    const std::string& _file;
    std::string _path;
    const Json& _json;
    const std::vector<VariableDeclaration>& _declared;
    mutable std::vector<std::string> _read;
};

}  // namespace Engine::Fsm
