#include "game/content/UpgradeRef.h"

#include <vector>

namespace Content {
namespace {

// On first use, so refs in any translation unit may register during static initialisation.
std::vector<UpgradeNeed>& Needs() {
    static std::vector<UpgradeNeed> needs;
    return needs;
}

}  // namespace

std::span<const UpgradeNeed> UpgradeNeeds() { return Needs(); }

std::size_t Detail::DeclareUpgradeNeed(const UpgradeNeed& need) {
    Needs().push_back(need);
    return Needs().size() - 1;
}

}  // namespace Content
