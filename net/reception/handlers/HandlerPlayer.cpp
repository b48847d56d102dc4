// Reply handlers: the player entries (information, currencies, items, cards, balls, friends,
// achievement progress).
#include <algorithm>
#include <vector>

#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/handlers/ReplyCardData.h"
#include "net/reception/handlers/ReplyFriendData.h"
#include "net/reception/handlers/ReplyTargets.h"

namespace game {
namespace {

using C = endSTOCCommand;

}  // namespace

void Reception::Func_COMMAND_STOC_PLAYER_MY_INFO(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_INFO, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Mine* mine = Mine::Instance()) mine->OnReceivePlayerInfo(entry.Node());
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_STATUS(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_STATUS, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Mine* mine = Mine::Instance()) mine->OnReceivePlayerStatus(entry.Node());
    ScreenHooks& hooks = ScreenHooks::Main();
    if (ReplyTargets::IsMenuOpen("MenuShopItem"))
        ScreenHooks::Call(hooks.MenuShopItem_OnUpdatePlayerStatus, "MenuShopItem.OnUpdatePlayerStatus");
    if (ReplyTargets::IsMenuOpen("MenuGameEnd"))
        ScreenHooks::Call(hooks.MenuGameEnd_OnUpdatePlayerStatus, "MenuGameEnd.OnUpdatePlayerStatus");
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_BALL(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_BALL, jsData);
    if (!entry.RequireObject().Valid()) return;
    ReplyCardData::ApplyBalls(entry);
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_CARD(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_CARD, jsData);
    if (!entry.RequireObject().Valid()) return;
    ReplyCardData::ParseMineCard(entry.Node());
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_ITEM(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    struct Row {
        int item, count, param;
    };
    ReplyEntry entry(C::PLAYER_MY_ITEM, jsData);
    entry.RequireObject();
    const int total = entry.Int("TotalCount");
    // A count beyond the reply's own members can only name missing rows.
    const int listed = std::min(total, static_cast<int>(entry.Node().Size()));
    std::vector<Row> rows;
    for (int i = 0; i < listed; ++i) {
        const std::string key = "i" + std::to_string(i);
        const JsonNode row = entry.Object(key);
        if (!row.Exists()) {
            Debug::LogWarning("[경고] 아이템 정보 없음 (Key : PLAYER_MY_ITEM/" + key + ") 건너뜀");
            continue;
        }
        rows.push_back({entry.Int(row, "i"), entry.Int(row, "c"), entry.Int(row, "p")});
    }
    if (!entry.Valid()) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    mine->Item.clear();
    for (const Row& row : rows)
        mine->SetItemCount(static_cast<endItemIndex>(row.item), row.count, 0, 0, row.param);
    mine->OnChangeItem(false);
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_FRIEND(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_FRIEND, jsData);
    if (!entry.RequireObject().Valid()) return;
    ReplyFriendData::OnReceiveFriend(entry.Node());
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_ACHIEVEMENT(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_ACHIEVEMENT, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Mine* mine = Mine::Instance()) mine->ParseAchievementElement(entry.Node());
}

}  // namespace game
