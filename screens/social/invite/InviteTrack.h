#pragma once
// InviteTrack works out what the invitation popup's track shows for a count of invitations: the
// milestone rows, which goals are reached, the step the gauge stands at, the progress inside it,
// the bar's width and the gauge's text. Pure values; the popup draws them.
// Use: InviteTrack::srdGauge g = InviteTrack::Compute(15, 4); // step 1, 5 of 10, bar 250

#include <array>
#include <string_view>

#include "core/text/ConfirmEnums.h"

namespace game {

struct InviteTrack {
    // One milestone: its icon, the count it asks for and the key of its reward's name.
    struct srdInvitePurposeElement {
        endIconType TypeIcon;
        int CountInvite;
        std::string_view ProductName;
    };
    static constexpr std::array<srdInvitePurposeElement, 8> PURPOSE_ELEMENT{{
        {endIconType::DIAMOND, 10, "Text_Rebate_Product_Name_00"},
        {endIconType::DIAMOND, 20, "Text_Rebate_Product_Name_01"},
        {endIconType::DIAMOND, 30, "Text_Rebate_Product_Name_02"},
        {endIconType::GIFT, 40, "Text_Rebate_Product_Name_03"},
        {endIconType::DIAMOND, 20, "Text_Rebate_Product_Name_04"},
        {endIconType::DIAMOND, 25, "Text_Rebate_Product_Name_05"},
        {endIconType::DIAMOND, 30, "Text_Rebate_Product_Name_06"},
        {endIconType::DIAMOND, 40, "Text_Rebate_Product_Name_07"},
    }};
    static constexpr float DEFAULT_BAR_WIDTH = 500;
    // Invitations stop at this count.
    static constexpr int MAX_INVITE_COUNT = 40;
    // Tile widths by tile index modulo 4.
    static constexpr std::array<int, 4> TILE_WIDTH{107, 115, 123, 131};

    struct srdGauge {
        int Step = 0;             // the tile the gauge stands at
        int Progress = 0;         // invitations inside that step
        int Span = 0;             // invitations the step asks for
        int Goal = 0;             // the step's goal
        int Remain = 0;           // invitations still needed for the goal
        int Count = 0;            // the count shown
        int BarWidth = 0;         // 0: the bar hides
        bool IsFinished = false;  // the last goal is reached: the gauge announces the next event
        std::array<bool, 8> Reached{};
    };

    // `itActive` tiles of the track are in play (4 for the popup's layout).
    [[nodiscard]] static srdGauge Compute(int itInviteCount, int itActive);
};

}  // namespace game
