#pragma once
// AchievementRowText works out what one achievement row shows, apart from any object: the level
// in view (the next star, or the last once all are earned) with its goal and reward, whether the
// reward can be claimed, the gauge's fill, the title's language key with its word and number, the
// obstacle texts of obstacle achievements, the icon's sprite name and the star spacing.
// Use: auto state = AchievementRowText::StateOf(entry, progress); if (state.Claimable) ...

#include <array>
#include <string>

#include "data/mine/MineTypes.h"

namespace game {

struct AchievementRowText {
    using Entry = MineTypes::srdAchievementElement;

    static constexpr int MAX_STAR = 10;
    // The first star's and every further star's horizontal pixel offset, by the star count - 1.
    static constexpr std::array<float, MAX_STAR> ArrayFirstStarOffset{14, 14,    14,    14, 14,
                                                                      14, 13.5f, 14.5f, 14, 14};
    static constexpr std::array<float, MAX_STAR> ArrayStarOffset{7.5f,  7.5f,  7.5f, 7.5f, 7.5f,
                                                                 13.5f, 11.5f, 9.5f, 8.5f, 7.5f};

    struct srdState {
        int Goal = 0;
        int Reward = 0;
        int Progress = 0;
        bool AllEarned = false;
        bool Claimable = false;
        float GaugeRatio = 0;  // 0 to 1
    };
    [[nodiscard]] static srdState StateOf(const Entry& srEntry, int itProgress);

    // The texts built for an obstacle achievement from its "layer/value" target.
    struct srdDisturb {
        std::string Desc;     // the title key
        std::string Name;     // the obstacle's word key
        std::string KeyEnum;  // "{layer member}_{value member}"
        std::string KeyInt;   // "{layer}_{value}"
    };
    [[nodiscard]] static srdDisturb DisturbOf(const Entry& srEntry);

    struct srdTitle {
        std::string Key;
        std::string Word;    // a language key, a product's name or a number
        std::string Number;  // plain, without separators
    };
    [[nodiscard]] static srdTitle TitleOf(const Entry& srEntry);

    [[nodiscard]] static std::string IconName(const Entry& srEntry);

    [[nodiscard]] static float FirstStarOffset(int itMaxStar);
    [[nodiscard]] static float StarOffset(int itMaxStar);
};

}  // namespace game
