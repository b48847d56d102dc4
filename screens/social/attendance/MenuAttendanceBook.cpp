/*
 * Drives the attendance book from template to claim. Awake binds the twenty day slots and fills in
 * what does not depend on the count; each showing then runs Coordinate, which sets the stamps and
 * starts a delayed routine for today's. That routine plays the scale tween, whose finish message
 * brings up the stamp's background and the sound. IndexTodayAttendance links these steps, so it
 * has to be set before the routine starts. Clicks send the claim through a replaceable command,
 * either directly or after an advertisement.
 */
#include "screens/social/attendance/MenuAttendanceBook.h"

#include <optional>
#include <string>

#include "core/app/AnyAs.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/helpers/RewardedAdFlow.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"

namespace game {

namespace {

constexpr const char* kBoard = "02. Body/_spBackground/_spBodyBoard";
constexpr const char* kStampRoutine = "ProcessStamp";

}  // namespace

void MenuAttendanceBook::ClaimByTransmission(bool blExtraBonus) {
    Transmission::Func_COMMAND_CTOS_FUNC_ATTENDANCE_CLAIM(blExtraBonus);
}

// The static is created on the first call and returned by reference, so assigning to it replaces
// the command for every book from then on.
std::function<void(bool)>& MenuAttendanceBook::ClaimCommand() {
    static std::function<void(bool)> command = &MenuAttendanceBook::ClaimByTransmission;
    return command;
}

MenuAttendanceBook::MenuAttendanceBook() {
    // The tween reports its end by this message name. The message itself is ignored, so the
    // handler works out the day from IndexTodayAttendance.
    SetHandler("OnFinishedTweenScale", [this](const engine::Message&) { OnFinishedTweenScale(); });
}

MenuAttendanceBook* MenuAttendanceBook::Show(Menu* cmOpener, int itAttendanceCount) {
    const auto* open = dynamic_cast<MenuAttendanceBook*>(Menu::RegisteredMenu(kClassName));
    // Visibility has to be read before OpenMenu, since afterwards the book would count as shown in
    // either case and the fresh opening would be laid out twice.
    const bool wasShown = open && open->GetVisible();
    auto* book = Menu::OpenMenu<MenuAttendanceBook>(cmOpener, Scene::GetMenuCameraLayer(), itAttendanceCount);
    // Showing lays the book out; one already open is laid out again for the new count.
    if (book && wasShown) book->Coordinate(itAttendanceCount);
    return book;
}

// Days are matched to the board's children by order, so child 0 is the first day. A missing child
// is logged with its day number counted from one, and its slot keeps empty handles while the other
// days are still bound.
void MenuAttendanceBook::Awake() {
    Menu::Awake();
    engine::GameObject* board = Owner()->Find(kBoard);
    const auto& rewards = AttendanceDays::MAP_REWARD_INFORMATION();
    for (int i = 0; i < AttendanceDays::MAX_ATTANDANCE_DAY; ++i) {
        srdSlotDay& slot = Components.ArrayDaySlot[static_cast<std::size_t>(i)];
        engine::GameObject* day = board && i < board->ChildCount() ? board->Child(i) : nullptr;
        if (!day) {
            Debug::LogError(TextFormat::Format("[에러] 출석부 {0}일째 칸이 템플릿에 없음", {i + 1}));
            continue;
        }
        slot.ObjectMain = engine::Handle<engine::GameObject>(day);
        slot.ObjectStamp = social::FindObject(day, "_spStamp");
        slot.ObjectStampBG = social::FindObject(day, "_spBG");
        slot.SpriteIcon = social::FindHandle<engine::UISprite>(day, "_spIcon");
        slot.LabelDay = social::FindHandle<engine::UILabel>(day, "_spDate/_lbDateNumber");
        slot.LabelDesc = social::FindHandle<engine::UILabel>(day, "_lbDesc");
        slot.TweenScaleStamp = social::FindHandle<engine::TweenScale>(day, "_spStamp");
        // The template names the message; the book receives it.
        if (engine::TweenScale* tween = slot.TweenScaleStamp.Get())
            tween->eventReceiver = engine::Handle<engine::GameObject>(Owner());
        social::Show(slot.ObjectStamp, false);
        social::Show(slot.ObjectStampBG, false);

        const AttendanceDays::srdRewardInformation& reward = rewards[static_cast<std::size_t>(i)];
        engine::UISprite* icon = slot.SpriteIcon.Get();
        if (icon) {
            // A size of 85 makes the icon 85 by 85, while 0 leaves the template's own size alone.
            if (reward.IconSize > 0) {
                icon->SetWidth(reward.IconSize);
                icon->SetHeight(reward.IconSize);
            }
            social::SetSprite(icon, std::string(AttendanceDays::IconName(reward)));
        }
    }
    // The descriptions need the label handles bound in the loop above. They have their own method
    // because a language change must write them again.
    CoordinateDescriptions();
}

void MenuAttendanceBook::CoordinateLanguageByChangeLocalizationType() {
    Menu::CoordinateLanguageByChangeLocalizationType();
    CoordinateDescriptions();
}

// A coin day of 20 reads as the translated word followed by " +20". When the key or its
// translation is missing the word is empty, and the amount is still written.
void MenuAttendanceBook::CoordinateDescriptions() {
    const auto& rewards = AttendanceDays::MAP_REWARD_INFORMATION();
    for (int i = 0; i < AttendanceDays::MAX_ATTANDANCE_DAY; ++i) {
        const AttendanceDays::srdRewardInformation& reward = rewards[static_cast<std::size_t>(i)];
        const std::string_view key = AttendanceDays::TextKey(reward.TypeIcon);
        const std::string word =
            key.empty() ? std::string() : DepotLocalization::GetLanguageString(key).value_or("");
        social::SetText(Components.ArrayDaySlot[static_cast<std::size_t>(i)].LabelDesc.Get(),
                        TextFormat::Format("{0} +{1}", {word, API::IntToStr(reward.Value, false)}));
    }
}

void MenuAttendanceBook::OnAfterVisible() {
    Menu::OnAfterVisible();
    // Opened without a count (by class name) the book lays itself out from the player's.
    if (const int* count = AnyAsIfGiven<int>(OpenParameter(), "MenuAttendanceBook.OnAfterVisible")) {
        Coordinate(*count);
    } else {
        const Mine* mine = Mine::Existing();
        // Without player data the count is 0, which leaves every day unstamped and starts no
        // animation.
        Coordinate(mine ? mine->Information.AttendanceCount : 0);
    }
}

// Lays out all the days for a count and may be called again while the book is open. The pending
// stamp routine is stopped first, or it would go on to stamp the day of the previous count.
void MenuAttendanceBook::Coordinate(int itAttendanceCount) {
    StopRoutine(kStampRoutine);
    AttendanceDayCount = itAttendanceCount;
    IndexTodayAttendance = itAttendanceCount - 1;
    for (int i = 0; i < AttendanceDays::MAX_ATTANDANCE_DAY; ++i) {
        srdSlotDay& slot = Components.ArrayDaySlot[static_cast<std::size_t>(i)];
        const AttendanceDays::endDayState state = AttendanceDays::StateOf(i, itAttendanceCount);
        if (state == AttendanceDays::endDayState::TODAY) {
            // At most one index is TODAY, so one routine name is enough. The day is skipped below
            // because ProcessStamp sets its stamp and tween itself.
            StartRoutine(ProcessStamp(i), kStampRoutine);
            continue;
        }
        const bool stamped = state == AttendanceDays::endDayState::STAMPED;
        social::Show(slot.ObjectStamp, stamped);
        social::Show(slot.ObjectStampBG, stamped);
        // A stamp whose animation was cut short by a new layout stands at its full size.
        if (engine::TweenScale* tween = slot.TweenScaleStamp.Get()) {
            tween->SetEnabled(false);
            tween->Sample(1, true);
        }
    }
}

// Returns null when the count has no day of its own in the book: 0 gives index -1, and 21 gives
// index 20, one past the last slot.
MenuAttendanceBook::srdSlotDay* MenuAttendanceBook::Today() {
    if (IndexTodayAttendance < 0 || IndexTodayAttendance >= AttendanceDays::MAX_ATTANDANCE_DAY)
        return nullptr;
    return &Components.ArrayDaySlot[static_cast<std::size_t>(IndexTodayAttendance)];
}

engine::Routine MenuAttendanceBook::ProcessStamp(int itDayIndex) {
    // The reference stays valid across the wait because the slot is an element of the book's own
    // array, not a local.
    srdSlotDay& slot = Components.ArrayDaySlot[static_cast<std::size_t>(itDayIndex)];
    social::Show(slot.ObjectStamp, false);
    social::Show(slot.ObjectStampBG, false);
    co_await engine::WaitForSeconds{STAMP_DELAY_SECONDS};
    // The stamp is shown before its tween is rewound and played, so the animation is seen from its
    // start.
    social::Show(slot.ObjectStamp, true);
    if (engine::TweenScale* tween = slot.TweenScaleStamp.Get()) {
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        tween->PlayForward();
    } else {
        // Without a tween no finish message would come, so the last step is called directly and
        // the background and sound still follow.
        OnFinishedTweenScale();
    }
}

void MenuAttendanceBook::OnFinishedTweenScale() {
    srdSlotDay* slot = Today();
    if (!slot) return;
    social::Show(slot->ObjectStamp, true);
    social::Show(slot->ObjectStampBG, true);
    if (Sound* sound = Sound::Instance()) sound->PlayEffect(STAMP_SOUND, 0.7f, Sound::endSoundFlag::NONE);
}

// Claims go out for two tags only, but each click is logged and handed to the base menu, whatever
// its tag. An empty command is skipped.
engine::Routine MenuAttendanceBook::OnClickFunc(engine::GameObject* goCaller) {
    const std::string tag = social::ClickedTag(goCaller);
    if (tag == "CLAIM") {
        if (const auto& claim = ClaimCommand()) claim(false);
    } else if (tag == "ONE_MORE_BONUS") {
        ShowBonusAd();
    }
    social::LogClick("MenuAttendanceBook", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

void MenuAttendanceBook::ShowBonusAd() {
    // The bonus is the day's claim with its extra part; the server checks the slot's limits.
    RewardedAdFlow::Show(endAds::REWARDED_EXTRA_BONUS, [](const std::string& /*type*/) {
        if (const auto& claim = ClaimCommand()) claim(true);
    });
}

}  // namespace game
