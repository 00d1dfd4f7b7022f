/*
 * Keeps one shared list of callbacks and runs them in the order they were added. Removal marks an
 * entry dead, and Compact erases the dead ones once no run is in progress. Depth counts nested
 * runs, so neither the indices of a run nor the callback being executed are pulled away.
 */
#include "game/variables/VariablesUpdatedHandler.h"

namespace Korvel::Variables {

VariablesUpdatedHandler::State& VariablesUpdatedHandler::GetState() {
    static State state;
    return state;
}

VariablesUpdatedHandler::HandlerId VariablesUpdatedHandler::AddUpdated(std::function<void()> handler) {
    State& s = GetState();
    auto entry = std::make_unique<Entry>();
    entry->Id = s.NextId++;
    entry->Fn = std::move(handler);
    HandlerId id = entry->Id;
    s.Entries.push_back(std::move(entry));
    return id;
}

// An unknown or already removed id changes nothing.
void VariablesUpdatedHandler::RemoveUpdated(HandlerId id) {
    State& s = GetState();
    for (auto& e : s.Entries)
        if (e->Id == id && e->Alive) {
            e->Alive = false;
            s.Dirty = true;
        }
    if (s.Depth == 0 && s.Dirty) Compact(s);
}

void VariablesUpdatedHandler::VariablesUpdated() {
    State& s = GetState();
    ++s.Depth;
    // Entries are heap cells, so a handler that adds another does not move the one running.
    const size_t n = s.Entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = s.Entries[i].get();
        if (e->Alive && e->Fn) e->Fn();
    }
    if (--s.Depth == 0 && s.Dirty) Compact(s);
}

size_t VariablesUpdatedHandler::HandlerCount() {
    size_t n = 0;
    for (auto& e : GetState().Entries) n += e->Alive ? 1 : 0;
    return n;
}

void VariablesUpdatedHandler::ResetForTests() {
    State& s = GetState();
    // Inside a run the entries may only be marked; the outermost VariablesUpdated then compacts
    // them.
    if (s.Depth > 0) {
        for (auto& e : s.Entries) e->Alive = false;
        s.Dirty = true;
        return;
    }
    s.Entries.clear();
    s.Dirty = false;
}

void VariablesUpdatedHandler::Compact(State& s) {
    s.Dirty = false;
    // Live entries slide down in their old order, which keeps the calling order.
    size_t w = 0;
    for (size_t r = 0; r < s.Entries.size(); ++r)
        if (s.Entries[r]->Alive) s.Entries[w++] = std::move(s.Entries[r]);
    s.Entries.resize(w);
}

}  // namespace Korvel::Variables
