#pragma once
// WireClient speaks to the local server exactly as the game client's transport does: every
// field name and value in the Base64 variant with twist, percent-escaped into a form, the login
// prefix ("GroupID", "LoginID", "LoginKey") in front, a random "Hash" appended last, the reply
// decoded from the variant into ordered JSON. It keeps the login key from the login reply and
// can re-post its last form byte for byte, as the client's retry does. The transport is either
// a loopback HTTP connection or the Dispatcher itself (no socket). Test code only.
// Use: WireClient c = WireClient::Http(port); c.Login(); auto r = c.RoomRequest(1); r.Has("GAME_STAGE");

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "proto/Commands.h"

namespace server {
class Dispatcher;
}

namespace server::test {

using Json = nlohmann::ordered_json;
using Fields = std::vector<std::pair<std::string, std::string>>;

struct WireReply {
    int status = 0;
    std::string body;
    Json json;  // the decoded reply; null when the status is not 200 or the body did not decode
    [[nodiscard]] bool Has(const std::string& key) const { return json.is_object() && json.contains(key); }
    [[nodiscard]] const Json& At(const std::string& key) const { return json.at(key); }
    // Entry keys in order, joined by blanks.
    [[nodiscard]] std::string Keys() const;
    // The "Message" and "ParamStr1" of a MISC_MESSAGE entry (its "ParamStr2", the reason, for
    // ERROR and PURCHASE_ERROR), or "".
    [[nodiscard]] std::string Misc() const;
};

// What a game's end reports, in the client's result fields.
struct ResultReport {
    int reason = 0;
    int clear = -1;  // -1: 1 exactly for a success
    int stars = 3;
    int turnsUsed = 5;
    int turnsLeft = 15;
    int stageScore = 0;
    std::array<int, 3> goalTurnsLeft{0, 0, 0};
};

class WireClient {
  public:
    using Transport =
        std::function<std::pair<int, std::string>(const std::string& path, const std::string& body)>;

    WireClient(Transport transport, std::string loginId, std::string serverVersion = "live_1004",
               std::string group = "LIVE");
    [[nodiscard]] static WireClient Http(int port, std::string loginId = kDefaultLoginId);
    // `peer` is the address the dispatcher is told the request came from.
    [[nodiscard]] static WireClient Direct(Dispatcher& dispatcher, std::string loginId = kDefaultLoginId,
                                           std::string peer = "127.0.0.1");

    static constexpr const char* kDefaultLoginId = "0123456789ABCDEF0123456789ABCDEF";

    // One field as the client writes it into the form: Base64 variant, then percent-escaped.
    [[nodiscard]] static std::string EncodePart(const std::string& text);
    [[nodiscard]] static std::string EncodeForm(const Fields& fields);
    [[nodiscard]] static Json DecodeReply(const std::string& body);

    // Posts a command; `prefix` puts the login fields first. A "Hash" is appended unless given.
    WireReply Send(proto::endCTOSCommand command, Fields fields, bool prefix = true);
    // The raw form: no prefix, no Hash added.
    WireReply SendRaw(proto::endCTOSCommand command, const std::string& body);
    WireReply SendPath(const std::string& path, const std::string& body);
    // The last form again, byte for byte (same Hash).
    WireReply Resend();

    WireReply Ping();
    WireReply Login(const std::string& clientVersion = "0.1.0");
    WireReply Lobby();
    WireReply RoomRequest(int stage, const std::string& preItem = "", int type = 0,
                          const Fields& overrides = {});
    WireReply Result(const ResultReport& report, const Fields& overrides = {});
    WireReply Close();
    WireReply Purchase(const std::string& productId, int paramInt = 0, const std::string& paramStr = "");
    // A money product with a store receipt: its order id, payload and security key.
    WireReply PurchaseWithReceipt(const std::string& productId, const std::string& orderId,
                                  const std::string& payload, const std::string& securityKey);
    WireReply ItemUse(int item, int x = 2, int y = 2);
    WireReply WorldReady(int world, bool byAd = false);
    WireReply WorldOpen();
    WireReply Record(int stage);
    WireReply AttendanceClaim(bool extraBonus = false);
    WireReply PostTake(std::int64_t postIndex);
    WireReply PostTakeAll();
    WireReply Coupon(const std::string& code);
    WireReply Nick(const std::string& nick);
    WireReply Review(bool answer);
    WireReply BallMake(int type);
    WireReply BallComplete(int type);
    WireReply CardEquipment(int slot1, int slot2 = 0, int slot3 = 0);
    WireReply CardSell(int card);
    WireReply CardUse(int slot, int card, const std::string& cardTurn = "", int x = 2, int y = 2);
    WireReply AchievementUpdate(const std::string& data);
    WireReply AchievementReward(const std::string& type, const std::string& target,
                                const std::string& data = "");

    [[nodiscard]] Fields LoginFields(const std::string& clientVersion) const;
    [[nodiscard]] Fields ResultFields(const ResultReport& report) const;
    [[nodiscard]] std::string NewHash();

    std::string loginId;
    std::string loginKey;
    std::string group;
    std::string serverVersion;
    std::string timeZone = "+09:00";
    std::string lastPath;
    std::string lastBody;
    Json lastStage;  // the last GAME_STAGE entry received
    Json lastRoom;   // the last ROOM_OPEN entry received

  private:
    WireReply Post(const std::string& path, const std::string& body);
    Transport transport_;
    std::mt19937_64 random_;
};

}  // namespace server::test
