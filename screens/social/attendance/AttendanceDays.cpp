/*
 * Holds the reward table for the twenty days and the rules that turn a day index and an attendance
 * count into a stamp state. The attendance book reads the table by position and passes each row on
 * for its wording and sprite name. Nothing here changes at run time, so the calls need no order.
 */
#include "screens/social/attendance/AttendanceDays.h"

namespace game {

namespace {

using Icon = AttendanceDays::endIconType;

// Rows must stand in day order, because the book takes them by array position and not by Index. A
// row left out would still compile and leave the last day with type NONE and no icon.
constexpr std::array<AttendanceDays::srdRewardInformation, AttendanceDays::MAX_ATTANDANCE_DAY> kRewards{{
    {0, 20, Icon::COIN, "", 0},
    {1, 3, Icon::DIAMOND, "", 0},
    {2, 1, Icon::ITEM, "Icon_Item_01", 85},
    {3, 3, Icon::DIAMOND, "", 0},
    {4, 30, Icon::COIN, "", 0},
    {5, 20, Icon::COIN, "", 0},
    {6, 1, Icon::ITEM, "Icon_Item_04", 85},
    {7, 30, Icon::COIN, "", 0},
    {8, 1, Icon::ITEM, "Icon_Item_07", 85},
    {9, 50, Icon::COIN, "", 0},
    {10, 20, Icon::COIN, "", 0},
    {11, 3, Icon::DIAMOND, "", 0},
    {12, 1, Icon::ITEM, "Icon_Item_03", 85},
    {13, 3, Icon::DIAMOND, "", 0},
    {14, 100, Icon::COIN, "", 0},
    {15, 30, Icon::COIN, "", 0},
    {16, 1, Icon::ITEM, "Icon_Item_14", 85},
    {17, 50, Icon::COIN, "", 0},
    {18, 1, Icon::ITEM, "Icon_Item_05", 95},
    {19, 200, Icon::COIN, "", 0},
}};

}  // namespace

const std::array<AttendanceDays::srdRewardInformation, AttendanceDays::MAX_ATTANDANCE_DAY>&
AttendanceDays::MAP_REWARD_INFORMATION() {
    return kRewards;
}

// With a count of 4, index 3 is TODAY, 0 to 2 are STAMPED and 4 onward COMING. A count of 0 makes
// every day COMING, and 21 makes all twenty STAMPED.
AttendanceDays::endDayState AttendanceDays::StateOf(int itDayIndex, int itAttendanceCount) {
    if (itDayIndex == itAttendanceCount - 1) return endDayState::TODAY;
    return itDayIndex < itAttendanceCount ? endDayState::STAMPED : endDayState::COMING;
}

std::string_view AttendanceDays::TextKey(endIconType enType) {
    switch (enType) {
        case Icon::DIAMOND:
            return "TEXT_ATTENDANCE_DIAMOND";
        case Icon::COIN:
            return "TEXT_ATTENDANCE_COIN";
        case Icon::ITEM:
            return "TEXT_ATTENDANCE_ITEM";
        default:
            return {};
    }
}

std::string_view AttendanceDays::IconName(const srdRewardInformation& srReward) {
    switch (srReward.TypeIcon) {
        // The server grants diamonds on these days, so they show the diamond, not the heart.
        case Icon::DIAMOND:
            return "Icon_DIAMOND";
        case Icon::COIN:
            return "Icon_Coin_1";
        case Icon::ITEM:
            return srReward.IconParam;
        default:
            return {};
    }
}

}  // namespace game
