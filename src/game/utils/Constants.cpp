/*
 * Keeps the legal addresses as a service of each runtime, so two runtimes can hold different ones,
 * and maps unlock types to company levels.
 */
#include "game/utils/Constants.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"

#include <utility>

namespace Utils {

namespace {
struct LegalAddresses {
    std::string Terms = Constants::DefaultTermsUrl;
    std::string Privacy = Constants::DefaultPrivacyUrl;
};
}  // namespace

// The reference points into the stored service, so a later SetLegalAddresses changes what it
// reads; copy the string to keep the old one.
const std::string& Constants::TermsUrl(Engine::Runtime& runtime) { return runtime.Service<LegalAddresses>().Terms; }
const std::string& Constants::PrivacyUrl(Engine::Runtime& runtime) { return runtime.Service<LegalAddresses>().Privacy; }

void Constants::SetLegalAddresses(Engine::Runtime& runtime, std::string termsUrl, std::string privacyUrl) {
    LegalAddresses& a = runtime.Service<LegalAddresses>();
    a.Terms = std::move(termsUrl);
    a.Privacy = std::move(privacyUrl);
}

int Constants::GetUnlockLevel(UnlockType type) {
    switch (type) {
        case UnlockType::HireLumberjacks: return CompanyLevelToEnableHiring;
        case UnlockType::InfoTab: return CompanyLevelToEnableInfoTab;
        case UnlockType::Vault: return CompanyLevelToEnableVault;
        case UnlockType::JobAssign: return CompanyLevelToEnableJobAssign;
    }
    // Reached only by a value with no case above, such as 7 read from content.
    Engine::Log::Error("Unknown unlock type \"{0}\"", int(type));
    return 0;
}

}  // namespace Utils
