/*
 * Looks up the four parts of a limit line by path and later fills them for a turn or a time stage.
 * Bind writes handles into the caller's own variables and Show works on those, so Bind has to run
 * first; nothing is kept here between calls.
 */
#include "screens/play/widgets/GoalLimitStrip.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/play/PlayLabels.h"

namespace game {
namespace {

template <class T>
engine::Handle<T> PartAt(const engine::GameObject* root, const std::string& path) {
    // A null root, an unknown path and a missing component all end in an empty handle instead of
    // an error.
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

void ShowIcon(const GoalLimitStrip::Icon& icon, bool blShown) {
    if (engine::UISprite* sprite = icon.Get()) sprite->Owner()->SetActive(blShown);
}

}  // namespace

void GoalLimitStrip::Bind(const engine::GameObject* root, const std::string& descPath, Icon& turnIcon,
                          Icon& timeIcon, Label& limit, Label& caption) {
    turnIcon = PartAt<engine::UISprite>(root, descPath + "_spIconTurn");
    timeIcon = PartAt<engine::UISprite>(root, descPath + "_spIconTime");
    limit = PartAt<engine::UILabel>(root, descPath + "_lbValue");
    caption = PartAt<engine::UILabel>(root, descPath + "_lbTextRight");
}

void GoalLimitStrip::Show(endRoomStageClearType enClearType, int itLimit, const Icon& turnIcon,
                          const Icon& timeIcon, const Label& limit, const Label& caption) {
    const bool time = enClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    // Leaves before anything is touched; past this line, time == false can only mean a turn stage.
    if (!time && enClearType != endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN) return;
    // Both icons are set on each fill, so a strip reused for the other type drops its old icon.
    ShowIcon(turnIcon, !time);
    ShowIcon(timeIcon, time);
    PlayLabels::SetText(limit.Get(), std::to_string(itLimit));
    PlayLabels::SetKey(caption.Get(), time ? "TEXT_GAME_READY_TARGET_DESC_TIME_RIGHT"
                                           : "TEXT_GAME_READY_TARGET_DESC_TURN_RIGHT");
}

}  // namespace game
