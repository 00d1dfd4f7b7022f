/*
 * Keeps the values in a plain vector, searched front to back by name. The getters go through Find
 * and give the fallback or an empty value when name or kind does not match. The setters go through
 * FindOrAdd, which refuses a name held under another kind. Declare does not make that check and
 * can change a name's kind.
 */
#include "engine/fsm/Variables.h"

#include "engine/core/Log.h"

namespace Engine::Fsm {

const char* ToString(VariableKind kind) {
    switch (kind) {
        case VariableKind::Float: return "float";
        case VariableKind::Object: return "object";
        case VariableKind::Vector: return "vector";
    }
    // Reached only by a value outside the enum.
    return "?";
}

void Variables::Declare(const VariableDeclaration& d) {
    Entry* e = nullptr;
    for (Entry& x : _entries)
        if (x.Name == d.Name) e = &x;
    if (!e) e = &_entries.emplace_back(Entry{d.Name, d.Kind});
    // The kind and all three value fields are overwritten, so a redeclared name keeps nothing of
    // its old value.
    e->Kind = d.Kind;
    e->Float = d.FloatValue;
    e->Object.Reset();
    e->Vector = d.VectorValue;
}

const Variables::Entry* Variables::Find(std::string_view name) const {
    for (const Entry& e : _entries)
        if (e.Name == name) return &e;
    return nullptr;
}

// Returns null only when the name exists with another kind; the setters turn that into false. The
// pointer may dangle once _entries grows, so use it at once and do not store it.
Variables::Entry* Variables::FindOrAdd(std::string_view name, VariableKind kind) {
    for (Entry& e : _entries) {
        if (e.Name != name) continue;
        if (e.Kind == kind) return &e;
        Log::Error("state machine variable \"{}\" is a {}, not a {}", name, ToString(e.Kind), ToString(kind));
        return nullptr;
    }
    return &_entries.emplace_back(Entry{std::string(name), kind});
}

bool Variables::Has(std::string_view name, VariableKind kind) const {
    const Entry* e = Find(name);
    return e && e->Kind == kind;
}

float Variables::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = Find(name);
    return e && e->Kind == VariableKind::Float ? e->Float : fallback;
}

bool Variables::SetFloat(std::string_view name, float value) {
    Entry* e = FindOrAdd(name, VariableKind::Float);
    if (e) e->Float = value;
    return e != nullptr;
}

Ref<GameObject> Variables::GetObject(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->Kind == VariableKind::Object ? e->Object : Ref<GameObject>();
}

bool Variables::SetObject(std::string_view name, Ref<GameObject> value) {
    Entry* e = FindOrAdd(name, VariableKind::Object);
    if (e) e->Object = std::move(value);
    return e != nullptr;
}

Vector3 Variables::GetVector(std::string_view name, Vector3 fallback) const {
    const Entry* e = Find(name);
    return e && e->Kind == VariableKind::Vector ? e->Vector : fallback;
}

bool Variables::SetVector(std::string_view name, Vector3 value) {
    Entry* e = FindOrAdd(name, VariableKind::Vector);
    if (e) e->Vector = value;
    return e != nullptr;
}

}  // namespace Engine::Fsm
