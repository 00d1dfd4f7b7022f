/*
 * Keeps regions in a vector sorted by lower-case id, so a lookup is a binary search. Add folds the
 * id before storing it, while Find compares without regard to case and so needs no folded copy.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>

namespace Engine::UI {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Negative, zero or positive as `a` sorts before, with or after `b`, ignoring case.
int Compare(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // When one id is the start of the other, the shorter sorts first: "icon" before "icon2".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool SpriteAtlas::Add(std::string id, const Region& region) {
    std::transform(id.begin(), id.end(), id.begin(), Lower);
    auto at = std::lower_bound(_regions.begin(), _regions.end(), id,
                               [](const Entry& e, const std::string& key) { return e.Id < key; });
    if (at != _regions.end() && at->Id == id) return false;
    // Inserting can move the entries, so a pointer from Find must not be kept across an Add.
    _regions.insert(at, Entry{std::move(id), region});
    return true;
}

const SpriteAtlas::Region* SpriteAtlas::Find(std::string_view id) const {
    auto at = std::lower_bound(_regions.begin(), _regions.end(), id,
                               [](const Entry& e, std::string_view key) { return Compare(e.Id, key) < 0; });
    return at != _regions.end() && Compare(at->Id, id) == 0 ? &at->Where : nullptr;
}

}  // namespace Engine::UI
