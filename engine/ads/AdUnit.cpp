/*
 * Keeps an ad registered with AdService for its whole life and marks its loads for the service to
 * finish.
 */
#include "engine/ads/AdUnit.h"

#include "engine/ads/AdService.h"

namespace engine {

AdUnit::AdUnit(std::string unitId) : unitId_(std::move(unitId)) {
    AdService::Instance().Register(*this);
}

AdUnit::~AdUnit() {
    AdService::Unregister(*this);
}

void AdUnit::RequestLoad() {
    // A repeated request keeps the first due time.
    if (loadState_ == AdLoadState::Loading) return;
    loadState_ = AdLoadState::Loading;
    loadDue_ = AdService::Instance().LoadDueTime();
}

std::string AdUnit::ResponseInfo() const {
    return "simulated ad service, unit " + unitId_;
}

}  // namespace engine
