/*
 * Splits a rewarded ad into the step before the wait (Show) and the step after it (Answer), so a
 * missing AdMob leaves by the same way as an ad that failed. The screen's callbacks travel inside
 * the lambda given to ShowAdWithCallback, and each result ends at the Close that matches Show's
 * overlay.
 */
#include "menus/helpers/RewardedAdFlow.h"

#include <utility>

#include "core/ads/AdMob.h"
#include "core/platform/Debug.h"
#include "menus/base/Menu.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/loading/MenuLoading.h"

namespace game {

void RewardedAdFlow::Show(endAds enSlot, Claim claim, Failed failed) {
    MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_ADS, Menu::HighestMenu(), 0);
    AdMob* ads = AdMob::Instance();
    if (!ads) {
        Answer(endAdsReturn::ERROR, std::nullopt, claim, failed);
        return;
    }
    ads->ShowAdWithCallback(enSlot, [claim = std::move(claim), failed = std::move(failed)](
                                        endAdsReturn result, std::optional<engine::AdReward> reward) {
        Answer(result, reward, claim, failed);
    });
}

void RewardedAdFlow::Answer(endAdsReturn enResult, const std::optional<engine::AdReward>& vaReward,
                            const Claim& claim, const Failed& failed) {
    // Empty both without a reward and with a reward that has no name, so one test below covers the
    // two.
    const std::string type = vaReward ? vaReward->type : std::string();
    switch (enResult) {
        case endAdsReturn::SUCCESS:
            Debug::Log("[안내] Admob 보상 광고 완료 " + type);
            if (type.empty()) {
                Debug::LogError("[에러] 광고 보상에 상품이 없어 청구하지 못함");
            } else if (claim) {
                claim(type);
            }
            break;
        case endAdsReturn::ERROR:
            Debug::Log("[안내] Admob 보상 광고 실패 " + type);
            (void)MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::DIALOG_ADS_CANNOT_SHOW, false,
                                    nullptr);
            if (failed) failed();
            break;
        case endAdsReturn::CANCELED:
            break;
    }
    MenuLoading::Close();
}

}  // namespace game
