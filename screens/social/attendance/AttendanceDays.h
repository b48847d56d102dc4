#pragma once
// AttendanceDays is what the attendance book shows on its twenty days: the reward label of each
// day (the server decides what a claim really grants) and whether a day is already stamped,
// today's (stamped with the animation) or still to come, from the count of days attended. Plain
// data and rules, no objects.
// Use: AttendanceDays::StateOf(3, count) == AttendanceDays::endDayState::TODAY;

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

struct AttendanceDays {
    static constexpr int MAX_ATTANDANCE_DAY = 20;

    enum class endIconType : std::int32_t { NONE = -1, DIAMOND = 2, COIN = 3, ITEM = 4 };
    enum class endDayState : std::int32_t { COMING = 0, STAMPED = 1, TODAY = 2 };

    struct srdRewardInformation {
        int Index = 0;
        int Value = 0;
        endIconType TypeIcon = endIconType::NONE;
        std::string_view IconParam;
        int IconSize = 0;  // 0 keeps the template's size
    };

    // The reward labels by day index.
    [[nodiscard]] static const std::array<srdRewardInformation, MAX_ATTANDANCE_DAY>& MAP_REWARD_INFORMATION();

    // Days before today are stamped, today's is stamped with the animation; past the twentieth
    // day every day is simply stamped.
    [[nodiscard]] static endDayState StateOf(int itDayIndex, int itAttendanceCount);

    // The language key and sprite a reward kind shows with.
    [[nodiscard]] static std::string_view TextKey(endIconType enType);
    [[nodiscard]] static std::string_view IconName(const srdRewardInformation& srReward);
};

}  // namespace game
