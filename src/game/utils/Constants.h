#pragma once
#include "game/utils/UnlockType.h"

#include <string>

namespace Engine {
class Runtime;
}

namespace Utils {

// The company level that opens each feature, and the game's two legal addresses.
class Constants {
public:
    static constexpr int CompanyLevelToEnableLumberjacksTab = 2;
    static constexpr int CompanyLevelToEnableHiring = 3;
    static constexpr int CompanyLevelToEnableBoosters = 3;
    static constexpr int CompanyLevelToEnableCompanyTab = 4;
    static constexpr int CompanyLevelToEnableInfoTab = 4;
    static constexpr int CompanyLevelToEnableShopTab = 5;
    static constexpr int CompanyLevelToEnableVault = 5;
    static constexpr int CompanyLevelToEnableJobAssign = 6;

    // The legal addresses are settings of each runtime (content/interface.json); a run
    // without that file opens the defaults.
    static constexpr const char* DefaultTermsUrl = "https://timbercrew.example.org/terms";
    static constexpr const char* DefaultPrivacyUrl = "https://timbercrew.example.org/privacy";
    static const std::string& TermsUrl(Engine::Runtime& runtime);
    static const std::string& PrivacyUrl(Engine::Runtime& runtime);
    static void SetLegalAddresses(Engine::Runtime& runtime, std::string termsUrl, std::string privacyUrl);

    // A value outside the enumeration is logged and reads 0 (open).
    static int GetUnlockLevel(UnlockType type);
    static bool IsUnlocked(UnlockType type, int companyLevel) { return companyLevel >= GetUnlockLevel(type); }
};

}  // namespace Utils
