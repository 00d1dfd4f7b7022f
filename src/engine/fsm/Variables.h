#pragma once
#include "engine/core/Math.h"
#include "engine/fsm/VariableDeclaration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <string_view>
#include <vector>

namespace Engine::Fsm {

// A state machine's named values. A name has one kind; reading a missing name (or one of
// another kind) gives the empty value, setting a new name adds it, setting a name of
// another kind is refused. Reads and writes of existing names allocate nothing.
class Variables {
public:
    void Declare(const VariableDeclaration& declaration);  // adds, or resets to the default
    void Clear() { _entries.clear(); }

    bool Has(std::string_view name, VariableKind kind) const;

    float GetFloat(std::string_view name, float fallback = 0) const;
    bool SetFloat(std::string_view name, float value);

    Ref<GameObject> GetObject(std::string_view name) const;
    bool SetObject(std::string_view name, Ref<GameObject> value);

    Vector3 GetVector(std::string_view name, Vector3 fallback = Vector3(0)) const;
    bool SetVector(std::string_view name, Vector3 value);

private:
    struct Entry {
        std::string Name;
        VariableKind Kind;
        float Float = 0;
        Ref<GameObject> Object;
        Vector3 Vector{0, 0, 0};
    };
    const Entry* Find(std::string_view name) const;
    Entry* FindOrAdd(std::string_view name, VariableKind kind);

    std::vector<Entry> _entries;
};

}  // namespace Engine::Fsm
