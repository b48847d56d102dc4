// Transmission: the shared field prefix and hand-over, and the server commands.
#include <ctime>

#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/define/DEFINE.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "engine/device/Device.h"
#include "net/transmission/Transmission.h"

namespace game {
namespace {

using F = endCommCallFlag;

std::string_view LoginSystemName(DEFINE::endLoginSystem enSystem) {
    switch (enSystem) {
        case DEFINE::endLoginSystem::KAKAO_ONLY:
            return "KAKAO_ONLY";
        case DEFINE::endLoginSystem::GUEST_ONLY:
            return "GUEST_ONLY";
        case DEFINE::endLoginSystem::FACEBOOK_ONLY:
            return "FACEBOOK_ONLY";
        case DEFINE::endLoginSystem::MAX_COUNT:
            return "MAX_COUNT";
    }
    // The switch covers each named member; this line answers for a value outside them and falls
    // back to the guest login.
    return "GUEST_ONLY";
}

std::string Group() {
    return Main::GetSetting("LOGIN_GROUP", true);
}

// The keys of the app friends, in the list's own (key) order, each followed by "|".
std::string AppFriendText(const Friend* friends) {
    std::string text;
    // A missing friend list gives an empty text, the same as a list without app friends. Otherwise
    // each key ends in a bar, the last one too: keys a and b give "a|b|".
    if (friends == nullptr) return text;
    for (const auto& [key, entry] : friends->GetMapFriend())
        if (entry.Type == Friend::endFriendType::APP_FRIEND) text += key + "|";
    return text;
}

}  // namespace

void Transmission::Awake() {
    // The owner is kept across scene loads because commands are sent both from the room and from
    // other scenes.
    Owner()->DontDestroyOnLoad();
}

// Builds the list for a logged-in command: three pairs for group, login ID and login key, followed
// by the caller's fields in their own order. The login values are read anew at each call, so a
// changed login shows in the next command. The caller's strings are moved, not copied.
std::vector<std::string> Transmission::WithPrefix(std::vector<std::string> astFields) {
    std::vector<std::string> args = {"GroupID",         Group(),    "LoginID",
                                     Mine::GetID(true), "LoginKey", Main::GetSetting("LOGIN_KEY", true)};
    args.insert(args.end(), std::make_move_iterator(astFields.begin()),
                std::make_move_iterator(astFields.end()));
    return args;
}

CommCmdInstance* Transmission::Send(endCTOSCommand enCommand, endCommCallFlag enFlag,
                                    std::vector<std::string> astArgs, WWWCallBack cbFailure,
                                    CommTransferCallBacks vaTransfer, std::any obParam) {
    Comm* comm = Comm::Instance();
    // Without a Comm object the command is dropped and null is returned. The failure callback is
    // not run in that case, so a caller that must know has to look at the result.
    if (comm == nullptr) return nullptr;
    return comm->CallCommand(enCommand, enFlag, {}, std::move(cbFailure), std::move(vaTransfer),
                             std::move(obParam), std::move(astArgs));
}

// Gives the device's offset from UTC at the given moment, so daylight saving time is included. The
// sign is taken apart first and the division works on a positive number: -12600 seconds become 210
// minutes, then 3 and 30, and the text is "-03:30". If the time cannot be converted the answer is
// "+00:00".
std::string Transmission::FormatTimeZone(std::int64_t lnUnixSeconds) {
    const std::time_t when = static_cast<std::time_t>(lnUnixSeconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return "+00:00";
    const long offset = local.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

CommCmdInstance* Transmission::Func_COMMAND_CTOS_SERVER_PING() {
    // Only the group is sent, so a ping does not need a login.
    return Send(endCTOSCommand::SERVER_PING, F::CANCEL_PRECALL, {"GroupID", Group()});
}

CommCmdInstance* Transmission::Func_COMMAND_CTOS_SERVER_TERMS(WWWCallBack cbFailure) {
    // The log notes whether a failure callback was given. It must stay above the send, which moves
    // the callback away.
    Debug::Log(std::string("[안내] Func_COMMAND_CTOS_SERVER_TERMS : ") +
               (cbFailure ? "CallBack_Failure" : ""));
    // The terms request carries just the login system, without group or login fields, and is sent
    // with NO_ENCRYPT.
    return Send(endCTOSCommand::SERVER_TERMS, F::CANCEL_PRECALL | F::NO_ENCRYPT,
                {"LoginSystem", std::string(LoginSystemName(DEFINE::LOGIN_SYSTEM))}, std::move(cbFailure));
}

// Starts a login. The login ID is read once and used for the LoginID field, the ReqKey computed
// from it and the portrait lookup, so all three speak of the same account. The logged-in flag is
// cleared before the request goes out, so an earlier login does not count while this one is
// pending.
CommCmdInstance* Transmission::Func_COMMAND_CTOS_SERVER_LOGIN(WWWCallBack cbFailure) {
    const std::string loginID = Mine::GetID(true);
    Debug::Log(TextFormat::Format("[안내] 로그인 정보 요청 송신 (ID : {0})", {loginID}));
    Main::UnsetFlag(Main::LOGINED);
    // The friend list may not exist yet; Portrait and Friend are then sent empty instead of being
    // left out.
    const Friend* friends = Friend::Existing();
    const std::string friendText = AppFriendText(friends);
    const std::int64_t now = API::GetStaticTime();
    engine::Device& device = engine::Device::Instance();

    // WithPrefix is not used because it would add LoginKey. This command identifies itself with
    // ReqKey instead, and also reports the cached data versions and the device.
    std::vector<std::string> args = {
        "GroupID",
        Group(),
        "LoginID",
        loginID,
        "ClientVersion",
        engine::Device::AppVersion(),
        "AchievementVersion",
        API::IntToStr(Main::GetCacheVersion("Achievement"), false),
        "ProductVersion",
        API::IntToStr(Main::GetCacheVersion("Product"), false),
        "WorldVersion",
        API::IntToStr(Main::GetCacheVersion("World"), false),
        "StageVersion",
        API::IntToStr(Main::GetCacheVersion("Stage"), false),
        "ReqKey",
        API::GetIDAuthCode(loginID),
        "Nick",
        Mine::GetNick(true),
        "ServiceID",
        Mine::GetPhoneNumber(true),
        "DeviceName",
        device.Name(),
        "DeviceModel",
        device.Model(),
        "DeviceID",
        Mine::GetDeviceCloudID(),
        "AdID",
        AdMob::GetDeviceAdID(),
        "Portrait",
        friends ? friends->GetImageURL(loginID) : std::string(),
        "OS",
        Main::GetOSType(),
        "Store",
        API::IntToStr(static_cast<int>(Main::GetStoreType()), false),
        "DateType",
        DepotLocalization::GetLanguageString("Type_Date").value_or(""),
        "SkipInfoUpdate",
        "0",
        "Friend",
        friendText,
        "ClientTimeZone",
        FormatTimeZone(now / 1000),
    };
    // The clock value above was divided by 1000 because FormatTimeZone takes seconds:
    // 1700000000000 becomes 1700000000.
    return Send(endCTOSCommand::SERVER_LOGIN, F::CANCEL_POSTCALL | F::SHORT_LOG, std::move(args),
                std::move(cbFailure));
}

void Transmission::Func_COMMAND_CTOS_SERVER_SECESSION() {
    Send(endCTOSCommand::SERVER_SECESSION, F::CANCEL_POSTCALL | F::ALERT_ERROR, WithPrefix({}));
}

CommCmdInstance* Transmission::Func_COMMAND_CTOS_SERVER_NOTICE(WWWCallBack cbFailure) {
    return Send(endCTOSCommand::SERVER_NOTICE, F::CANCEL_PRECALL, {"GroupID", Group()}, std::move(cbFailure));
}

CommCmdInstance* Transmission::Func_COMMAND_CTOS_SERVER_LOG(std::string_view stLogs) {
    // The login ID is sent without LoginKey, and NO_LOG is the only flag set.
    return Send(endCTOSCommand::SERVER_LOG, F::NO_LOG,
                {"GroupID", Group(), "LoginID", Mine::GetID(true), "Version", engine::Device::AppVersion(),
                 "Logs", std::string(stLogs)});
}

}  // namespace game
