#pragma once
#include "game/utils/UnlockType.h"

#include <string>
#include <utility>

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

    // The legal addresses are settings (content/interface.json); these are what a run
    // without that file would open.
    static const std::string& TermsUrl() { return _termsUrl; }
    static const std::string& PrivacyUrl() { return _privacyUrl; }
    static void SetLegalAddresses(std::string termsUrl, std::string privacyUrl) {
        _termsUrl = std::move(termsUrl);
        _privacyUrl = std::move(privacyUrl);
    }

    // A value outside the enumeration is logged and reads 0 (open).
    static int GetUnlockLevel(UnlockType type);
    static bool IsUnlocked(UnlockType type, int companyLevel) { return companyLevel >= GetUnlockLevel(type); }

private:
    static inline std::string _termsUrl = "https://timbercrew.example.org/terms";
    static inline std::string _privacyUrl = "https://timbercrew.example.org/privacy";
};

}  // namespace Utils
