// Mine: the item stock, the boosters bought for the stage, and the use of an in-game item: the
// board's request, start and end, the command to the server, and the booking of its answer.
#include "board/rules/GameBoard.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumText.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"

namespace game {
namespace {

// The number passes through unchanged and only the type changes, so both enums must number the
// items alike.
BoardItem ToBoard(endItemIndex item) {
    return static_cast<BoardItem>(static_cast<int>(item));
}

}  // namespace

// ---- item stock ----

void Mine::SetItemCount(endItemIndex enItemIndex, int itItemCount, std::int64_t lnRegenTime, int itRegenStage,
                        int itParamInt) {
    // An item already in stock keeps its UseCount, because only the other four fields are
    // overwritten; OnUseItem relies on this when it books a use.
    srdItem& item = Item[enItemIndex];  // a new item starts with UseCount 0
    item.Count = itItemCount;
    item.RegenTime = lnRegenTime;
    item.RegenStage = itRegenStage;
    item.ParamInt = itParamInt;
}

// Changes only an existing record and never creates one. The result is true only when the value
// really changed, so an item not in stock and an equal count both give false.
bool Mine::SetItemUseCount(endItemIndex enItemIndex, int itItemUseCount) {
    const auto found = Item.find(enItemIndex);
    if (found == Item.end() || found->second.UseCount == itItemUseCount) return false;
    found->second.UseCount = itItemUseCount;
    return true;
}

// The pointer leads into Item itself and is null for an item not in stock. Do not hold it across a
// change that removes the record.
const Mine::srdItem* Mine::GetItem(endItemIndex enItemIndex) const {
    const auto found = Item.find(enItemIndex);
    return found == Item.end() ? nullptr : &found->second;
}

// An item not in stock counts as 0, so callers cannot tell it from one that is used up; GetItem
// can.
EncryptInt Mine::GetItemCount(endItemIndex enItemIndex) const {
    const srdItem* item = GetItem(enItemIndex);
    return item ? item->Count : EncryptInt(0);
}

EncryptInt Mine::GetItemRegenStage(endItemIndex enItemIndex) const {
    const srdItem* item = GetItem(enItemIndex);
    return EncryptInt(item ? item->RegenStage : 0);
}

int Mine::GetItemUseCount(endItemIndex enItemIndex) const {
    const srdItem* item = GetItem(enItemIndex);
    return item ? item->UseCount : 0;
}

int Mine::GetItemParamInt(endItemIndex enItemIndex) const {
    const srdItem* item = GetItem(enItemIndex);
    return item ? item->ParamInt : 0;
}

// blUpdateBlind is only handed on to the hook. Outside a private room, or with no hook set, the
// call does nothing.
void Mine::OnChangeItem(bool blUpdateBlind) {
    if (SceneInformation.SceneType != endSceneType::ROOM_PRIVATE) return;
    if (DataHooks::Main().UpdateItemSlot) DataHooks::Main().UpdateItemSlot(blUpdateBlind);
}

// ---- pre-items ----

void Mine::AssignPreItems(const JsonNode& jsData) {
    // The former boosters go first, so a reply with a total of 0 leaves the list empty instead of
    // keeping those of the stage before.
    PreItem.clear();
    const int total = jsData.GetInt("TotalPreItem");
    // A count beyond the reply's own members can only name missing entries.
    const int listed = std::min(total, static_cast<int>(jsData.Size()));
    // A total of 3 reads PreItem_0, PreItem_1 and PreItem_2. A gap in the numbering skips that
    // entry only, and the later ones are still read.
    for (int i = 0; i < listed; ++i) {
        const JsonNode entry = jsData["PreItem_" + std::to_string(i)];
        if (!entry.IsObject()) {
            Debug::LogWarning("[경고] 사전 아이템 없음 (Key : " + entry.Path() + ") 건너뜀");
            continue;
        }
        const int index = entry.GetInt("Index");
        srdPreItem item;
        item.Index = index;
        item.ParamInt = entry.GetInt("ParamInt");
        item.Count = entry.GetInt("Count");
        // emplace leaves an existing key alone, so of two entries with the same Index the first
        // stays and the second is only logged.
        if (!PreItem.emplace(static_cast<endItemIndex>(index), item).second) {
            Debug::LogWarning(
                TextFormat::Format("[경고] 사전 아이템 중복 (Index : {0}) 처음 것을 씀", {index}));
        }
    }
}

int Mine::GetPreItemParamInt(endItemIndex enItemIndex) const {
    const auto found = PreItem.find(enItemIndex);
    return found == PreItem.end() ? 0 : static_cast<int>(found->second.ParamInt);
}

// ---- item use ----

bool Mine::RequestItemUse(endItemIndex enItemIndex) {
    // False without a board; otherwise the board alone decides whether the item may be used now.
    return Board != nullptr && Board->RequestItemUse(ToBoard(enItemIndex));
}

// The float is the board's own answer, and 0 stands for having no board.
float Mine::ProcessItemUseStart(endItemIndex enItemIndex, int itX, int itY) {
    return Board != nullptr ? Board->ProcessItemUseStart(ToBoard(enItemIndex), itX, itY) : 0.0f;
}

// Only sends the command. Nothing is taken from the stock here: the use is booked in OnUseItem,
// and a failed sending comes back through the callback.
void Mine::ProcessItemUseRequest(endItemIndex enItemIndex, int itX, int itY) {
    if (Board == nullptr) return;
    if (!DataHooks::Main().Func_COMMAND_CTOS_ITEM_USE) {
        Debug::LogWarning("[경고] 아이템 사용 명령을 보낼 곳이 없음 (Type : " + EnumText::Name(enItemIndex) +
                          ")");
        return;
    }
    // The callback holds a bare this pointer, so this Mine must still exist when the answer
    // arrives.
    DataHooks::Main().Func_COMMAND_CTOS_ITEM_USE(enItemIndex, itX, itY, [this](const std::any& vaParam) {
        return OnProcessItemUseRequestFailed(vaParam);
    });
}

// The board carries out the item's effect before the stock is booked. With blUpdateInventory
// false, OnUseItem is left out as a whole: no count, no achievement point and no server-finished
// flag.
void Mine::ProcessItemUseFeedBack(endItemIndex enItemIndex, int itX, int itY, bool blUpdateInventory) {
    if (Board == nullptr) return;
    Board->ProcessItemUse(ToBoard(enItemIndex), itX, itY);
    if (blUpdateInventory) OnUseItem(enItemIndex);
}

void Mine::ProcessItemUseEnd(endItemIndex enItemIndex, int itX, int itY) {
    if (Board != nullptr) Board->ProcessItemUseEnd(ToBoard(enItemIndex), itX, itY);
}

void Mine::ProcessItemCancel(endItemIndex enItemIndex) {
    if (Board != nullptr) Board->ProcessItemCancel(ToBoard(enItemIndex));
}

// Books one use: the achievement point, the stock, the board's ItemUsed mark, the slot display,
// and last the server half of the item's process.
void Mine::OnUseItem(endItemIndex enItemIndex) {
    if (Board == nullptr) return;
    AddAchievementPoint(endAchievementType::USE_ITEM, std::to_string(static_cast<int>(enItemIndex)));
    // The item keeps its strength: a second use in the same game reads the same parameter as
    // the first, not 0, until the next item list replaces the record.
    const srdItem before = Item.contains(enItemIndex) ? Item[enItemIndex] : srdItem{};
    // With Count 3, UseCount 0 and ParamInt 5 the record becomes Count 2, UseCount 1 and ParamInt
    // 5; the regeneration time and stage go to 0.
    SetItemCount(enItemIndex, static_cast<int>(before.Count) - 1, 0, 0, before.ParamInt);
    // Must follow SetItemCount, which creates a missing record; SetItemUseCount would refuse an
    // item without one.
    SetItemUseCount(enItemIndex, before.UseCount + 1);
    Board->ProcessInformation.ItemUsed = true;
    OnChangeItem(true);
    FinishItemServerProcess();
}

// Marks the server half of an item use as done. The board returns to IDLE from here only if the
// client half is done too and the board is still HOLDING.
void Mine::FinishItemServerProcess() {
    if (Board == nullptr) return;
    Board->SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    // Comparing with the whole mask demands both bits; a plain non-zero test would already pass
    // with one of them.
    const endBoardFlag both =
        endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED | endBoardFlag::ITEM_SERVER_PROCESS_FINISHED;
    if (Board->GetState() == endBoardState::HOLDING && (Board->Flag & both) == both)
        Board->SetState(endBoardState::IDLE, true);
}

// The routine form that the command's callback needs. The parameter is taken by value so that it
// lives in the routine's own frame, and the work stays in a plain method that can be called
// without a routine.
engine::Routine Mine::OnProcessItemUseRequestFailed(std::any vaParam) {
    ProcessItemUseRequestFailed(vaParam);
    co_return;
}

// The failed item may arrive as an int or as endItemIndex. The pointer form of any_cast gives null
// on another type instead of throwing, so an unexpected content is logged as item 0.
void Mine::ProcessItemUseRequestFailed(const std::any& vaParam) {
    int item = 0;
    if (const int* number = std::any_cast<int>(&vaParam))
        item = *number;
    else if (const endItemIndex* index = std::any_cast<endItemIndex>(&vaParam))
        item = static_cast<int>(*index);
    Debug::LogError(
        "[오류] 아이템 사용 서버 전송 실패 (Type : " + EnumText::Name(static_cast<endItemIndex>(item)) + ")");
    // A failed sending also ends the server half, since the board would otherwise stay in HOLDING
    // waiting for it. The stock and the use count remain as they were.
    FinishItemServerProcess();
}

}  // namespace game
