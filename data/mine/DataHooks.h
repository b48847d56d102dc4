#pragma once
// DataHooks are the calls the player data makes into the subsystems above it: the present
// scene's hooks, the screens that show the data (lobby world, mailbox, world unlocking, the
// in-game display, the reward popup), the dialog, the friend list, the tutorial phase and the
// command builders.
// Each member is named after the call it stands for; an empty member does nothing (a query
// answers its neutral value), so the data runs and tests alone. The scenes, screens and the
// transport fill them in when they start; tests install recording ones.
// Use: DataHooks::Main().OnUpdatePlayerStatus = [] { Scene::GetPresentScene()->OnUpdatePlayerStatus(); };

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/define/DEFINE_GAME.h"
#include "data/card/cldCardElement.h"
#include "data/item/ItemIndex.h"
#include "data/mine/MineTypes.h"
#include "data/shop/srd_COMMAND_CTOS_ITEM_PURCHASE.h"
#include "engine/json/Json.h"
#include "engine/routines/Routine.h"

namespace game {

struct DataHooks {
    // The failure callback of a command: a step routine the transport starts with the call's
    // parameter (for ITEM_USE, the item index as an int).
    using FailureCallBack = std::function<engine::Routine(const std::any& vaParam)>;

    // ---- the present scene ----
    std::function<void()> OnUpdatePlayerInfo;
    std::function<void()> OnUpdatePlayerStatus;
    std::function<void()> OnChangeAchievement;

    // ---- screens ----
    // The in-game display of the single-player room scene (only when that scene is present).
    std::function<void(bool blUpdateBlind)> UpdateItemSlot;
    // The lobby world screen.
    std::function<void()> LobbyWorldOnChangePostList;
    std::function<void()> LobbyWorldOnUnlockingWorld;
    // The mailbox, only while it is open.
    std::function<void()> MessageManagementOnChangePostList;
    // The world-unlocking screen, only while it is open.
    std::function<void()> UnlockingWorldOnChangeCooperationState;
    // The dialog FRIEND_INVITE_REQUEST over the highest menu with the requester's nickname,
    // answered by the friend list; the answer reads `param` back as the dialog's callback list.
    std::function<void(const std::string& stNick, const MineTypes::srdFriendInviteParam& param)>
        ShowFriendInviteRequest;

    // ---- other data managers ----
    // The friend list's create-or-update of one entry (kind 0 is the player's own entry).
    std::function<void(int enFriendType, const std::string& stID, bool blWithSort, int itStage, int itStar,
                       const std::string& stNick, const std::string& stPortrait)>
        UpdateFriendInfo;

    // ---- command builders ----
    std::function<void(endItemIndex enItemIndex, int itX, int itY, FailureCallBack cbFailure)>
        Func_COMMAND_CTOS_ITEM_USE;
    std::function<void(std::int64_t lnPostIndex)> Func_COMMAND_CTOS_FUNC_POST_TAKE;
    std::function<void()> Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL;
    std::function<void(const engine::OrderedJson& jsData)> Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE;

    // ---- cards, magic balls and the shop ----
    // The reward popup over the highest open menu on its gem tab: a ball reached a new level.
    std::function<void(endPlayerBallType enBallType, int itLevel)> RewardShowGem;
    // The card-use command: the slot, the card and the cell it aims at.
    std::function<void(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY)>
        Func_COMMAND_CTOS_CARD_USE;
    // The purchase command with the purchase's fields; the failure callback runs when the
    // request fails or the server reports an error.
    std::function<void(const srd_COMMAND_CTOS_ITEM_PURCHASE& srPurchase, FailureCallBack cbFailure)>
        Func_COMMAND_CTOS_ITEM_PURCHASE;

    // The hooks the game runs with.
    static DataHooks& Main();
    // Every hook empty again.
    static void ResetForTests() { Main() = DataHooks{}; }
};

}  // namespace game
