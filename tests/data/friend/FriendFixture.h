#pragma once
// The fixture of the friend list tests: the player-data fixture with a fresh friend list, and
// recording hooks for every call the friend list makes upward (the scene's hook, the ranking
// screen's rows, the command builders, the dialog), one line each in `calls`. A table of
// friends is written as rows of kind, ID, nickname, stage and stars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/friend/Friend.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuServices.h"
#include "tests/data/DataFixture.h"

namespace game::test {

using FriendType = Friend::endFriendType;

struct FriendRow {
    FriendType Type;
    std::string ID;
    std::string Nick;
    int Stage;
    int Star;
    bool Receivable = true;
};

class FriendTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        MenuServices::Reset();
        friends = Friend::Instance();
        RecordFriendHooks();
    }
    void TearDown() override {
        MenuServices::Reset();
        DataTest::TearDown();
    }

    void RecordFriendHooks() {
        DataHooks& hooks = DataHooks::Main();
        hooks.OnChangeFrindsData = [this] { calls.push_back("OnChangeFrindsData"); };
        hooks.FriendManagementSlotCount = [this] { return slotCount; };
        hooks.FriendManagementRefresh_Slot = [this](int slot) {
            calls.push_back("Refresh_Slot " + std::to_string(slot));
        };
        hooks.Func_COMMAND_CTOS_FRIEND_INFO = [this](const std::string& id) {
            calls.push_back("FRIEND_INFO " + id);
        };
        hooks.Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT = [this](const std::string& id, const std::string& nick,
                                                             std::int64_t post) {
            calls.push_back("FRIEND_GAMER_ACCEPT " + id + " " + nick + " " + std::to_string(post));
        };
        hooks.Func_COMMAND_CTOS_FRIEND_REBATD_ID = [this](const std::string& id) {
            calls.push_back("FRIEND_REBATE_ID '" + id + "'");
        };
        hooks.Func_COMMAND_CTOS_FRIEND_INVITE = [this](const std::string& id, int slot) {
            calls.push_back("FRIEND_INVITE '" + id + "' " + std::to_string(slot));
        };
        hooks.Func_COMMAND_CTOS_FUNC_POST_TAKE = [this](std::int64_t index) {
            calls.push_back("FUNC_POST_TAKE " + std::to_string(index));
        };
        MenuServices::Main().ShowConfirm = [this](Menu*, endConfirmType type, bool,
                                                  ConfirmTypes::ConfirmAnswerCallback answer,
                                                  const FormatArgs& args) {
            std::string line = "Confirm " + std::string(MemberName(type));
            for (const FormatValue& arg : args) line += " '" + TextFormat::Format("{0}", {arg}) + "'";
            calls.push_back(line);
            lastAnswer = std::move(answer);
            return nullptr;
        };
    }

    // Stores the rows as they are (any kind) and rebuilds the indexes.
    void Store(const std::vector<FriendRow>& rows) {
        for (const FriendRow& row : rows) {
            Friend::srdFriend entry;
            entry.Active = true;
            entry.Type = row.Type;
            entry.ID = row.ID;
            entry.DataNick = row.Nick;
            entry.Stage = row.Stage;
            entry.Star = row.Star;
            entry.IsMessageReceivable = row.Receivable;
            entry.IsSupportDevice = true;
            friends->RegisterFriend(entry);
        }
        friends->InitializeMapRankFriend();
        friends->InitializeMapStageFriend();
        friends->InitializeMapRankByType();
    }

    // The IDs in ranking order, each with its rank ("g-1:1").
    [[nodiscard]] std::vector<std::string> RankingOrder() const {
        std::vector<std::string> order;
        for (int i = 0;; ++i) {
            const Friend::srdFriend entry = friends->GetFriendInformationByOrderIndex(i);
            if (entry.ID.empty()) break;
            order.push_back(entry.ID + ":" + std::to_string(entry.FriendRank()));
        }
        return order;
    }

    // The IDs of one kind list in its order.
    [[nodiscard]] std::vector<std::string> KindList(FriendType type) const {
        std::vector<std::string> ids;
        for (int i = 0; i < friends->GetFriendCountByType(type); ++i)
            ids.push_back(friends->GetFriendInformationByFriendType(type, i).ID);
        return ids;
    }

    // Moves the device clock on by whole minutes.
    void AdvanceMinutes(int minutes) { now += static_cast<std::int64_t>(minutes) * 60'000; }

    Friend* friends = nullptr;
    int slotCount = 6;
    ConfirmTypes::ConfirmAnswerCallback lastAnswer;
};

}  // namespace game::test
