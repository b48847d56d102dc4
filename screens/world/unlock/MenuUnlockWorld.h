#pragma once
// MenuUnlockWorld is the popup a locked world's gate opens once the server has answered the
// world-ready request: it shows what stands between the player and the world (more stars than
// the world asks for, or the 24-hour wait with its countdown) and the ways out the world's
// condition allows: open now when the condition is met, watch a rewarded advertisement, or pay
// coins. A world opens only on the server's word (its world-open reply hides the popup and
// plays the unlock on the map); the popup never marks a world open itself. Made once from
// "Menu_Unlock_World" and reused; each Show lays it out again from the reply.
// Use: MenuUnlockWorld::Show(Menu::HighestMenu(), reply);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ads/AdsTypes.h"
#include "data/json/JsonNode.h"
#include "data/stage/StageEnums.h"
#include "engine/ads/RewardedAd.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "menus/helpers/RewardedAdFlow.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuUnlockWorld : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuUnlockWorld";
    static constexpr std::int64_t WAIT_MS = 86'400'000;
    static constexpr const char* COOPERATOR_READY = "-1";

    enum class endButtonType : std::int32_t { OPEN = 0, SEE_ADS = 1, OPEN_WITH_PURCHASE = 2, CLOSE = 3 };

    MenuUnlockWorld();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Lays the one popup out from the reply and opens it over the opener; nothing while an
    // open request is on its way. Returns the popup, or none without one.
    static MenuUnlockWorld* Show(Menu* cmOpener, const JsonNode& jsData);

    [[nodiscard]] bool IsSendOpenWorld() const { return Data_isSendOpenWorld; }

    void setUnlockInfo(const JsonNode& jsData);
    void CoordinateMessage();
    // The rewarded advertisement's outcome: a watched one asks the server again with the
    // advertisement's claim; the loading overlay closes in every case.
    void OnRewardedAd(endAdsReturn enResult, const std::optional<engine::AdReward>& reward);
    // The countdown label's text for a number of seconds ("hh:mm:ss").
    [[nodiscard]] static std::string TimeText(int itSeconds);

    // --- Menu ---
    void Awake() override;
    void OnEnable() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    engine::Handle<engine::GameObject> BodyTime;
    engine::Handle<engine::GameObject> BodyStar;
    engine::Handle<engine::GameObject> DescOpen;
    engine::Handle<engine::GameObject> FaceOpen;
    engine::Handle<engine::GameObject> MessageOpen;
    engine::Handle<engine::GameObject> OpenButton;
    engine::Handle<engine::GameObject> DescNot;
    engine::Handle<engine::GameObject> FaceNot;
    engine::Handle<engine::GameObject> MessageNot;
    engine::Handle<engine::GameObject> MessageTime;
    engine::Handle<engine::GameObject> AdsButton;
    engine::Handle<engine::GameObject> OpenCoinButton;
    bool Data_isSendOpenWorld = false;
    endWorldOpenCondition OpenCondition = endWorldOpenCondition::WORLD_OPEN_TYPE_TIME_ADS;
    bool IsReadyToOpen = false;
    int HurdleStartCount = 0;
    float TimeUpdateRatency = 1.0f;
    int RemainSeconds = 0;
    int TargetWorldIndex = 0;

  private:
    [[nodiscard]] bool IsTimeCondition() const;
    // The countdown runs for a time world that is not ready, while the popup shows.
    void StartCountdownIfNeeded();
    engine::Routine CountDown();
    void SendWorldReady(bool blForceOpenByAds) const;
    // The advertisement's claim: the world asked for again, while this popup lives.
    [[nodiscard]] RewardedAdFlow::Claim WorldReadyClaim();
    void AskPurchase();
    bool laidOut_ = false;
};

}  // namespace game
