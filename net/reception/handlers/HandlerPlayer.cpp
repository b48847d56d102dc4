// Reply handlers: the player entries (information, currencies, items, cards, balls, friends,
// achievement progress).
#include <algorithm>
#include <vector>

#include "core/define/DEFINE_GAME.h"
#include "core/platform/Debug.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/handlers/ReplyTargets.h"

namespace game {
namespace {

using C = endSTOCCommand;

}  // namespace

// Mine gets the whole node and reads it itself; without a Mine instance the reply has no effect.
void Reception::Func_COMMAND_STOC_PLAYER_MY_INFO(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_INFO, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Mine* mine = Mine::Instance()) mine->OnReceivePlayerInfo(entry.Node());
}

// Mine takes the new status first and the open menus are told afterwards. Their hooks get no data
// with the call, so telling them earlier would announce a change that had not happened yet.
void Reception::Func_COMMAND_STOC_PLAYER_MY_STATUS(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_STATUS, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Mine* mine = Mine::Instance()) mine->OnReceivePlayerStatus(entry.Node());
    ScreenHooks& hooks = ScreenHooks::Main();
    if (ReplyTargets::IsMenuOpen("MenuShopItem")) hooks.MenuShopItem_OnUpdatePlayerStatus();
    if (ReplyTargets::IsMenuOpen("MenuGameEnd")) hooks.MenuGameEnd_OnUpdatePlayerStatus();
}

// Works in two passes: read the balls for the whole range of types, then apply them. A fault found
// in the last ball thus keeps the first ones from being applied as well, and Mine is not left with
// a mix of old and new levels.
void Reception::Func_COMMAND_STOC_PLAYER_MY_BALL(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    struct Ball {
        int level;
        std::int64_t upgradeTime, upgradeTotalTime, upgradeDuration;
        int needCoin, needDiamond, maxLevel, usedStar;
    };
    ReplyEntry entry(C::PLAYER_MY_BALL, jsData);
    entry.RequireObject();
    std::vector<Ball> balls;
    // MAX_PLAYER_BALL_TYPE is the exclusive end. Type 0 is read from "Ball_0", type 1 from
    // "Ball_1", and so on; the place in the vector is the ball type, so an entry must not be
    // skipped or reordered.
    for (int type = 0; type < static_cast<int>(endPlayerBallType::MAX_PLAYER_BALL_TYPE); ++type) {
        const JsonNode ball = entry.Object("Ball_" + std::to_string(type));
        balls.push_back({entry.Int(ball, "Level"), entry.Int64(ball, "UpgradeTime"),
                         entry.Int64(ball, "UpgradeTotalTime"), entry.Int64(ball, "UpgradeDuration"),
                         entry.Int(ball, "UpgradeNeedCoin"), entry.Int(ball, "UpgradeNeedDiamond"),
                         entry.Int(ball, "MaxLevel"), entry.Int(ball, "UsedStar")});
    }
    if (!entry.Valid()) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    for (std::size_t type = 0; type < balls.size(); ++type) {
        const Ball& b = balls[type];
        // SetBall takes a long row of plain numbers, and their order here must match its
        // parameters, since the compiler would not notice two swapped integers.
        mine->SetBall(static_cast<endPlayerBallType>(type), b.level, b.upgradeTime, b.upgradeTotalTime,
                      b.upgradeDuration, b.needCoin, b.needDiamond, b.maxLevel, b.usedStar);
    }
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_CARD(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_CARD, jsData);
    if (!entry.RequireObject().Valid()) return;
    // The cards are parsed before the collection is notified, so a screen that redraws on the
    // notice finds the new list.
    if (Mine* mine = Mine::Instance()) mine->ParseMineCard(entry.Node());
    // A notice to an open collection; without the card screens there is nothing to tell.
    if (const auto& changed = ScreenHooks::Main().MenuCardManagement_OnChangeCardList) changed();
}

// Replaces the player's whole item list. Rows are gathered first and the old list is cleared only
// after the reply has passed its check, so a bad reply leaves the items as they were.
void Reception::Func_COMMAND_STOC_PLAYER_MY_ITEM(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    struct Row {
        int item, count, param;
    };
    ReplyEntry entry(C::PLAYER_MY_ITEM, jsData);
    entry.RequireObject();
    // A total of zero or less gives no rows; if the reply is valid, the list then ends up empty.
    const int total = entry.Int("TotalCount");
    // A count beyond the reply's own members can only name missing rows.
    const int listed = std::min(total, static_cast<int>(entry.Node().Size()));
    // For example, a TotalCount of 50 in a reply that holds three rows and the count itself has
    // four members, so the loop tries "i0" to "i3" and stops there instead of logging 47 missing
    // rows.
    std::vector<Row> rows;
    for (int i = 0; i < listed; ++i) {
        const std::string key = "i" + std::to_string(i);
        const JsonNode row = entry.Object(key);
        // A missing row is logged and passed over, and the rows after it are still read.
        if (!row.Exists()) {
            Debug::LogWarning("[경고] 아이템 정보 없음 (Key : PLAYER_MY_ITEM/" + key + ") 건너뜀");
            continue;
        }
        // Inside a row "i" is the item index, "c" the count and "p" the extra parameter; the "i"
        // of the row keys is a prefix and unrelated.
        rows.push_back({entry.Int(row, "i"), entry.Int(row, "c"), entry.Int(row, "p")});
    }
    if (!entry.Valid()) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    // Items that the reply does not list disappear with this, as the loop below adds back just the
    // rows read.
    mine->Item.clear();
    for (const Row& row : rows)
        mine->SetItemCount(static_cast<endItemIndex>(row.item), row.count, 0, 0, row.param);
    // Called once after the last row, so that the change is announced for the finished list and
    // not for a half-filled one.
    mine->OnChangeItem(false);
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_FRIEND(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_FRIEND, jsData);
    if (!entry.RequireObject().Valid()) return;
    // The friend data goes to Friend, not to Mine as in the other player entries.
    if (Friend* friends = Friend::Instance()) friends->OnReceiveFriend(entry.Node());
}

void Reception::Func_COMMAND_STOC_PLAYER_MY_ACHIEVEMENT(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::PLAYER_MY_ACHIEVEMENT, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Mine* mine = Mine::Instance()) mine->ParseAchievementElement(entry.Node());
}

}  // namespace game
