/*
 * Reads one action's JSON members as checked values and reports a bad one with a GraphError. The
 * typed reads go through Member, which notes each name asked for. Once the action has been made,
 * CheckAllRead compares those notes with the members present, so it must run after the factory and
 * not before.
 */
#include "engine/fsm/ActionParameters.h"

#include "engine/fsm/GraphError.h"

#include <algorithm>
#include <cmath>

namespace Engine::Fsm {

ActionParameters::ActionParameters(const std::string& file, std::string path, const Json& json,
                                   const std::vector<VariableDeclaration>& declared)
    : _file(file), _path(std::move(path)), _json(json), _declared(declared) {}

std::string ActionParameters::MemberPath(std::string_view name) const { return _path + "." + std::string(name); }

// An empty name blames the action as a whole instead of one member.
void ActionParameters::Fail(std::string_view name, const std::string& message) const {
    throw GraphError(_file, name.empty() ? _path : MemberPath(name), message);
}

const Json* ActionParameters::Member(std::string_view name) const {
    // The name is noted even when the member is absent, and only once however often it is read.
    if (std::find(_read.begin(), _read.end(), name) == _read.end()) _read.emplace_back(name);
    auto it = _json.find(name);
    // An explicit null counts as absent, so the optional reads use their fallback for it.
    if (it == _json.end() || it->is_null()) return nullptr;
    return &*it;
}

bool ActionParameters::Has(std::string_view name) const { return Member(name) != nullptr; }

double ActionParameters::Number(std::string_view name) const {
    const Json* j = Member(name);
    // The path is the action's own, since there is no member to point at.
    if (!j) throw GraphError(_file, _path, "missing parameter \"" + std::string(name) + "\"");
    if (!j->is_number()) Fail(name, "expected a number");
    double d = j->get<double>();
    if (!std::isfinite(d)) Fail(name, "expected a finite number");
    return d;
}

double ActionParameters::NumberOr(std::string_view name, double fallback) const {
    // The fallback covers only an absent member; a present one of the wrong type still throws.
    return Member(name) ? Number(name) : fallback;
}

double ActionParameters::NonNegative(std::string_view name) const {
    double d = Number(name);
    if (d < 0) Fail(name, "expected a number of at least 0");
    return d;
}

std::string ActionParameters::String(std::string_view name) const {
    const Json* j = Member(name);
    if (!j) throw GraphError(_file, _path, "missing parameter \"" + std::string(name) + "\"");
    if (!j->is_string()) Fail(name, "expected a string");
    return j->get<std::string>();
}

std::string ActionParameters::StringOr(std::string_view name, std::string fallback) const {
    return Member(name) ? String(name) : std::move(fallback);
}

std::string ActionParameters::Variable(std::string_view name, VariableKind kind) const {
    return Variable(name, kind, kind);
}

// Returns the variable's name, not its value. The declaration must exist and have either kind;
// passing the same kind twice asks for just that one.
std::string ActionParameters::Variable(std::string_view name, VariableKind kind, VariableKind orKind) const {
    std::string v = String(name);
    std::string kinds = kind == orKind ? ToString(kind) : std::string(ToString(kind)) + " or " + ToString(orKind);
    for (const VariableDeclaration& d : _declared) {
        if (d.Name != v) continue;
        if (d.Kind != kind && d.Kind != orKind)
            Fail(name, "variable \"" + v + "\" is a " + ToString(d.Kind) + ", expected a " + kinds + " variable");
        return v;
    }
    // Fail does not return, so no return statement is needed after the loop.
    Fail(name, "unknown variable \"" + v + "\" (expected a declared " + kinds + " variable)");
}

void ActionParameters::CheckAllRead() const {
    for (auto it = _json.begin(); it != _json.end(); ++it) {
        // "type" picks the factory and is read by the loader itself, so it is not among the noted
        // reads.
        if (it.key() == "type") continue;
        if (std::find(_read.begin(), _read.end(), it.key()) == _read.end())
            Fail(it.key(), "unknown parameter for this action");
    }
}

}  // namespace Engine::Fsm
