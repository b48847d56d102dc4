#pragma once
// Push is the notification manager. Here it only keeps the three notification options and a
// number per event in the preference store; every call that would reach a notification service
// is present and does nothing. A manager singleton that lives for the run; the app root
// initialises it at start-up.
// Use: Push::Instance()->Initialize(); if (Push::Instance()->UseAlarmLocalPush()) ...

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/app/Singleton.h"

namespace game {

class Push : public Singleton<Push> {
  public:
    struct srdStatus {
        bool UseAlarmServerPush = false;
        bool UseAlarmLocalPush = false;
        bool UseAlarmKakao = false;
    };

    // The player's login platform (`Mine.Platform`); until the player state fills it, guest.
    using PlatformQuery = std::function<int()>;
    static constexpr int PLATFORM_TYPE_GUEST = 0;
    static constexpr int PLATFORM_TYPE_KAKAO = 1;
    static void SetPlatformQuery(PlatformQuery query);

    void Initialize();

    [[nodiscard]] bool UseAlarmServerPush() const { return Status.UseAlarmServerPush; }
    void UseAlarmServerPush(bool blValue);
    // On the Kakao platform local push follows the server push option.
    [[nodiscard]] bool UseAlarmLocalPush() const;
    void UseAlarmLocalPush(bool blValue);
    [[nodiscard]] bool UseAlarmKakao() const { return Status.UseAlarmKakao; }
    void UseAlarmKakao(bool blValue);

    [[nodiscard]] int GetPushIndexofEvent(std::string_view stEventKey) const;
    void SetPushIndexofEvent(std::string_view stEventKey, int itPushIndex);

    void RegisterNotificationDevice() {}
    void UnregisterNotificationDevice() {}
    int ReserveLocalPush(std::string_view /*stEventKey*/, std::string_view /*stMessage*/, int /*itTime*/) {
        return 0;
    }
    void CancelLocalPush(std::string_view /*stEventKey*/) {}
    void OnGCM_NotificationReceived(const std::map<std::string, std::string>& /*message*/) {}
    void OnGCM_RegistrationSucceededEvent(std::string_view /*registrationId*/) {}
    void OnGCM_RegistrationFailureEvent(std::string_view stError);

    static void ResetForTests();

  private:
    [[nodiscard]] static int LoginPlatform();

    srdStatus Status;
};

}  // namespace game
