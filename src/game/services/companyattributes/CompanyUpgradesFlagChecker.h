#pragma once
#include "engine/scene/Component.h"

namespace Services::CompanyAttributes {

class CompanyAttributesList;

// Keeps the upgrades notification flag at most half a second stale while its scene is open.
class CompanyUpgradesFlagChecker : public Engine::Component {
public:
    static constexpr double CheckPeriodSeconds = 0.5;

    CompanyUpgradesFlagChecker() = default;
    explicit CompanyUpgradesFlagChecker(CompanyAttributesList* attributes) : _attributes(attributes) {}

    void SetAttributes(CompanyAttributesList* attributes) { _attributes = attributes; }

protected:
    void Start() override;

private:
    CompanyAttributesList* _attributes = nullptr;
};

}  // namespace Services::CompanyAttributes
