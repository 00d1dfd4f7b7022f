/*
 * Refreshes the upgrades notification flag on a repeating timer that runs from Start until the
 * component ends.
 */
#include "game/services/companyattributes/CompanyUpgradesFlagChecker.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "game/services/companyattributes/CompanyAttributesList.h"

namespace Services::CompanyAttributes {

// The list must be set before Start runs: without one no timer is made, and SetAttributes alone
// does not start it later.
void CompanyUpgradesFlagChecker::Start() {
    if (!_attributes) {
        Engine::Log::Error("Company upgrades - the flag checker has no attributes list");
        return;
    }
    // Ends with this component, and so with its scene object.
    Disposables().Add(Engine::Rx::Interval(GetRuntime().GetScheduler(), CheckPeriodSeconds).Subscribe([this](const long&) {
        _attributes->UpdateNotificationIcon();
    }));
}

}  // namespace Services::CompanyAttributes
