// Transmission: the function and achievement commands.
#include "core/platform/API.h"
#include "data/mine/Mine.h"
#include "net/transmission/Transmission.h"

namespace game {
namespace {

using F = endCommCallFlag;

// Booleans travel as the texts "1" and "0", since the field list can only hold strings.
std::string Flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

void Transmission::Func_COMMAND_CTOS_FUNC_ATTENDANCE_CLAIM(bool blExtraBonus) {
    // Claiming, coupon, nickname and achievement reward use CANCEL_POSTCALL, while the other
    // commands of this group use CANCEL_PRECALL. Keep that split in mind when copying one of them
    // as a pattern.
    Send(endCTOSCommand::FUNC_ATTENDANCE_CLAIM, F::CANCEL_POSTCALL | F::ALERT_ERROR,
         WithPrefix({"ExtraBonus", Flag(blExtraBonus)}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_COUPON(std::string_view stCoupon) {
    Send(endCTOSCommand::FUNC_COUPON, F::CANCEL_POSTCALL | F::ALERT_ERROR,
         WithPrefix({"Coupon", std::string(stCoupon)}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_NICK(std::string_view stNick) {
    Send(endCTOSCommand::FUNC_NICK, F::CANCEL_POSTCALL | F::ALERT_ERROR,
         WithPrefix({"Nick", std::string(stNick)}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_POST_LIST() {
    const Mine* mine = Mine::Instance();
    // With no player data the update time is -1, so the field is still sent with a number in it
    // instead of being left empty.
    const std::int64_t lastTime = mine ? mine->GetLastPostTime() : -1;
    Send(endCTOSCommand::FUNC_POST_LIST, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"UpdateTime", API::Int64ToStr(lastTime, false)}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_POST_TAKE(std::int64_t lnPostIndex) {
    Send(endCTOSCommand::FUNC_POST_TAKE, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"PostIndex", API::Int64ToStr(lnPostIndex, false)}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL() {
    // An empty list is still a full command: the prefix alone supplies GroupID, LoginID and
    // LoginKey.
    Send(endCTOSCommand::FUNC_POST_TAKE_ALL, F::CANCEL_PRECALL | F::ALERT_ERROR, WithPrefix({}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_REVIEW(bool blAnswer) {
    Send(endCTOSCommand::FUNC_REVIEW, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"Answer", Flag(blAnswer)}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_WORLD_RANK() {
    Send(endCTOSCommand::FUNC_WORLD_RANK, F::CANCEL_PRECALL, WithPrefix({}));
}

void Transmission::Func_COMMAND_CTOS_FUNC_DEVICE_CLOUD_ID(std::string_view stDeviceID) {
    Send(endCTOSCommand::FUNC_DEVICE_CLOUD_ID, F::CANCEL_PRECALL,
         WithPrefix({"DeviceID", std::string(stDeviceID)}));
}

void Transmission::Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(const engine::OrderedJson* jsData) {
    // Null means there is nothing to report: the method returns without sending and without
    // telling the caller. The check must come first because the JSON is dereferenced for the dump
    // below.
    if (jsData == nullptr) return;
    Send(endCTOSCommand::ACHIEVEMENT_UPDATE, F::CANCEL_PRECALL,
         WithPrefix({"Data", engine::Json::Dump(*jsData)}));
}

void Transmission::Func_COMMAND_CTOS_ACHIEVEMENT_REWARD(endAchievementType enType,
                                                        std::string_view stTarget) {
    const Mine* mine = Mine::Instance();
    // The cache is missing in two cases, when there is no player data and when the player holds no
    // cached achievements; both end up as an empty optional.
    const std::optional<engine::OrderedJson> cache = mine ? mine->GetAchievementCache() : std::nullopt;
    // Data stays in the list with an empty value when there is no cache, which keeps the name and
    // value pairs aligned. Type is sent by its enum member name.
    Send(endCTOSCommand::ACHIEVEMENT_REWARD, F::CANCEL_POSTCALL | F::ALERT_ERROR,
         WithPrefix({"Type", std::string(MemberName(enType)), "Target", std::string(stTarget), "Data",
                     cache ? engine::Json::Dump(*cache) : std::string()}));
}

}  // namespace game
