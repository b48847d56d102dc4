#pragma once
// Reception is the reply dispatcher: each entry of a command's reply is queued with its
// handler from the fixed command-to-handler table, and the queue runs at once and on every tick
// unless the app flag HOLD_PACKET holds it while a scene change is under way. Each entry runs
// its handler and then the caller's transfer callback for that entry. A hold can never stay
// for good: the end of a scene switch that left it set releases it, and so does a hold that
// outlasts HOLD_RELEASE_TIMEOUT. A manager singleton kept for the whole run; the queue refers
// to exchanges that Comm keeps alive while an entry of theirs waits.
// Use: Reception::Instance()->ProcessCommand(exchange, endSTOCCommand::GAME_STAGE, data);

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singleton.h"
#include "engine/json/Json.h"
#include "engine/objects/Handle.h"
#include "net/comm/CommCmdInstance.h"

namespace game {

// A reply handler: the exchange the entry came with and the entry's data.
using ReceptionFunctionPointer =
    std::function<void(CommCmdInstance& exchange, const engine::OrderedJson& data)>;

struct srdFunctionList {
    endSTOCCommand Command;
    ReceptionFunctionPointer Function;  // empty until the handler exists
};

class Reception : public Singleton<Reception> {
  public:
    struct srdReceptionQueue {
        ReceptionFunctionPointer Function;
        engine::Handle<CommCmdInstance> CmdInstance;
        endSTOCCommand Command;
        engine::OrderedJson JsonData;
    };

    // A hold longer than this (unscaled seconds) was left behind by a switch that never ended.
    static constexpr double HOLD_RELEASE_TIMEOUT = 30.0;

    // The fixed handler table: one row for every reply command but ROOM_LOBBY.
    [[nodiscard]] static const std::vector<srdFunctionList>& FunctionListDef();

    void Awake() override;

    // Queues one entry and runs the queue unless held. Returns the failure of this entry's
    // own handler when it failed in this run; such a failure ends the run.
    std::optional<std::string> ProcessCommand(CommCmdInstance& ciInstance, endSTOCCommand enCommand,
                                              engine::OrderedJson jsData);
    // Runs queued entries while not held; a failing handler is logged and the queue goes on.
    void ProcessQueue();
    // The tick: releases a hold that outlasted its limit, then runs the queue.
    void OnUpdate();
    [[nodiscard]] bool IsExistCmdInstance(const CommCmdInstance& ciInstance) const;
    [[nodiscard]] std::size_t GetQueueCount() const { return ReceptionQueue.size(); }

    // Called by the scene switch once it is over (the new scene object's activation done) or
    // when a switch was refused or failed: a hold still set then is released, with a log line.
    void OnSceneSwitchEnded();

    // Replaces the handler of one command (the handler table's rows, and test doubles).
    void SetFunction(endSTOCCommand enCommand, ReceptionFunctionPointer vaFunction);
    [[nodiscard]] bool HasFunction(endSTOCCommand enCommand) const {
        return FunctionList.contains(enCommand);
    }

    // Once a login reply found this client too old, it stays too old for the run.
    [[nodiscard]] static bool IsClientOutdated();
    static void SetClientOutdated();

    // The singleton and the run's login verdict back to the start of a run.
    static void ResetForTests();

    // ---- the reply handlers, one per reply command but ROOM_LOBBY ----
    using Data = engine::OrderedJson;
    static void Func_COMMAND_STOC_SERVER_OK(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_SERVER_TERMS(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_SERVER_LOGIN(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_SERVER_STATUS(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_SERVER_NOTICE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_SERVER_SECESSION(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ITEM_PRODUCT_LIST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ITEM_PROPERTY_LIST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ITEM_USE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ITEM_PURCHASE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ITEM_FREEPICK(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ITEM_REFRESH(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_STAGE_LIST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_WORLD_LIST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_WORLD_READY(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_WORLD_OPEN(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_READY(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_RECORD(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_RECORD_RESET(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_REQUEST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_OPEN(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_CLOSE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ROOM_ACTION(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_PLAYER_MY_INFO(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_PLAYER_MY_STATUS(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_PLAYER_MY_BALL(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_PLAYER_MY_CARD(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_PLAYER_MY_ITEM(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_PLAYER_MY_FRIEND(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_PLAYER_MY_ACHIEVEMENT(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_GAME_STAGE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_GAME_RESULT(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_GAME_ACTION(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_ACTION(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_INFO(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_CLOUD(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_GAMER_INVITE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_GAMER_ACCEPT(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_GAMER_LEAVE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_INVITE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FRIEND_BOAST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_ATTENDANCE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_ATTENDANCE_CLAIM(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_CHAT_LIST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_COUPON(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_NICK(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_POST_LIST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_POST_TAKE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_POST_TAKE_ALL(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_WORLD_RANK(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_FUNC_REVIEW(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_BALL_MAKE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_BALL_COMPLETE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_CARD_DEFINITION(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_CARD_MAKE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_CARD_EQUIPMENT(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_CARD_USE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_CARD_SELL(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_CARD_UPGRADE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_CARD_EVOLUTION(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ACHIEVEMENT_LIST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ACHIEVEMENT_REWARD(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ACHIEVEMENT_UPDATE(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_ACHIEVEMENT_REQUEST(CommCmdInstance& ciInstance, const Data& jsData);
    static void Func_COMMAND_STOC_MISC_MESSAGE(CommCmdInstance& ciInstance, const Data& jsData);

  private:
    std::optional<std::string> RunQueue(const CommCmdInstance* dispatching);
    void ReleaseHold(std::string_view stWhy);

    std::map<endSTOCCommand, ReceptionFunctionPointer> FunctionList;
    std::deque<srdReceptionQueue> ReceptionQueue;
    double holdSince_ = -1;  // unscaled time the present hold was first seen, -1 when none
};

}  // namespace game
