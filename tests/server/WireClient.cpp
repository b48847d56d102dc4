/*
 * Plays the game client's side of the protocol for the tests. A command method lists its form
 * fields, Send adds the login prefix and a Hash, SendRaw turns the command into a path, and Post
 * hands both to the transport and decodes the answer. Post also picks up the state later calls
 * rely on: the login key, the last stage and room, and the path and body that Resend repeats. So a
 * login has to succeed before a command can carry a valid key, and a result reports the stage of
 * an earlier room request. Http and Direct differ in the transport alone.
 */
#include "tests/server/WireClient.h"

#include <httplib.h>

#include <memory>

#include "proto/IDAuthCode.h"
#include "proto/TwistBase64.h"
#include "server/Dispatcher.h"
#include "server/wire/FormEncoder.h"

namespace server::test {

// Json keeps insertion order, so the keys come out as the server wrote them. A reply that is no
// object, such as the null left by a failed request, gives "", so a comparison fails readably
// instead of throwing.
std::string WireReply::Keys() const {
    std::string keys;
    if (!json.is_object()) return keys;
    for (const auto& [key, value] : json.items()) keys += (keys.empty() ? "" : " ") + key;
    return keys;
}

// A Message of "ACTION_STOC_MISC_MESSAGE_SYSTEM" with ParamStr1 "DIALOG_LOGIN_NOID" becomes
// "SYSTEM DIALOG_LOGIN_NOID". Fields that are absent read as empty text.
std::string WireReply::Misc() const {
    if (!Has("MISC_MESSAGE")) return "";
    const Json& m = At("MISC_MESSAGE");
    std::string kind = m.value("Message", "");
    const std::string prefix = "ACTION_STOC_MISC_MESSAGE_";
    // A kind without the prefix is kept whole.
    if (kind.starts_with(prefix)) kind = kind.substr(prefix.size());
    // ERROR and PURCHASE_ERROR keep "ParamStr1" empty (a player would see it); their reason
    // travels in "ParamStr2".
    const bool reasonInSecond = kind == "ERROR" || kind == "PURCHASE_ERROR";
    // The blank is added even when the parameter is empty, so such a message reads as its kind
    // with a trailing blank.
    return kind + " " + m.value(reasonInSecond ? "ParamStr2" : "ParamStr1", "");
}

// The generator is seeded afresh for each client built here. Copying a client copies the
// generator's state and the key as well, so the copy goes on to draw the same Hash values as its
// source.
WireClient::WireClient(Transport transport, std::string id, std::string version, std::string groupId)
    : loginId(std::move(id)),
      group(std::move(groupId)),
      serverVersion(std::move(version)),
      transport_(std::move(transport)),
      random_(std::random_device{}()) {}

WireClient WireClient::Http(int port, std::string loginId) {
    // Held by shared_ptr because std::function needs a callable that can be copied, which
    // httplib::Client cannot be; copies of a WireClient therefore share this one.
    auto client = std::make_shared<httplib::Client>("127.0.0.1", port);
    // Thirty seconds without an answer counts as a transport failure.
    client->set_read_timeout(30, 0);
    return WireClient(
        [client](const std::string& path, const std::string& body) -> std::pair<int, std::string> {
            auto answer = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
            // No HTTP answer has status 0, so a test can tell a broken connection from a refusal
            // by the server. Post leaves json null for it.
            if (!answer) return {0, "transport failure"};
            return {answer->status, answer->body};
        },
        std::move(loginId));
}

// The dispatcher is captured by reference, so it has to outlive this client and all copies of it.
// After a server restart a new client is needed.
WireClient WireClient::Direct(Dispatcher& dispatcher, std::string loginId, std::string peer) {
    return WireClient(
        [&dispatcher, peer = std::move(peer)](const std::string& path,
                                              const std::string& body) -> std::pair<int, std::string> {
            const HttpAnswer answer = dispatcher.Handle("POST", path, body, peer);
            return {answer.status, answer.body};
        },
        std::move(loginId));
}

// Uses the server's own FormEncoder, so the tests keep no second set of escaping rules.
std::string WireClient::EncodePart(const std::string& text) {
    return FormEncoder::EncodePart(text);
}

std::string WireClient::EncodeForm(const Fields& fields) {
    return FormEncoder::Encode(fields);
}

// The last argument of parse turns exceptions off: text that is not JSON gives a discarded value,
// which Post turns into null.
Json WireClient::DecodeReply(const std::string& body) {
    const std::string text = proto::TwistBase64::Decode(body, true);
    return Json::parse(text, nullptr, false);
}

std::string WireClient::NewHash() {
    // As the client draws it: a product of two draws below 2^31 - 1.
    std::uniform_int_distribution<std::int64_t> draw(0, 2147483646);
    // The largest product is 2147483646 squared, about 4.6e18, which stays below the 9.2e18 limit
    // of a signed 64-bit integer.
    return std::to_string(draw(random_) * draw(random_));
}

// Every request passes through here, whichever method starts it, so this is the one place where
// replies update the client's state.
WireReply WireClient::Post(const std::string& path, const std::string& body) {
    // Path and body are stored before the transport runs, so Resend can repeat a request that got
    // no answer.
    lastPath = path;
    lastBody = body;
    const auto [status, text] = transport_(path, body);
    WireReply reply;
    reply.status = status;
    reply.body = text;
    // The terms come as plain JSON; the client reads that one command unencoded.
    const bool plain = path.ends_with("/server_terms.kxd");
    // With a status other than 200 json stays null, and the undecoded text can still be read in
    // body.
    if (status == 200) reply.json = plain ? Json::parse(text, nullptr, false) : DecodeReply(text);
    // Discarded becomes null, so a test meets only one form of unreadable reply.
    if (reply.json.is_discarded()) reply.json = nullptr;
    // A reply without the entry leaves the old one in place. That is how a result sent after a
    // loss and a purchase still knows its stage.
    if (reply.Has("GAME_STAGE")) lastStage = reply.At("GAME_STAGE");
    if (reply.Has("ROOM_OPEN")) lastRoom = reply.At("ROOM_OPEN");
    // Only an active login replaces the key. A refused one carries an empty LoginKey, which would
    // otherwise wipe out a key that still works.
    if (reply.Has("SERVER_LOGIN") && reply.At("SERVER_LOGIN").value("Active", false))
        loginKey = reply.At("SERVER_LOGIN").value("LoginKey", "");
    return reply;
}

// Takes the path as given, with neither the version nor a command name worked in, and adds no
// fields to the body.
WireReply WireClient::SendPath(const std::string& path, const std::string& body) {
    return Post(path, body);
}

WireReply WireClient::SendRaw(proto::endCTOSCommand command, const std::string& body) {
    // With the default version the path starts with "/cmd_live_1004/ctos/", followed by the
    // command's path name and ".kxd".
    return Post("/cmd_" + serverVersion + "/ctos/" + proto::CommandPathName(command) + ".kxd", body);
}

// The order is prefix, then the caller's fields, then Hash. With prefix false the caller decides
// which login fields are sent, which is how tests leave out or falsify one.
WireReply WireClient::Send(proto::endCTOSCommand command, Fields fields, bool prefix) {
    Fields all;
    // Before a login the key is empty but is still sent, so the server sees an empty LoginKey and
    // not a missing one.
    if (prefix) all = {{"GroupID", group}, {"LoginID", loginId}, {"LoginKey", loginKey}};
    all.insert(all.end(), fields.begin(), fields.end());
    bool hasHash = false;
    // A Hash given by the caller keeps its value and its place, and no second one is added.
    for (const auto& [name, value] : all) hasHash = hasHash || name == "Hash";
    if (!hasHash) all.emplace_back("Hash", NewHash());
    return SendRaw(command, EncodeForm(all));
}

// Post receives references to the very members it assigns; assigning a string to itself leaves it
// unchanged, so the same bytes go out.
WireReply WireClient::Resend() {
    return Post(lastPath, lastBody);
}

// Sends the group without LoginID or LoginKey, so it works before any login.
WireReply WireClient::Ping() {
    return Send(proto::endCTOSCommand::SERVER_PING, {{"GroupID", group}}, false);
}

// ReqKey is worked out from loginId, so the two fit each other even when a test picks an odd id. A
// test that wants a mismatch replaces the field afterwards.
Fields WireClient::LoginFields(const std::string& clientVersion) const {
    return {{"GroupID", group},
            {"LoginID", loginId},
            {"ClientVersion", clientVersion},
            {"AchievementVersion", "0"},
            {"ProductVersion", "0"},
            {"WorldVersion", "0"},
            {"StageVersion", "0"},
            {"ReqKey", proto::IDAuthCode::Of(loginId)},
            {"Nick", ""},
            {"ServiceID", ""},
            {"DeviceName", "Test Device"},
            {"DeviceModel", "Model"},
            {"DeviceID", ""},
            {"AdID", ""},
            {"Portrait", ""},
            {"OS", "Linux"},
            {"Store", "10000"},
            {"DateType", "yyyy.MM.dd"},
            {"SkipInfoUpdate", "0"},
            {"Friend", ""},
            {"ClientTimeZone", timeZone}};
}

// No prefix: LoginFields already holds GroupID and LoginID, and the prefix would send them twice,
// along with a key from an earlier login.
WireReply WireClient::Login(const std::string& clientVersion) {
    return Send(proto::endCTOSCommand::SERVER_LOGIN, LoginFields(clientVersion), false);
}

WireReply WireClient::Lobby() {
    return Send(proto::endCTOSCommand::ROOM_LOBBY, {});
}

WireReply WireClient::RoomRequest(int stage, const std::string& preItem, int type, const Fields& overrides) {
    Fields fields = {{"RequestType", std::to_string(type)},
                     {"StageIndex", std::to_string(stage)},
                     {"ExtraTurn", "1"},
                     {"CardTurn", ""},
                     {"CardSlotUpdate", "0"},
                     {"CardSlot1", "0"},
                     {"CardSlot2", "0"},
                     {"CardSlot3", "0"},
                     {"PreItem", preItem}};
    // An override replaces the value of a field listed above and keeps its place. A name that is
    // not in the list is ignored, so this cannot add a field.
    for (const auto& [name, value] : overrides)
        for (auto& field : fields)
            if (field.first == name) field.second = value;
    return Send(proto::endCTOSCommand::ROOM_REQUEST, fields);
}

// Combines what the test reports with what the server last sent in GAME_STAGE and ROOM_OPEN, so a
// test need not repeat the stage's own numbers.
Fields WireClient::ResultFields(const ResultReport& r) const {
    const auto text = [](std::int64_t v) { return std::to_string(v); };
    // Before any stage the fields read as the client's would: zeros.
    const Json none = Json::object();
    // Both sides are const Json, so the reference binds to the member or to the empty object
    // without a copy. The local name hides the member from here on.
    const Json& lastStage = this->lastStage.is_object() ? this->lastStage : none;
    const Json& lastRoom = this->lastRoom.is_object() ? this->lastRoom : none;
    // With clear at -1, reason 0 gives 1 and reason 2 gives 0. A clear of 0 or more is sent as it
    // is, which lets a test report a pair that contradicts itself.
    const int clear = r.clear >= 0 ? r.clear : (r.reason == 0 ? 1 : 0);
    // StageGivenTurn is the ClearLimit of the last GAME_STAGE, so turns bought later are not in
    // it: after five extra turns on a 20-turn stage it still says 20, while used and left add up
    // to 25.
    return {{"Reason", text(r.reason)},
            {"AlreadyClear", "0"},
            {"Clear", text(clear)},
            {"StageScore", text(r.stageScore)},
            {"StageIndex", text(lastStage.value("StageIndex", 0))},
            {"StageVersion", text(lastStage.value("StageVersion", std::int64_t{0}))},
            {"StageStar", text(r.stars)},
            {"StageCloud", text(lastRoom.value("UsedCloud", 0))},
            {"StageTry", text(lastStage.value("TryCount", 0))},
            {"StageGivenTurn", text(lastStage.value("ClearLimit", 0))},
            {"StageTurnUse", text(r.turnsUsed)},
            {"StageTurnLeft", text(r.turnsLeft)},
            {"StageNewClear", clear ? "1" : "0"},
            {"Goal1TurnLeft", text(r.goalTurnsLeft[0])},
            {"Goal2TurnLeft", text(r.goalTurnsLeft[1])},
            {"Goal3TurnLeft", text(r.goalTurnsLeft[2])}};
}

WireReply WireClient::Result(const ResultReport& report, const Fields& overrides) {
    Fields fields = ResultFields(report);
    // Same rule as in RoomRequest: only the fields built by ResultFields can be replaced.
    for (const auto& [name, value] : overrides)
        for (auto& field : fields)
            if (field.first == name) field.second = value;
    return Send(proto::endCTOSCommand::GAME_RESULT, fields);
}

WireReply WireClient::Close() {
    return Send(proto::endCTOSCommand::ROOM_CLOSE, {{"CardTurn", ""}});
}

// Sends empty receipt fields and a fixed PurchaseTime, so two purchases of one product differ only
// in their Hash.
WireReply WireClient::Purchase(const std::string& productId, int paramInt, const std::string& paramStr) {
    return Send(proto::endCTOSCommand::ITEM_PURCHASE, {{"Store", "10000"},
                                                       {"Action", "0"},
                                                       {"OrderID", ""},
                                                       {"ProductID", productId},
                                                       {"ReceiverID", ""},
                                                       {"Payload", ""},
                                                       {"SecurityKey", ""},
                                                       {"PurchaseTime", "1700000000000"},
                                                       {"ParamInt", std::to_string(paramInt)},
                                                       {"ParamStr", paramStr}});
}

// The same fields in the same order as Purchase, but with the receipt filled in and the two
// parameters fixed.
WireReply WireClient::PurchaseWithReceipt(const std::string& productId, const std::string& orderId,
                                          const std::string& payload, const std::string& securityKey) {
    return Send(proto::endCTOSCommand::ITEM_PURCHASE, {{"Store", "10000"},
                                                       {"Action", "0"},
                                                       {"OrderID", orderId},
                                                       {"ProductID", productId},
                                                       {"ReceiverID", ""},
                                                       {"Payload", payload},
                                                       {"SecurityKey", securityKey},
                                                       {"PurchaseTime", "1700000000000"},
                                                       {"ParamInt", "0"},
                                                       {"ParamStr", ""}});
}

WireReply WireClient::ItemUse(int item, int x, int y) {
    return Send(
        proto::endCTOSCommand::ITEM_USE,
        {{"ItemIndex", std::to_string(item)}, {"ItemX", std::to_string(x)}, {"ItemY", std::to_string(y)}});
}

// Flags travel as "1" and "0", here as in the other commands that take a bool.
WireReply WireClient::WorldReady(int world, bool byAd) {
    return Send(proto::endCTOSCommand::ROOM_WORLD_READY,
                {{"WorldIndex", std::to_string(world)}, {"ForceOpenByAds", byAd ? "1" : "0"}});
}

WireReply WireClient::WorldOpen() {
    return Send(proto::endCTOSCommand::ROOM_WORLD_OPEN, {});
}

WireReply WireClient::Record(int stage) {
    return Send(proto::endCTOSCommand::ROOM_RECORD, {{"StageIndex", std::to_string(stage)}});
}

}  // namespace server::test

namespace server::test {

using C = proto::endCTOSCommand;

WireReply WireClient::AttendanceClaim(bool extraBonus) {
    return Send(C::FUNC_ATTENDANCE_CLAIM, {{"ExtraBonus", extraBonus ? "1" : "0"}});
}

// The index is 64 bits wide here and in the form, so a large one is not cut short.
WireReply WireClient::PostTake(std::int64_t postIndex) {
    return Send(C::FUNC_POST_TAKE, {{"PostIndex", std::to_string(postIndex)}});
}

WireReply WireClient::PostTakeAll() {
    return Send(C::FUNC_POST_TAKE_ALL, {});
}

WireReply WireClient::Coupon(const std::string& code) {
    return Send(C::FUNC_COUPON, {{"Coupon", code}});
}

WireReply WireClient::Nick(const std::string& nick) {
    return Send(C::FUNC_NICK, {{"Nick", nick}});
}

WireReply WireClient::Review(bool answer) {
    return Send(C::FUNC_REVIEW, {{"Answer", answer ? "1" : "0"}});
}

WireReply WireClient::BallMake(int type) {
    return Send(C::BALL_MAKE, {{"BallType", std::to_string(type)}});
}

WireReply WireClient::BallComplete(int type) {
    return Send(C::BALL_COMPLETE, {{"BallType", std::to_string(type)}});
}

// Slots left out by the caller are sent as 0, the value RoomRequest also sends for its card slots.
WireReply WireClient::CardEquipment(int slot1, int slot2, int slot3) {
    return Send(C::CARD_EQUIPMENT, {{"CardSlot1", std::to_string(slot1)},
                                    {"CardSlot2", std::to_string(slot2)},
                                    {"CardSlot3", std::to_string(slot3)}});
}

WireReply WireClient::CardSell(int card) {
    return Send(C::CARD_SELL, {{"CardIndex", std::to_string(card)}});
}

// Names both the slot and the card, so a test can send a pair that does not match what is
// equipped.
WireReply WireClient::CardUse(int slot, int card, const std::string& cardTurn, int x, int y) {
    return Send(C::CARD_USE, {{"SlotIndex", std::to_string(slot)},
                              {"CardIndex", std::to_string(card)},
                              {"CardTurn", cardTurn},
                              {"ItemX", std::to_string(x)},
                              {"ItemY", std::to_string(y)}});
}

// The text goes out as given, so a test can send malformed data too.
WireReply WireClient::AchievementUpdate(const std::string& data) {
    return Send(C::ACHIEVEMENT_UPDATE, {{"Data", data}});
}

WireReply WireClient::AchievementReward(const std::string& type, const std::string& target,
                                        const std::string& data) {
    return Send(C::ACHIEVEMENT_REWARD, {{"Type", type}, {"Target", target}, {"Data", data}});
}

}  // namespace server::test
