/*
 * Binds the parts of one reward row and fills it in two steps. Initialize must come first: it
 * stores the slot and grade, looks up the icons, labels and anchor under the row's own object and
 * places the row against its container. Coordinate then keeps the grade's record and sets both
 * numbers to zero, ready for a count driven from outside the row.
 */
#include "screens/world/rank/PrefabSlotWorldRankReward.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/social/SocialUi.h"
#include "screens/social/list/RowPlacement.h"

namespace game {

PrefabSlotWorldRankReward::PrefabSlotWorldRankReward() {
    SetHandler("OnClickFunc", [this](const engine::Message& message) {
        StartRoutine(OnClickFunc(engine::ClickCaller(message)), "OnClickFunc");
    });
}

void PrefabSlotWorldRankReward::Initialize(int itSlotIndex, endRoomClearGrade enGrade,
                                           engine::GameObject* cgContainer) {
    DataSlotIndex = itSlotIndex;
    DataGrade = enGrade;
    // Reads DataGrade to pick the icon, so the grade has to be stored before this call.
    InitializeGrade();
    InitializeReward();
    SpriteBG = social::FindHandle<engine::UISprite>(Owner(), "");
    social::SetSprite(SpriteBG.Get(), RowPlacement::BackgroundName(itSlotIndex));
    ObjectUnderLine = social::FindObject(Owner(), "_spUnderDottedLine");
    // Only the first row, slot 0, shows the dotted line.
    social::Show(ObjectUnderLine.Get(), itSlotIndex == 0);
    Anchor_Main = social::FindHandle<engine::UIAnchor>(Owner(), "");
    if (engine::UIAnchor* anchor = Anchor_Main.Get()) {
        // The container is set before the anchor updates, so the row is placed against the new
        // container at once.
        anchor->SetContainer(cgContainer);
        anchor->UpdateAnchor();
    }
}

void PrefabSlotWorldRankReward::InitializeGrade() {
    TransformGrade = social::FindObject(Owner(), "_spGrade");
    SpriteGradeIcon = social::FindHandle<engine::UISprite>(TransformGrade.Get(), "_spGradeIcon");
    const int grade = static_cast<int>(DataGrade);
    // The grade indexes the icon name table, so a value below zero or from the maximum count up
    // leaves the icon as it was.
    if (grade >= 0 && grade < static_cast<int>(endRoomClearGrade::ROOM_CLEAR_GRADE_MAX_COUNT))
        social::SetSprite(SpriteGradeIcon.Get(), WORLD_RANK_GRADE_IMAGE_NAME[grade]);
    LabelGradeValue = social::FindHandle<engine::UILabel>(TransformGrade.Get(), "_lbCount");
}

void PrefabSlotWorldRankReward::InitializeReward() {
    TransformReward = social::FindObject(Owner(), "_wgReward");
    SpriteRewardIcon = social::FindHandle<engine::UISprite>(TransformReward.Get(), "_spIcon");
    LabelRewardValue = social::FindHandle<engine::UILabel>(TransformReward.Get(), "_lbValue");
}

void PrefabSlotWorldRankReward::Coordinate(const srdGradeElement& srElement) {
    DataElement = srElement;
    // Zero is only the starting text; the real figures wait in DataElement.
    social::SetText(LabelGradeValue.Get(), "0");
    social::SetText(LabelRewardValue.Get(), "0");
}

void PrefabSlotWorldRankReward::SetActive(bool blVisible) {
    social::Show(Owner(), blVisible);
}

bool PrefabSlotWorldRankReward::GetActive() const {
    return Owner()->ActiveSelf();
}

engine::Routine PrefabSlotWorldRankReward::OnClickFunc(engine::GameObject* /*cgEventCaller*/) {
    co_return;
}

}  // namespace game
