/*
 * Draws one achievement in a recycled list row and sends the claim for its reward. Initialize must
 * come first to bind the row's parts; Coordinate with an index then copies the entry from Mine,
 * redraws the row and hangs it from its anchor. The drawing steps work from that copy, while
 * progress is read from Mine each time. A click checks the claim again before sending it, then
 * goes on to the menu's shared click handling.
 */
#include "screens/social/achievements/SlotAchievement.h"

#include <cmath>

#include "core/platform/API.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIButtonAdditions.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/social/SocialUi.h"
#include "screens/social/achievements/AchievementRowText.h"
#include "screens/social/achievements/MenuAchievement.h"
#include "screens/social/list/RowPlacement.h"

namespace game {

namespace {

// Space between the reward icon and its value. It enters both the total width and the value's
// position, so the pair stays centred if it changes.
constexpr int kRewardGap = 6;

}  // namespace

// The handler is registered under the same name that Initialize writes into the button message. If
// the two names differed, clicks on the reward button would not arrive here.
SlotAchievement::SlotAchievement() {
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        StartRoutine(OnClickFunc(engine::ClickCaller(m)), "OnClickFunc");
    });
}

// Runs again each time the menu rebuilds its pool, so it overwrites every handle and does not
// depend on a first call. It leaves the entry alone; Coordinate supplies that.
void SlotAchievement::Initialize(int itSlotIndex, MenuAchievement* cmMenu) {
    DataSlotIndex = itSlotIndex;
    menu_ = engine::Handle<MenuAchievement>(cmMenu);
    engine::GameObject* row = Owner();
    ObjectOverDottedLine = social::FindObject(row, "_spDottedLine");
    ObjectUnderDottedLine = social::FindObject(row, "_spUnderDottedLine");
    ObjectRewardIcon = social::FindObject(row, "_btReward/_wgReward/_spIcon");
    WidgetReward = social::FindHandle<engine::UIWidget>(row, "_btReward/_wgReward");
    SpriteBG = social::FindHandle<engine::UISprite>(row, "_spBG");
    SpriteIcon = social::FindHandle<engine::UISprite>(row, "_spFrameIcon/_spIcon");
    SpriteGauge = social::FindHandle<engine::UISprite>(row, "_spGaugeFrame/_spGauge");
    SpriteGaugeBG = social::FindHandle<engine::UISprite>(row, "_spGaugeFrame/_spGaugeBG");
    LabelTitle = social::FindHandle<engine::UILabel>(row, "_lbTitle");
    LabelGaugeValue = social::FindHandle<engine::UILabel>(row, "_spGaugeFrame/_lbValue");
    LabelStarCount = social::FindHandle<engine::UILabel>(row, "_wgGrade/_lbTitle");
    LabelRewardValue = social::FindHandle<engine::UILabel>(row, "_btReward/_wgReward/_lbValue");
    LabelReward_MAX = social::FindHandle<engine::UILabel>(row, "_btReward/_wgReward/_lbMAX");
    ButtonReward = social::FindHandle<engine::UIButton>(row, "_btReward");
    for (int i = 0; i < STAR_COUNT; ++i) {
        // The index is written with two digits, so star 3 is looked up as "_wgGrade/_spStar_03".
        const std::string path = TextFormat::Format("_wgGrade/_spStar_{0:00}", {i});
        const auto at = static_cast<std::size_t>(i);
        ArrayObjectStar[at] = social::FindObject(row, path);
        ArraySpriteStar[at] = social::FindHandle<engine::UISprite>(row, path);
        ArrayAnchorStar[at] = social::FindHandle<engine::UIAnchor>(row, path);
        // Depth falls from left to right, 50 for the first star and 47 for the fourth, so each
        // star lies over the next where they overlap.
        if (engine::UISprite* star = ArraySpriteStar[at].Get()) star->SetDepth(50 - i);
    }
    // Points the button's message at the row object, since the handler lives on this component and
    // not on the button.
    if (engine::UIButton* button = ButtonReward.Get()) {
        if (auto* message = button->Owner()->GetComponent<engine::UIButtonMessage>()) {
            message->target = engine::Handle<engine::GameObject>(row);
            message->functionName = "OnClickFunc";
        }
    }
    social::Show(ObjectUnderDottedLine, false);
}

// Returns false before changing anything when the index has no entry. The row then still holds its
// former entry and position, so the caller has to hide it.
bool SlotAchievement::Coordinate(int itDataIndex, engine::GameObject* goAnchor, int itStep) {
    const Mine* mine = Mine::Existing();
    const MineTypes::srdAchievementElement* entry =
        mine ? mine->GetAchievementByOrderIndex(itDataIndex) : nullptr;
    if (!entry) return false;
    // The entry is copied, so the row does not depend on the address of the element in Mine. In
    // return, later changes show only after OnChangeAchievement or a new placement.
    AchievementElement = *entry;
    DataAchievementIndex = itDataIndex;
    hasEntry_ = true;
    Coordinate();
    RowPlacement::Hang(Owner(), goAnchor, itStep);
    return true;
}

// Reads the entry again at the index the row already shows and redraws it in place, without
// hanging it anew. If that index no longer has an entry, the row keeps what it had.
void SlotAchievement::OnChangeAchievement() {
    const Mine* mine = Mine::Existing();
    const MineTypes::srdAchievementElement* entry =
        mine ? mine->GetAchievementByOrderIndex(DataAchievementIndex) : nullptr;
    if (!entry) return;
    AchievementElement = *entry;
    hasEntry_ = true;
    Coordinate();
}

// Reads the point total for the copied entry, or 0 without player data.
int SlotAchievement::Progress() const {
    const Mine* mine = Mine::Existing();
    return mine ? static_cast<int>(mine->GetCachedAchievementPoint(AchievementElement)) : 0;
}

// hasEntry_ is tested first, so a row that was never filled is not judged by its default element.
bool SlotAchievement::IsClaimable() const {
    return hasEntry_ && AchievementRowText::StateOf(AchievementElement, Progress()).Claimable;
}

// Redraws every part from the copied entry. It does nothing before the first entry arrives, when
// the fields hold no achievement.
void SlotAchievement::Coordinate() {
    if (!hasEntry_) return;
    CoordinateTitle();
    social::SetSprite(SpriteIcon.Get(), AchievementRowText::IconName(AchievementElement));
    // The colours alternate by place in the list, whichever pool row shows it.
    social::SetSprite(SpriteBG.Get(), RowPlacement::BackgroundName(DataAchievementIndex));
    CoordinateGrade();
    // The state is worked out once and shared by gauge, reward and button, so all three agree on
    // the same progress.
    const AchievementRowText::srdState state = AchievementRowText::StateOf(AchievementElement, Progress());
    CoordinateGauge(state.Progress, state.Goal, state.GaugeRatio);
    CoordinateReward(state.AllEarned, state.Reward);
    if (engine::UIButton* button = ButtonReward.Get())
        UIButtonAdditions::SetEnabledForceSetState(*button, state.Claimable);
}

// The obstacle texts are cleared first because a recycled row may have shown an obstacle
// achievement before, and its texts would otherwise remain for an entry of another kind.
void SlotAchievement::CoordinateTitle() {
    DisturbTargetName.clear();
    DisturbTargetDesc.clear();
    DisturbTargetKey_Enum.clear();
    DisturbTargetKey_Int.clear();
    if (AchievementElement.Type == endAchievementType::REMOVE_DISTURB) {
        const AchievementRowText::srdDisturb disturb = AchievementRowText::DisturbOf(AchievementElement);
        DisturbTargetName = disturb.Name;
        DisturbTargetDesc = disturb.Desc;
        DisturbTargetKey_Enum = disturb.KeyEnum;
        DisturbTargetKey_Int = disturb.KeyInt;
    }
    const AchievementRowText::srdTitle title = AchievementRowText::TitleOf(AchievementElement);
    // The word is the first argument and the number the second; the third is passed empty.
    social::SetKey(LabelTitle.Get(), title.Key, {title.Word, title.Number, std::string()});
}

// Stars beyond the entry's maximum are hidden explicitly, since the row may have shown more of
// them for an earlier entry. With a maximum of 5 and 2 earned, two stars are lit, three use the
// disabled sprite and the rest are hidden.
void SlotAchievement::CoordinateGrade() {
    const int maxStar = AchievementElement.MaxStar;
    const int star = AchievementElement.Star;
    for (int i = 0; i < STAR_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool shown = i < maxStar;
        social::Show(ArrayObjectStar[at], shown);
        if (!shown) continue;
        social::SetSprite(ArraySpriteStar[at].Get(), i < star ? "Icon_STAR" : "Icon_STAR_Disable");
        if (engine::UIAnchor* anchor = ArrayAnchorStar[at].Get()) {
            const float offset = i == 0 ? AchievementRowText::FirstStarOffset(maxStar)
                                        : AchievementRowText::StarOffset(maxStar);
            // Only the horizontal offset changes with the star count; the vertical one is kept.
            // The anchor is updated afterwards so that the star moves to the new offset.
            anchor->SetPixelOffset({offset, anchor->PixelOffset().y});
            anchor->UpdateAnchor();
        }
    }
    social::SetText(LabelStarCount.Get(), std::to_string(star));
}

// An empty gauge is hidden instead of being given a width of 0. Otherwise the width is a share of
// the background's: a ratio of 0.75 over a width of 200 gives 150.
void SlotAchievement::CoordinateGauge(int itProgress, int itGoal, float flRatio) {
    engine::UISprite* gauge = SpriteGauge.Get();
    if (gauge) {
        social::Show(gauge->Owner(), flRatio != 0);
        const engine::UISprite* background = SpriteGaugeBG.Get();
        if (flRatio != 0 && background)
            gauge->SetWidth(static_cast<int>(flRatio * static_cast<float>(background->Width())));
    }
    // The label shows the progress as it is, so it can read 50 of 40 while the bar stops at full.
    social::SetKey(LabelGaugeValue.Get(), "TEXT_ACHIEVEMENT_GAUGE_00",
                   {API::IntToStr(itProgress, false), API::IntToStr(itGoal, false)});
}

// Switches between the MAX label and the icon with its value, then lays out the pair. Both sides
// are set each time, because a recycled row may come from the other case.
void SlotAchievement::CoordinateReward(bool blAllEarned, int itReward) {
    engine::UILabel* value = LabelRewardValue.Get();
    engine::UILabel* max = LabelReward_MAX.Get();
    if (max) social::Show(max->Owner(), blAllEarned);
    if (value) social::Show(value->Owner(), !blAllEarned);
    social::Show(ObjectRewardIcon, !blAllEarned);
    // With everything earned the icon and value are hidden, so there is nothing to measure.
    if (blAllEarned || !value) return;
    social::SetText(value, std::to_string(itReward));
    // The value label takes its text's width and the icon and value sit centred together.
    const int width = static_cast<int>(std::ceil(value->PrintedSize().x));
    value->SetWidth(width > 0 ? width : 1);
    const auto* icon = ObjectRewardIcon.Get() ? ObjectRewardIcon->GetComponent<engine::UISprite>() : nullptr;
    const int iconWidth = icon ? icon->Width() : 0;
    // Both positions are centres measured from the middle of the pair. An icon 30 wide and a value
    // 40 wide make 76 with the gap: the icon sits at -38 + 15 = -23 and the value at -38 + 36 + 20
    // = 18, so the pair spans -38 to 38.
    const float total = static_cast<float>(iconWidth + kRewardGap + value->Width());
    if (icon) {
        const engine::Vec3 at = icon->Owner()->LocalPosition();
        icon->Owner()->SetLocalPosition({-total / 2 + static_cast<float>(iconWidth) / 2, at.y, at.z});
    }
    const engine::Vec3 at = value->Owner()->LocalPosition();
    value->Owner()->SetLocalPosition(
        {-total / 2 + static_cast<float>(iconWidth + kRewardGap) + static_cast<float>(value->Width()) / 2,
         at.y, at.z});
}

// The background sprite stands for the whole row in the clip test. A row inactive in the hierarchy
// is not visible, wherever it lies.
void SlotAchievement::UpdateVisible() {
    DataIsVisible = Owner()->ActiveInHierarchy() && RowPlacement::IsInClip(SpriteBG.Get());
}

void SlotAchievement::SetActive(bool blActive) {
    if (Owner()->ActiveSelf() != blActive) Owner()->SetActive(blActive);
}

engine::GameObject* SlotAchievement::ButtonObject() const {
    return ButtonReward.Get() ? ButtonReward->Owner() : nullptr;
}

// Star counts the stars already earned and is also the index of the next level, so with 2 earned
// the goal is Levels[2]. The range checks must precede that read. Sending changes nothing in the
// row; new stars appear once the entry is read again.
engine::Routine SlotAchievement::OnClickFunc(engine::GameObject* goCaller) {
    const auto button = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    const MineTypes::srdAchievementElement& entry = AchievementElement;
    if (button == endButtonType::REQUEST_REWARD && hasEntry_ && entry.Star < entry.MaxStar &&
        entry.Star >= 0 && entry.Star < static_cast<int>(entry.Levels.size()) &&
        Progress() >= entry.Levels[static_cast<std::size_t>(entry.Star)].MaxPoint) {
        if (const auto& request = MenuAchievement::Commands().RequestReward)
            request(entry.Type, entry.Target);
    }
    // The call below names Menu:: explicitly to bypass MenuAchievement's override, which would log
    // the click a second time and read the row's tag as one of the screen's buttons.
    social::LogClick("SlotAchievement", goCaller);
    // The click sound and the tutorial's advance are the screen's, as for its own buttons.
    if (MenuAchievement* menu = menu_.Get()) co_await menu->Menu::OnClickFunc(goCaller);
}

}  // namespace game
