// Every sending builder: its command path, its fields in order and its call flags, as the
// server receives them from a loopback server; and the builders that must never send.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/app/Main.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "engine/device/Device.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/Scene.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using F = endCommCallFlag;
using T = Transmission;

// The flags a builder may choose for its call. Capture masks the exchange's flags with these, so
// other bits the exchange carries do not disturb the comparison. A flag that a builder starts to
// use must be added here, or the tables cannot see it.
constexpr auto kCallerBits = F::CANCEL_PRECALL | F::CANCEL_POSTCALL | F::NO_ENCRYPT | F::ALERT_RETRY |
                             F::ALERT_ERROR | F::NO_LOG | F::SHORT_LOG;

// Runs one builder at a time against a loopback server and compares what arrived with what the
// builder was given. The player's identity is fixed in SetUp, so the expected fields can be
// written out as plain text.
class TransmissionFieldsTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        Mine::ResetForTests();
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "player-1", true);
        Main::SetSetting("LOGIN_KEY", "key-9", true);
        // Not part of the common prefix: the nickname is sent by the login command, which expects
        // it in Nick.
        Main::SetSetting("LOGIN_NICK", "Mina", true);
        server.emplace();
        CommandAddress::Set(server->Base());
    }
    void TearDown() override {
        server.reset();
        Mine::ResetForTests();
        NetTest::TearDown();
    }

    // What one builder produced. It stays at its defaults when no request arrived, so the
    // comparisons that follow fail with a readable difference instead of reading a request that is
    // not there.
    struct Sent {
        std::string path;
        Fields fields;  // without the transport's trailing "Hash"
        endCommCallFlag flags = F::NONE;
    };

    // Runs the builder, reads the call flags of the exchange it registered, then waits for the
    // server to have the request.
    Sent Capture(const std::function<void()>& build) {
        // One server serves a whole table, so its count keeps growing. The check is made against
        // the count before this build: for the third case that is 2, and exactly 3 must follow.
        const std::size_t before = server->RequestCount();
        build();
        Sent sent;
        // Read straight after the build and before any frame runs, because the exchange is looked
        // up among the active ones and the wait below lasts until none is left.
        const auto registered = Transport().ActiveInstances();
        EXPECT_EQ(registered.size(), 1u) << "one exchange per builder";
        if (!registered.empty()) sent.flags = registered.back()->GetCallFlag() & kCallerBits;
        EXPECT_TRUE(FramesUntilIdle());
        EXPECT_EQ(server->RequestCount(), before + 1);
        if (server->RequestCount() == before + 1) {
            const ReceivedRequest request = server->Requests().back();
            sent.path = request.path;
            sent.fields = request.fields;
            // Removed only from the last place. A Hash anywhere else stays in the list and makes
            // the comparison fail.
            if (!sent.fields.empty() && sent.fields.back().first == "Hash") sent.fields.pop_back();
        }
        return sent;
    }

    // Puts the three login fields before a command's own. Commands that identify the player
    // differently, such as server_ping with GroupID alone, write their whole list in the table
    // instead.
    static Fields Prefix(Fields rest) {
        Fields fields = {{"GroupID", "LIVE"}, {"LoginID", "player-1"}, {"LoginKey", "key-9"}};
        fields.insert(fields.end(), rest.begin(), rest.end());
        return fields;
    }

    std::optional<ReplyServer> server;
};

// Fields is an ordered list of name and value pairs, so a row fails on a changed order as well as
// on a wrong, missing or extra field. A new sending builder needs a row here with its path, its
// fields and its flags.
TEST_F(TransmissionFieldsTest, EveryBuilderSendsItsFieldsInOrderWithItsFlags) {
    // The friend commands that carry a RequestKey are compared with this value. It shows that the
    // key is made from the friend's ID and not from the player's.
    const std::string auth = API::GetIDAuthCode("friend-7");
    struct Case {
        const char* path;
        std::function<void()> build;
        Fields fields;
        endCommCallFlag flags;
    };
    // Each build is a function, so nothing is sent while the table is being made; Capture calls it
    // once its request count is taken. Numbers are expected as decimal text and booleans as 1 or
    // 0.
    const std::vector<Case> cases = {
        {"server_ping",
         [] { (void)T::Func_COMMAND_CTOS_SERVER_PING(); },
         {{"GroupID", "LIVE"}},
         F::CANCEL_PRECALL},
        {"server_terms",
         [] { (void)T::Func_COMMAND_CTOS_SERVER_TERMS({}); },
         {{"LoginSystem", "GUEST_ONLY"}},
         F::CANCEL_PRECALL | F::NO_ENCRYPT},
        {"server_secession", [] { T::Func_COMMAND_CTOS_SERVER_SECESSION(); }, Prefix({}),
         F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"server_notice",
         [] { (void)T::Func_COMMAND_CTOS_SERVER_NOTICE({}); },
         {{"GroupID", "LIVE"}},
         F::CANCEL_PRECALL},
        {"server_log",
         [] { (void)T::Func_COMMAND_CTOS_SERVER_LOG("line 1\nline 2"); },
         {{"GroupID", "LIVE"},
          {"LoginID", "player-1"},
          {"Version", engine::Device::AppVersion()},
          {"Logs", "line 1\nline 2"}},
         F::NO_LOG},
        {"room_lobby", [] { T::Func_COMMAND_CTOS_ROOM_LOBBY(); }, Prefix({}), F::CANCEL_PRECALL},
        {"room_world_ready", [] { T::Func_COMMAND_CTOS_ROOM_WORLD_READY(3, true); },
         Prefix({{"WorldIndex", "3"}, {"ForceOpenByAds", "1"}}), F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"room_world_open", [] { T::Func_COMMAND_CTOS_ROOM_WORLD_OPEN(); }, Prefix({}),
         F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"room_ready", [] { T::Func_COMMAND_CTOS_ROOM_READY(7, {}); }, Prefix({{"StageIndex", "7"}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"room_record", [] { T::Func_COMMAND_CTOS_ROOM_RECORD(EncryptInt(7), {}, {}); },
         Prefix({{"StageIndex", "7"}}), F::CANCEL_PRECALL},
        {"room_request",
         [] {
             // Zeros stand for no item and are dropped, and the rest are joined with a bar between
             // them: 0, 210, 0, 230 becomes 210|230, with no bar at the end.
             const int items[] = {0, 210, 0, 230};
             T::Func_COMMAND_CTOS_ROOM_REQUEST(endRoomRequestType::ROOM_REQUEST_TYPE_RESTART, 12, items, {});
         },
         Prefix({{"RequestType", "1"},
                 {"StageIndex", "12"},
                 {"ExtraTurn", "1"},
                 {"CardTurn", ""},
                 {"CardSlotUpdate", "0"},
                 {"CardSlot1", "0"},
                 {"CardSlot2", "0"},
                 {"CardSlot3", "0"},
                 {"PreItem", "210|230"}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"room_close", [] { T::Func_COMMAND_CTOS_ROOM_CLOSE({}); }, Prefix({{"CardTurn", ""}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"item_use", [] { T::Func_COMMAND_CTOS_ITEM_USE(endItemIndex::ITEM_INDEX_SPRAY, 2, 3, {}); },
         Prefix({{"ItemIndex", "330"}, {"ItemX", "2"}, {"ItemY", "3"}}), F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"item_purchase",
         [] {
             // Only three members are set. The row expects the others in the request too, with
             // their default or empty values, so the server gets all ten purchase fields every
             // time. The purchase time needs 64 bits and must arrive with every digit.
             srd_COMMAND_CTOS_ITEM_PURCHASE purchase;
             purchase.ProductID = "cloud.1";
             purchase.PurchaseTime = 1'700'000'000'123LL;
             purchase.ParamInt = 3;
             T::Func_COMMAND_CTOS_ITEM_PURCHASE(purchase, {});
         },
         Prefix({{"Store", "10000"},
                 {"Action", "0"},
                 {"OrderID", ""},
                 {"ProductID", "cloud.1"},
                 {"ReceiverID", ""},
                 {"Payload", ""},
                 {"SecurityKey", ""},
                 {"PurchaseTime", "1700000000123"},
                 {"ParamInt", "3"},
                 {"ParamStr", ""}}),
         F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"card_equipment", [] { T::Func_COMMAND_CTOS_CARD_EQUIPMENT(11, 0, 13); },
         Prefix({{"CardSlot1", "11"}, {"CardSlot2", "0"}, {"CardSlot3", "13"}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"card_use",
         [] {
             // Only the card's index is set, and it is the one property of the card that the row
             // expects. This command is also the only row with no flags at all.
             cldCardElement card;
             card.Index = 42;
             T::Func_COMMAND_CTOS_CARD_USE(1, card, 2, 4);
         },
         Prefix({{"SlotIndex", "1"}, {"CardIndex", "42"}, {"CardTurn", ""}, {"ItemX", "2"}, {"ItemY", "4"}}),
         F::NONE},
        {"card_sell", [] { T::Func_COMMAND_CTOS_CARD_SELL(42); }, Prefix({{"CardIndex", "42"}}),
         F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"ball_make", [] { T::Func_COMMAND_CTOS_BALL_MAKE(endPlayerBallType::PLAYER_BALL_TYPE_GREEN); },
         Prefix({{"BallType", "3"}}), F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"ball_complete",
         [] { T::Func_COMMAND_CTOS_BALL_COMPLETE(endPlayerBallType::PLAYER_BALL_TYPE_VIOLET); },
         Prefix({{"BallType", "6"}}), F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"friend_cloud",
         [] { T::Func_COMMAND_CTOS_FRIEND_CLOUD(FriendTypes::endFriendType::GAME_FRIEND, "friend-7", 4); },
         Prefix({{"FriendType", "GAME_FRIEND"},
                 {"FriendID", "friend-7"},
                 {"FriendSlot", "4"},
                 {"RequestKey", auth}}),
         F::CANCEL_PRECALL},
        {"friend_rebate_id", [] { T::Func_COMMAND_CTOS_FRIEND_REBATD_ID("friend-7"); },
         Prefix({{"RebateID", "friend-7"}}), F::CANCEL_PRECALL},
        {"friend_info",
         [] { T::Func_COMMAND_CTOS_FRIEND_INFO("friend-7"); },
         {{"GroupID", "LIVE"}, {"RequestID", "friend-7"}, {"RequestKey", auth}},
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"friend_cooperation", [] { T::Func_COMMAND_CTOS_FRIEND_COOPERATION("friend-7", "04"); },
         Prefix({{"RequestID", "friend-7"}, {"RequestKey", auth}, {"WorldIndex", "04"}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"friend_gamer_invite", [] { T::Func_COMMAND_CTOS_FRIEND_GAMER_INVITE("friend-7", "Ari"); },
         Prefix({{"FriendID", "friend-7"}, {"FriendNick", "Ari"}}), F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"friend_gamer_accept",
         [] { T::Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT("friend-7", "Ari", 9'000'000'000LL); },
         Prefix({{"FriendID", "friend-7"}, {"FriendNick", "Ari"}, {"PostIndex", "9000000000"}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"friend_gamer_leave", [] { T::Func_COMMAND_CTOS_FRIEND_GAMER_LEAVE("friend-7", "Ari"); },
         Prefix({{"FriendID", "friend-7"}, {"FriendNick", "Ari"}}), F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"friend_invite", [] { T::Func_COMMAND_CTOS_FRIEND_INVITE("friend-7", 4); },
         Prefix({{"FriendID", "friend-7"}, {"FriendSlot", "4"}}), F::CANCEL_PRECALL | F::ALERT_RETRY},
        {"friend_boast", [] { T::Func_COMMAND_CTOS_FRIEND_BOAST("STAGE", 25, "friend-7", 4); },
         Prefix(
             {{"BoastType", "STAGE"}, {"BoastValue", "25"}, {"FriendID", "friend-7"}, {"FriendSlot", "4"}}),
         F::ALERT_ERROR},
        {"func_attendance_claim", [] { T::Func_COMMAND_CTOS_FUNC_ATTENDANCE_CLAIM(true); },
         Prefix({{"ExtraBonus", "1"}}), F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"func_coupon", [] { T::Func_COMMAND_CTOS_FUNC_COUPON("ABCD-1234"); },
         Prefix({{"Coupon", "ABCD-1234"}}), F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"func_nick", [] { T::Func_COMMAND_CTOS_FUNC_NICK("새 이름"); }, Prefix({{"Nick", "새 이름"}}),
         F::CANCEL_POSTCALL | F::ALERT_ERROR},
        {"func_post_list", [] { T::Func_COMMAND_CTOS_FUNC_POST_LIST(); }, Prefix({{"UpdateTime", "-1"}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"func_post_take", [] { T::Func_COMMAND_CTOS_FUNC_POST_TAKE(9'000'000'001LL); },
         Prefix({{"PostIndex", "9000000001"}}), F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"func_post_take_all", [] { T::Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL(); }, Prefix({}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"func_review", [] { T::Func_COMMAND_CTOS_FUNC_REVIEW(false); }, Prefix({{"Answer", "0"}}),
         F::CANCEL_PRECALL | F::ALERT_ERROR},
        {"func_world_rank", [] { T::Func_COMMAND_CTOS_FUNC_WORLD_RANK(); }, Prefix({}), F::CANCEL_PRECALL},
        {"func_device_cloud_id", [] { T::Func_COMMAND_CTOS_FUNC_DEVICE_CLOUD_ID("push-1"); },
         Prefix({{"DeviceID", "push-1"}}), F::CANCEL_PRECALL},
        {"achievement_update",
         [] {
             // The object is gone when this function returns, before Capture waits for the
             // request. The builder must therefore turn it into text during the call and must not
             // keep the pointer.
             const engine::OrderedJson data = {{"CLEAR_STAGE|", "0A0B"}};
             T::Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(&data);
         },
         Prefix({{"Data", R"({"CLEAR_STAGE|":"0A0B"})"}}), F::CANCEL_PRECALL},
        {"achievement_reward",
         [] { T::Func_COMMAND_CTOS_ACHIEVEMENT_REWARD(endAchievementType::CLEAR_STAGE, "3"); },
         Prefix({{"Type", "CLEAR_STAGE"}, {"Target", "3"}, {"Data", ""}}),
         F::CANCEL_POSTCALL | F::ALERT_ERROR},
    };
    // The rows run in one fixture without a reset between them, so a builder that changes shared
    // state can affect the rows after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Sent sent = Capture(c.build);
        // The table holds only the command's own name: server_ping is expected as
        // /cmd_live_1004/ctos/server_ping.kxd.
        EXPECT_EQ(sent.path, std::string("/cmd_live_1004/ctos/") + c.path + ".kxd");
        EXPECT_EQ(sent.fields, c.fields);
        // An exact match within the masked flags: a flag too many fails just as a missing one
        // does.
        EXPECT_EQ(sent.flags, c.flags);
    }
}

// Login has its own test because several values come from the device or the cache. The order of
// the names is checked first, then the values that can be known. Capture has already taken Hash
// away, which leaves 21 names in the list.
TEST_F(TransmissionFieldsTest, LoginSendsItsTwentyTwoFieldsWithoutALoginKey) {
    // The cached versions are sent back to the server: 41 as StageVersion and 7 as WorldVersion.
    // No achievement version is stored here, and that field is expected as 0.
    Main::SetCacheData("Stage", 41, engine::OrderedJson::object());
    Main::SetCacheData("World", 7, engine::OrderedJson::object());
    // Set beforehand so that the check after the build can see the login command clear it.
    Main::SetFlag(Main::LOGINED);
    const Sent sent = Capture([] { (void)T::Func_COMMAND_CTOS_SERVER_LOGIN({}); });

    EXPECT_FALSE(Main::IsSetFlag(Main::LOGINED)) << "logged out until the reply says otherwise";
    EXPECT_EQ(sent.flags, F::CANCEL_POSTCALL | F::SHORT_LOG);
    std::vector<std::string> names;
    // Only the names are collected, since values such as the device model differ from one machine
    // to another.
    for (const auto& [name, value] : sent.fields) names.push_back(name);
    const std::vector<std::string> expectedNames = {
        "GroupID",        "LoginID",      "ClientVersion",  "AchievementVersion",
        "ProductVersion", "WorldVersion", "StageVersion",   "ReqKey",
        "Nick",           "ServiceID",    "DeviceName",     "DeviceModel",
        "DeviceID",       "AdID",         "Portrait",       "OS",
        "Store",          "DateType",     "SkipInfoUpdate", "Friend",
        "ClientTimeZone"};
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(FieldValue(sent.fields, "LoginID"), "player-1");
    EXPECT_EQ(FieldValue(sent.fields, "ClientVersion"), engine::Device::AppVersion());
    EXPECT_EQ(FieldValue(sent.fields, "AchievementVersion"), "0");
    EXPECT_EQ(FieldValue(sent.fields, "WorldVersion"), "7");
    EXPECT_EQ(FieldValue(sent.fields, "StageVersion"), "41");
    // Made from the player's own ID, the same one sent as LoginID. LoginKey does not appear among
    // the expected names.
    EXPECT_EQ(FieldValue(sent.fields, "ReqKey"), API::GetIDAuthCode("player-1"));
    EXPECT_EQ(FieldValue(sent.fields, "Nick"), "Mina");
    EXPECT_EQ(FieldValue(sent.fields, "ServiceID"), "");
    EXPECT_EQ(FieldValue(sent.fields, "DeviceName"), engine::Device::Instance().Name());
    EXPECT_EQ(FieldValue(sent.fields, "Store"), "10000");
    EXPECT_EQ(FieldValue(sent.fields, "SkipInfoUpdate"), "0");
    EXPECT_EQ(FieldValue(sent.fields, "Friend"), "");
    // The offset depends on the machine running the test, so only its form is checked: a sign, two
    // digits, a colon and two digits, as in +09:00.
    EXPECT_THAT(FieldValue(sent.fields, "ClientTimeZone"),
                ::testing::MatchesRegex("[-+][0-9][0-9]:[0-9][0-9]"));
}

TEST_F(TransmissionFieldsTest, LoginListsTheAppFriendsInKeyOrderAndThePlayersOwnPortrait) {
    Friend* friends = Friend::Instance();
    // Registers an active friend with just the members the login command is tested on. The type
    // decides where an entry ends up: in the Friend field, in Portrait or in neither.
    auto add = [friends](const std::string& id, Friend::endFriendType type, const std::string& portrait) {
        Friend::srdFriend entry;
        entry.Active = true;
        entry.ID = id;
        entry.Type = type;
        entry.ImageURL = portrait;
        friends->RegisterFriend(entry);
    };
    // Added out of order on purpose, since b before a shows that the list follows the keys and not
    // the order of registration.
    add("b", Friend::endFriendType::APP_FRIEND, "");
    add("g", Friend::endFriendType::GAME_FRIEND, "");
    add("a", Friend::endFriendType::APP_FRIEND, "");
    // The player's own entry supplies the portrait and must not be listed as a friend.
    add("player-1", Friend::endFriendType::MINE, "https://pictures.example/me.png");
    const Sent sent = Capture([] { (void)T::Func_COMMAND_CTOS_SERVER_LOGIN({}); });
    // Each ID is followed by a bar, including the last, unlike PreItem, which has bars only
    // between its values. The game friend g is left out.
    EXPECT_EQ(FieldValue(sent.fields, "Friend"), "a|b|");
    EXPECT_EQ(FieldValue(sent.fields, "Portrait"), "https://pictures.example/me.png");
    // The fixture's TearDown does not reset the friends, so it is done here; entries left behind
    // could change the Friend field in another login test. Only non-fatal checks come before this
    // line, so a failed one does not skip it.
    Friend::ResetForTests();
}

// Three fields of the room request are derived instead of copied: ExtraTurn from the stage,
// CardSlotUpdate from the request type together with the current scene, and PreItem from the item
// list.
TEST_F(TransmissionFieldsTest, RoomRequestFieldsFollowTheStageTheSceneAndThePreItems) {
    struct Case {
        const char* name;
        endRoomRequestType type;
        int stage;
        std::vector<int> items;
        bool inRoom;
        const char* extraTurn;
        const char* slotUpdate;
        const char* preItem;
    };
    // CardSlotUpdate is 1 only when both conditions hold: a restart, asked from inside the room. A
    // restart from the lobby and a new game inside the room each meet one of them and give 0.
    // Stage 0 is the one case with ExtraTurn 0. A list of zeros gives the same empty PreItem as no
    // list at all.
    const Case cases[] = {
        {"no pre-items", endRoomRequestType::ROOM_REQUEST_TYPE_NEW, 12, {}, false, "1", "0", ""},
        {"only zeros", endRoomRequestType::ROOM_REQUEST_TYPE_NEW, 12, {0, 0}, false, "1", "0", ""},
        {"a stage in the no-turn-limit lists",
         endRoomRequestType::ROOM_REQUEST_TYPE_NEW,
         0,
         {220},
         false,
         "0",
         "0",
         "220"},
        {"restart from inside the room",
         endRoomRequestType::ROOM_REQUEST_TYPE_RESTART,
         5,
         {},
         true,
         "1",
         "1",
         ""},
        {"restart asked from the lobby",
         endRoomRequestType::ROOM_REQUEST_TYPE_RESTART,
         5,
         {},
         false,
         "1",
         "0",
         ""},
        {"a new game inside the room", endRoomRequestType::ROOM_REQUEST_TYPE_NEW, 5, {}, true, "1", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round makes its own scene, so the one from the round before must not be found in
        // its place.
        Scene::ResetForTests();
        engine::GameObject* object = engine::GameObject::Create("Scene");
        Scene* scene = object->AddComponent<Scene>();
        // Has to be set before the build, because the builder's answer for CardSlotUpdate depends
        // on the scene shown at that moment.
        scene->SetPresentSceneType(c.inRoom ? endSceneType::ROOM_PRIVATE : endSceneType::LOBBY);
        const Sent sent = Capture([&] { T::Func_COMMAND_CTOS_ROOM_REQUEST(c.type, c.stage, c.items, {}); });
        EXPECT_EQ(FieldValue(sent.fields, "ExtraTurn"), c.extraTurn);
        EXPECT_EQ(FieldValue(sent.fields, "CardSlotUpdate"), c.slotUpdate);
        EXPECT_EQ(FieldValue(sent.fields, "PreItem"), c.preItem);
        // A side effect of the builder, not a field: it also stores the requested stage in Mine.
        // Without it the room would open with whatever stage was stored before.
        EXPECT_EQ(Mine::Instance()->SceneInformation.StageIndex, c.stage)
            << "the room reads the stage from here";
        // Destroyed only after the checks, so the scene exists for the whole exchange.
        engine::World::Main().Destroy(object);
    }
}

// These calls must leave the transport untouched. They run one after another without waiting, and
// the two checks at the end cover them all together.
TEST_F(TransmissionFieldsTest, BuildersThatOnlyReachTheLocalScorerOrNothingNeverSend) {
    T::Func_COMMAND_CTOS_FRIEND_GET_EMOTICON();
    // The overload with two arguments sends nothing, while the one with three, tested in the table
    // above, sends card_equipment.
    T::Func_COMMAND_CTOS_CARD_EQUIPMENT(1, 42);
    T::Func_COMMAND_CTOS_CARD_ACTIVE(1);
    T::Func_COMMAND_CTOS_FUNC_CHAT(end_COMMAND_CTOS_FUNC_CHAT::ACTION_CTOS_FUNC_CHAT_MESSAGE, "hi",
                                   "friend-7");
    // A null pointer means there is nothing to report, so no request is made; with an object the
    // same builder sends it as Data.
    T::Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(nullptr);
    // Neither action reaches the server as a request of its own, not even the one that reports the
    // end of the game.
    T::Func_COMMAND_CTOS_GAME_ACTION(end_COMMAND_CTOS_GAME_ACTION::ACTION_CTOS_GAME_ACTION_HURDLE_COMPLETE,
                                     EncryptInt(1), EncryptInt(5), EncryptInt(0));
    T::Func_COMMAND_CTOS_GAME_ACTION(end_COMMAND_CTOS_GAME_ACTION::ACTION_CTOS_GAME_ACTION_GAME_OVER,
                                     EncryptInt(0), EncryptInt(0), EncryptInt(0));
    // Checked before any time passes, to catch an exchange registered directly by one of the
    // calls.
    EXPECT_EQ(Transport().GetRegisteredCount(), 0);
    // Some commands wait before they send, as the result command does for one second. Two seconds
    // give such a delayed request time to show up before the count is read.
    Advance(2.0);
    EXPECT_EQ(server->RequestCount(), 0u);
}

}  // namespace
}  // namespace game::testing
