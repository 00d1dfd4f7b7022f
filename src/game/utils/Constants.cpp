/*
 * Maps each unlock type to its company level, which IsUnlocked compares with the current one:
 * HireLumberjacks gives 3, so hiring opens at level 3 and stays open above it.
 */
#include "game/utils/Constants.h"

#include "engine/core/Log.h"

namespace Utils {

int Constants::GetUnlockLevel(UnlockType type) {
    switch (type) {
        case UnlockType::HireLumberjacks: return CompanyLevelToEnableHiring;
        case UnlockType::InfoTab: return CompanyLevelToEnableInfoTab;
        case UnlockType::Vault: return CompanyLevelToEnableVault;
        case UnlockType::JobAssign: return CompanyLevelToEnableJobAssign;
    }
    Engine::Log::Error("Unknown unlock type \"{0}\"", int(type));
    return 0;
}

}  // namespace Utils
