/*
 * Finds the row's icon, gauge pieces and anchors under its node once, then redraws them for each
 * interference type and turn count. Awake fills three vectors that share one index, with an entry
 * even for a piece that lacks the component, so entries are tested before use. It also sets
 * DataMaxGauge, the bound of Coordinate's loop, so no piece is drawn until Awake has run.
 * Coordinate sums the row's width as it goes and ends by handing the blink state to Blink.
 */
#include "screens/play/widgets/SlotObstacleEventGuide.h"

#include <algorithm>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace game {

void SlotObstacleEventGuide::Awake() {
    engine::GameObject* root = Owner();
    Widget_Main = engine::Handle<engine::UIWidget>(root->GetComponent<engine::UIWidget>());
    Anchor_Main = engine::Handle<engine::UIAnchor>(root->GetComponent<engine::UIAnchor>());
    if (engine::GameObject* icon = root->Find("_spIcon")) {
        DataObjectIcon = engine::Handle<engine::GameObject>(icon);
        SpriteIcon = engine::Handle<engine::UISprite>(icon->GetComponent<engine::UISprite>());
    }
    engine::GameObject* gauge = root->Find("_wgGauge");
    DataObjectGauge = engine::Handle<engine::GameObject>(gauge);
    if (gauge) {
        AnchorDefaultContainer = engine::Handle<engine::UIAnchor>(gauge->GetComponent<engine::UIAnchor>());
        engine::GameObject* previous = gauge;
        for (int i = 0; i < gauge->ChildCount(); ++i) {
            engine::GameObject* piece = gauge->Child(i);
            SpriteArrayGauge.emplace_back(piece->GetComponent<engine::UISprite>());
            auto* anchor = piece->GetComponent<engine::UIAnchor>();
            // The chain follows child order, and a piece without an anchor still becomes the
            // container of the next one.
            if (anchor) anchor->SetContainer(previous);
            AnchorArrayGauge.emplace_back(anchor);
            auto* tween = piece->GetComponent<engine::TweenAlpha>();
            if (tween) tween->SetEnabled(false);
            TweenAlphaArrayGauge.emplace_back(tween);
            previous = piece;
        }
    }
    DataMaxGauge = static_cast<int>(SpriteArrayGauge.size());
    // A container set before Awake found no anchor to go to, so it is applied again now that the
    // handles exist.
    if (DataObjectContainer.Get()) SetContainer(DataObjectContainer.Get());
}

void SlotObstacleEventGuide::SetContainer(engine::GameObject* goContainer) {
    DataObjectContainer = engine::Handle<engine::GameObject>(goContainer);
    if (engine::UIAnchor* anchor = Anchor_Main.Get()) anchor->SetContainer(goContainer);
    Reanchor();
}

// Runs from the slot to the gauge to the pieces in order, because each anchor is placed against
// the one updated before it.
void SlotObstacleEventGuide::Reanchor() {
    if (engine::UIAnchor* anchor = Anchor_Main.Get()) anchor->UpdateAnchor();
    if (engine::UIAnchor* anchor = AnchorDefaultContainer.Get()) anchor->UpdateAnchor();
    for (const auto& handle : AnchorArrayGauge)
        if (engine::UIAnchor* anchor = handle.Get()) anchor->UpdateAnchor();
}

void SlotObstacleEventGuide::Coordinate(endRoomStageDisturb enType, int itRemainCount) {
    DataTypeDisturb = enType;
    DataRemainCount = itRemainCount;
    if (enType == endRoomStageDisturb::ROOM_STAGE_DISTURB_NONE) {
        Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    if (engine::UISprite* icon = SpriteIcon.Get())
        icon->SetSpriteName("Icon_Disturb_" + std::to_string(static_cast<int>(enType)));
    // With an icon 40 wide, a gauge offset of 5 and two shown pieces 20 wide with offset 2, the
    // sum is 40 + 5 + 22 + 22 = 89.
    float width = SpriteIcon.Get() ? static_cast<float>(SpriteIcon->Width()) : 0.0f;
    if (engine::UIAnchor* anchor = AnchorDefaultContainer.Get()) {
        width += anchor->PixelOffset().x;
        anchor->UpdateAnchor();
    }
    for (int i = 0; i < DataMaxGauge; ++i) {
        engine::UISprite* piece = SpriteArrayGauge[i].Get();
        if (!piece) continue;
        // Hidden pieces add no width. A count above the number of pieces shows them all, and zero
        // or less hides them all.
        if (i >= itRemainCount) {
            piece->Owner()->SetActive(false);
            continue;
        }
        piece->Owner()->SetActive(true);
        piece->SetSpriteName("Image_Gauge_" + std::to_string(std::min(i + 1, MAX_IMAGE_COUNT)));
        width += static_cast<float>(piece->Width());
        if (engine::UIAnchor* anchor = AnchorArrayGauge[i].Get()) {
            anchor->UpdateAnchor();
            width += anchor->PixelOffset().x;
        }
    }
    if (engine::UIWidget* widget = Widget_Main.Get()) widget->SetWidth(static_cast<int>(width));
    Blink(itRemainCount == 1);
}

void SlotObstacleEventGuide::Blink(bool blOn) {
    if (TweenAlphaArrayGauge.empty() || SpriteArrayGauge.empty()) return;
    engine::TweenAlpha* tween = TweenAlphaArrayGauge[0].Get();
    engine::UISprite* piece = SpriteArrayGauge[0].Get();
    if (blOn) {
        // A blink already running keeps its rhythm.
        if (tween && tween->Enabled()) return;
        if (piece) piece->SetAlpha(0.0f);
        if (tween) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    } else {
        // The tween may stop at any point of its fade, so full alpha is put back or the piece
        // could stay faint.
        if (piece) piece->SetAlpha(1.0f);
        if (tween) tween->SetEnabled(false);
    }
}

}  // namespace game
