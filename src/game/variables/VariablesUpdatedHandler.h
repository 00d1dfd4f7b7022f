#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Korvel::Variables {

// Raised after new remote values have been activated; every remote-settings variable
// listens to it and syncs. Main thread only.
class VariablesUpdatedHandler {
public:
    using HandlerId = uint64_t;

    // Adds a handler to the Updated event; the id removes it again.
    static HandlerId AddUpdated(std::function<void()> handler);
    static void RemoveUpdated(HandlerId id);
    // Calls every handler of Updated, in the order they were added. Handlers added while
    // it runs wait for the next call; handlers removed while it runs are skipped.
    static void VariablesUpdated();

    static size_t HandlerCount();
    // Drops every handler (tests).
    static void ResetForTests();

private:
    struct Entry {
        HandlerId Id = 0;
        std::function<void()> Fn;
        bool Alive = true;
    };
    struct State {
        std::vector<std::unique_ptr<Entry>> Entries;
        HandlerId NextId = 1;
        int Depth = 0;
        bool Dirty = false;
    };
    static State& GetState();
    static void Compact(State& s);
};

}  // namespace Korvel::Variables
