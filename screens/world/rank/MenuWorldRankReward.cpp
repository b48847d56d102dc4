/*
 * Shows the coins earned per grade and counts them up row by row. Coordinate copies the reply into
 * the rows and starts a repeating tick; OnUpdateGradual then starts one number at a time, using
 * IndexAnimationSlot and the flags in each row's element to know what is left. After the last row
 * the tick ends itself and a message with the total follows.
 */
#include "screens/world/rank/MenuWorldRankReward.h"

#include "core/media/Sound.h"
#include "core/text/TextFormat.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"

namespace game {

MenuWorldRankReward::MenuWorldRankReward() {
    // The repeating invoke calls by name, so the handler must be registered under the same
    // constant.
    SetHandler(UPDATE_METHOD, [this](const engine::Message&) { OnUpdateGradual(); });
}

MenuWorldRankReward* MenuWorldRankReward::Show(Menu* cmOpendMenu, const JsonNode& rjsData) {
    auto* popup = Menu::GetMenu<MenuWorldRankReward>(9, false);
    if (popup == nullptr) return nullptr;
    // The rows are filled before the menu opens; if no popup is found, nothing opens and the
    // caller gets null.
    popup->Coordinate(rjsData);
    Menu::OpenMenu(kClassName, cmOpendMenu, Scene::GetMenuCameraLayer());
    return popup;
}

void MenuWorldRankReward::Awake() {
    Menu::Awake();
    InitializeComponents();
}

void MenuWorldRankReward::InitializeComponents() {
    engine::GameObject* contents = Owner()->Find("_obContentsPanel");
    Panel_Content = social::FindHandle<engine::UIPanel>(contents, "");
    Panel_Pettern = social::FindHandle<engine::UIPanel>(Owner(), "00. BG/_pnPettern_Trickle");
    InitializeComponents_Contents();
    InitializeComponents_Desc();
}

void MenuWorldRankReward::InitializeComponents_Contents() {
    engine::GameObject* contents = Owner()->Find("_obContentsPanel");
    TransformContents = social::FindObject(contents, "02. Contents");
    ObjectDefaultContanier = social::FindObject(contents, "_wgDefaultContaniner");
    engine::GameObject* rows = TransformContents.Get();
    // Gold on top: each row hangs below the one of the next grade.
    for (int i = MAX_SLOT - 1; i >= 0; --i) {
        engine::GameObject* child = rows && i < rows->ChildCount() ? rows->Child(i) : nullptr;
        auto* row = child ? child->GetComponent<PrefabSlotWorldRankReward>() : nullptr;
        ArrayRewardSlot[static_cast<std::size_t>(i)] = engine::Handle<PrefabSlotWorldRankReward>(row);
        if (row == nullptr) continue;
        // Row i hangs on row i + 1, stored one pass earlier, so the loop must run downwards. The
        // top row hangs on the default container, and a row whose upper neighbour is missing gets
        // a null container.
        engine::GameObject* container =
            i == MAX_SLOT - 1 ? ObjectDefaultContanier.Get() : (Row(i + 1) ? Row(i + 1)->Owner() : nullptr);
        row->Initialize(i, static_cast<endRoomClearGrade>(i), container);
    }
}

void MenuWorldRankReward::InitializeComponents_Desc() {
    engine::GameObject* contents = Owner()->Find("_obContentsPanel");
    TransformDesc = social::FindObject(contents, "03. Desc");
    LabelDesc = social::FindHandle<engine::UILabel>(TransformDesc.Get(), "_lbValue");
}

void MenuWorldRankReward::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    // The pattern stays behind the contents: a DataDepth of 10 gives 11 and 12.
    if (engine::UIPanel* pattern = Panel_Pettern.Get()) pattern->SetDepth(DataDepth + 1);
    if (engine::UIPanel* content = Panel_Content.Get()) content->SetDepth(DataDepth + 2);
}

bool MenuWorldRankReward::Coordinate(const JsonNode& rjsData) {
    // A reply without a total reads as 0 and takes the empty path, whatever its grades say.
    TotalCoin = rjsData.GetInt("TotalCoin", 0);
    if (TotalCoin == 0) {
        // Nothing earned: the rows show zeros, never the counts of an earlier reward.
        CancelInvoke(UPDATE_METHOD);
        for (int i = 0; i < MAX_SLOT; ++i)
            if (PrefabSlotWorldRankReward* row = Row(i)) row->Coordinate({});
        return true;
    }
    for (int n = 1; n <= MAX_SLOT; ++n) {
        // A grade missing from the reply counts as none of either.
        const JsonNode grade = rjsData[TextFormat::Format("Grade_{0}", {n})];
        srdGradeElement element;
        element.Count = grade.GetInt("Count", 0);
        element.RewardValue = grade.GetInt("Coin", 0);
        // A zero has nothing to count up, so its flag stays off and the tick passes over it.
        element.UsuCountAnimation = element.Count != 0;
        element.UsuRewardAnimation = element.RewardValue != 0;
        // Grades count from 1 and rows from 0: "Grade_1" fills row 0.
        if (PrefabSlotWorldRankReward* row = Row(n - 1)) row->Coordinate(element);
    }
    IndexAnimationSlot = 0;
    // Stops a tick left from an earlier reward, so that two do not run side by side.
    CancelInvoke(UPDATE_METHOD);
    InvokeRepeating(UPDATE_METHOD, 0, UPDATE_INTERVAL);
    if (Sound::IsUsable()) Sound::Instance()->PlayEffect("Effect/Score", 1.0f, 0);
    return true;
}

// One step per tick. For a row with count 3 and 50 coins, one tick starts the count and leaves the
// index alone; once that label is done, a later tick starts the coins and moves to the next row.
// The next row waits in turn, because nothing new starts while a label is still running.
void MenuWorldRankReward::OnUpdateGradual() {
    if (Update_GradualLabel()) return;
    if (IndexAnimationSlot >= MAX_SLOT) {
        // A popup hidden by now gets no message, but the tick is cancelled either way.
        if (GetVisible() && Owner()->ActiveInHierarchy())
            StartRoutine(OnShowRewardDesc(), "OnShowRewardDesc");
        CancelInvoke(UPDATE_METHOD);
        return;
    }
    PrefabSlotWorldRankReward* row = Row(IndexAnimationSlot);
    // A missing row costs one tick and is passed over, so the sequence still reaches its end.
    if (row == nullptr) {
        ++IndexAnimationSlot;
        return;
    }
    // A reference, so a flag cleared below stays cleared in the row and its number is not started
    // twice.
    srdGradeElement& element = row->DataElement;
    if (element.UsuCountAnimation) {
        AddGradualLabel(element.Count, row->LabelGradeValue.Get(), COUNT_TIME, true);
        element.UsuCountAnimation = false;
        return;
    }
    if (element.UsuRewardAnimation) {
        AddGradualLabel(element.RewardValue, row->LabelRewardValue.Get(), COUNT_TIME, true);
        element.UsuRewardAnimation = false;
    }
    ++IndexAnimationSlot;
}

engine::Routine MenuWorldRankReward::OnShowRewardDesc() {
    // Leaves the finished numbers on view for a moment before the message covers them.
    co_await engine::WaitForSeconds{DESC_DELAY};
    (void)MenuConfirm::Show(this, endConfirmType::WORLD_RANK_REWARD_DESC, false, {}, {TotalCoin});
}

void MenuWorldRankReward::SetActive(bool blVisible, bool blRefreshFonts) {
    Menu::SetActive(blVisible, blRefreshFonts);
    // Hiding stops the count where it is; showing the popup again does not resume it here,
    // Coordinate starts it anew.
    if (!blVisible) CancelInvoke(UPDATE_METHOD);
}

engine::Routine MenuWorldRankReward::OnClickFunc(engine::GameObject* goCaller) {
    social::LogClick("MenuWorldRankReward", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
