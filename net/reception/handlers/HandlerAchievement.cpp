// Reply handlers: the achievement entries.
#include <utility>
#include <vector>

#include "core/values/EnumText.h"
#include "data/mine/Mine.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/ReceptionTableCache.h"
#include "net/reception/handlers/ReplyTargets.h"

namespace game {
namespace {

using C = endSTOCCommand;

}  // namespace

// Takes achievement replies to the player state and the reward menu: the list goes through
// ReceptionTableCache to the parsers in Mine, a reward reply opens the reward menu, and update and
// request replies change the points Mine holds. Each handler wraps its data in a ReplyEntry, reads
// the fields it needs and asks Valid before it acts, so an entry that does not read changes
// nothing. Mine is looked up where it is used, and a null instance ends the work quietly.
void Reception::Func_COMMAND_STOC_ACHIEVEMENT_LIST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ACHIEVEMENT_LIST, jsData);
    if (!entry.RequireObject().Valid()) return;
    ReceptionTableCache::Apply(
        C::ACHIEVEMENT_LIST, jsData,
        [](const engine::OrderedJson& table) {
            if (Mine* mine = Mine::Instance())
                mine->ParseAchievementList(JsonNode(table, "ACHIEVEMENT_LIST"));
        },
        [](const engine::OrderedJson& table) {
            // Although passed last, this parser runs first, and it gets the whole entry where the
            // one above gets the table.
            if (Mine* mine = Mine::Instance())
                mine->ParseTodayAchievementList(JsonNode(table, "ACHIEVEMENT_LIST"));
        });
}

void Reception::Func_COMMAND_STOC_ACHIEVEMENT_REWARD(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ACHIEVEMENT_REWARD, jsData);
    entry.RequireObject();
    (void)entry.Int("Star");
    // Star is read for its check alone: the value is not used, but a bad one keeps the menu from
    // opening.
    if (!entry.Valid()) return;
    ScreenHooks::Main().MenuReward_Show(ReplyTargets::HighestMenu(),
                                        ScreenHooks::endRewardTabType::TAB_ACHIEVEMENT,
                                        std::vector<JsonNode>{entry.Node()["Reward"]});
}

void Reception::Func_COMMAND_STOC_ACHIEVEMENT_UPDATE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ACHIEVEMENT_UPDATE, jsData);
    entry.RequireObject();
    const JsonNode update = entry.Object("Update");
    // The keys of Update are data, not fixed names. They are gathered with their points first and
    // applied after the whole object has read, so one bad number leaves all cached points as they
    // were.
    std::vector<std::pair<std::string, int>> points;
    for (const JsonNode::Member& member : update.Members())
        points.emplace_back(member.Key, entry.Int(update, member.Key));
    if (!entry.Valid()) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    for (const auto& [key, point] : points) mine->DeleteCachedAchievementPoint(key, point);
}

void Reception::Func_COMMAND_STOC_ACHIEVEMENT_REQUEST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ACHIEVEMENT_REQUEST, jsData);
    entry.RequireObject();
    const JsonNode list = entry.Array("Achievement");
    if (!entry.Valid()) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    // Each element stands alone: one that does not read is skipped and the others go on.
    for (const JsonNode& element : list.Children()) {
        // Type has no default: an element whose text names no member is dropped at the test below.
        const std::optional<std::string> typeText = element["Type"].TryString();
        const std::optional<endAchievementType> type =
            typeText ? EnumText::Parse<endAchievementType>(*typeText) : std::nullopt;
        const JsonNode targetNode = element["Target"];
        const JsonNode pointNode = element["Point"];
        // A null Target becomes an empty text and a null Point becomes 0, while a value of the
        // wrong kind gives nullopt and drops the element.
        const std::optional<std::string> target =
            targetNode.IsNull() ? std::string() : targetNode.TryString();
        const std::optional<int> point = pointNode.IsNull() ? 0 : pointNode.TryInt();
        if (!type || !target || !point) continue;
        mine->AddAchievementPoint(*type, *target, EncryptInt(*point));
    }
}

}  // namespace game
